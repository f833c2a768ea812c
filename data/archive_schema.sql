-- The permanent archive's two tables in the plant database DOVovu.dud, in the conventions of
-- data/schema.sql. They are not made with the plant: the archive makes each, whole with its
-- indexes, the first time it archives into a plant that lacks it, and accepts a table of that
-- name as it finds it. The program builds this file in beside data/schema.sql; the archive's
-- upgrade (src/common/plant_schema.cpp) brings a table an earlier version made up to it, taking
-- each column and index from here.
--
-- What JOBARCH looked like before (the upgrade adds and widens these, in this order):
--   first made   without DESCRIPTION, DATAENTRY and PRINTSTATUS, which JOBLOG gained later
--   PHONE        held 14 characters, as JOBLOG's Phone did
-- and PRINTSTATUS Null on the rows archived before it came is 0.

-- One row per archived job: the JOBLOG columns, in JOBLOG's order.
CREATE TABLE JOBARCH (
    JOB         TEXT COLLATE NOCASE NOT NULL CHECK(JOB <> '' AND length(JOB) <= 8),
    STARTDATE   TEXT CHECK(STARTDATE IS date(STARTDATE, '+0 days')),
    PROOFDATE   TEXT CHECK(PROOFDATE IS date(PROOFDATE, '+0 days')),
    DUEDATE     TEXT CHECK(DUEDATE IS date(DUEDATE, '+0 days')),
    ACCTNO      TEXT COLLATE NOCASE CHECK(length(ACCTNO) <= 10),
    ACCTNAME    TEXT COLLATE NOCASE CHECK(length(ACCTNAME) <= 25),
    PRODCODE    TEXT COLLATE NOCASE CHECK(length(PRODCODE) <= 2),
    PHONE       TEXT COLLATE NOCASE CHECK(length(PHONE) <= 255),
    QUOTENO     TEXT COLLATE NOCASE CHECK(length(QUOTENO) <= 8),
    ESTCOST     REAL CHECK(typeof(ESTCOST) IN ('real', 'integer', 'null')),
    STOCKNO     TEXT COLLATE NOCASE CHECK(length(STOCKNO) <= 4),
    "DESC"      TEXT COLLATE NOCASE CHECK(length("DESC") <= 47),
    DESC2       TEXT COLLATE NOCASE CHECK(length(DESC2) <= 29),
    QTY         INTEGER CHECK(typeof(QTY) IN ('integer', 'null') AND QTY BETWEEN -2147483648 AND 2147483647),
    STATUS      INTEGER DEFAULT 0 CHECK(typeof(STATUS) IN ('integer', 'null') AND STATUS BETWEEN 0 AND 255),
    PRESSDATE   TEXT CHECK(PRESSDATE IS date(PRESSDATE, '+0 days')),
    BINDDATE    TEXT CHECK(BINDDATE IS date(BINDDATE, '+0 days')),
    DUETIME     TEXT CHECK(DUETIME IS time(DUETIME)),
    ESTHRS      TEXT COLLATE NOCASE CHECK(length(ESTHRS) <= 8),
    CSRCODE     TEXT COLLATE NOCASE CHECK(length(CSRCODE) <= 2),
    -- The empty text is kept: a job whose description was left empty must still move.
    DESCRIPTION TEXT COLLATE NOCASE CHECK(length(DESCRIPTION) <= 255),
    DATAENTRY   INTEGER NOT NULL DEFAULT 0 CHECK(DATAENTRY IN (-1, 0)),
    PRINTSTATUS INTEGER CHECK(typeof(PRINTSTATUS) IN ('integer', 'null') AND PRINTSTATUS BETWEEN -32768 AND 32767)
);
CREATE UNIQUE INDEX JOBARCH_PrimaryKey ON JOBARCH(JOB);
CREATE INDEX JOBARCH_ACCTNO ON JOBARCH(ACCTNO);
CREATE INDEX JOBARCH_CSRCODE ON JOBARCH(CSRCODE);
CREATE INDEX JOBARCH_DUEDATE ON JOBARCH(DUEDATE);
CREATE INDEX JOBARCH_PRODCODE ON JOBARCH(PRODCODE);
CREATE INDEX JOBARCH_PROOFDATE ON JOBARCH(PROOFDATE);
CREATE INDEX JOBARCH_STARTDATE ON JOBARCH(STARTDATE);
-- Account numbers are compared trimmed and without case (a customer's number stays held while
-- archived jobs carry it).
CREATE INDEX JOBARCH_AcctNo_trimmed ON JOBARCH(trim(ACCTNO) COLLATE NOCASE);

-- The archived jobs' JOB rows.
CREATE TABLE JOBDETLARCH (
    JOB        TEXT COLLATE NOCASE NOT NULL CHECK(JOB <> '' AND length(JOB) <= 8),
    DATE       TEXT NOT NULL CHECK(DATE IS date(DATE, '+0 days')),
    EMPLID     TEXT COLLATE NOCASE NOT NULL CHECK(EMPLID <> '' AND length(EMPLID) <= 4),
    LOGINTIME  TEXT NOT NULL CHECK(LOGINTIME IS time(LOGINTIME)),
    LOGOUTTIME TEXT NOT NULL CHECK(LOGOUTTIME IS time(LOGOUTTIME)),
    ELAPSED    TEXT COLLATE NOCASE CHECK(length(ELAPSED) <= 10),
    CODE       TEXT COLLATE NOCASE NOT NULL CHECK(CODE <> '' AND length(CODE) <= 8),
    ORDERBY    INTEGER CHECK(typeof(ORDERBY) IN ('integer', 'null') AND ORDERBY BETWEEN -32768 AND 32767)
);
CREATE INDEX JOBDETLARCH_JOB ON JOBDETLARCH(JOB);
CREATE INDEX JOBDETLARCH_DATE ON JOBDETLARCH(DATE);
CREATE INDEX JOBDETLARCH_EMPLID ON JOBDETLARCH(EMPLID);
CREATE INDEX JOBDETLARCH_LOGINTIME ON JOBDETLARCH(LOGINTIME);
CREATE INDEX JOBDETLARCH_LOGOUTTIME ON JOBDETLARCH(LOGOUTTIME);
CREATE INDEX JOBDETLARCH_CODE ON JOBDETLARCH(CODE);
CREATE INDEX JOBDETLARCH_ORDERBY ON JOBDETLARCH(ORDERBY);
