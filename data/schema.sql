-- The plant database DOVovu.dud: every table the job-tracking program expects to find.
-- Apply once to a new, empty database file:  sqlite3 DOVovu.dud < data/schema.sql
-- The program builds this file in; its upgrade steps (src/common/plant_schema.cpp) bring a
-- database an earlier version made up to it, taking each statement from here, and
-- PRAGMA user_version (at the end) counts the steps taken.
--
-- Conventions, so that the file behaves like the Jet database the plant used before:
--   text of at most n characters  TEXT COLLATE NOCASE CHECK(length(col) <= n)
--                                 (Jet compares text without case; 255 is Jet's longest text,
--                                 used where no narrower width is known; notes are unlimited)
--   date                          TEXT 'YYYY-MM-DD'   (a day that does not exist is refused)
--   time of day                   TEXT 'HH:MM:SS'
--   Yes/No                        INTEGER -1 (Yes) or 0 (No), never Null
--   numbers                       REAL or INTEGER; text that is not a number is refused, so a
--                                 value that does not fit is reported instead of kept as junk
--   AutoNumber                    INTEGER PRIMARY KEY AUTOINCREMENT (numbers are never reused)
-- Every table keeps its rowid: "the table's order" is ORDER BY rowid.

-- Shop floor activity -----------------------------------------------------------------------

-- One row per posting at the station, many per job; the last location row is where the job is.
CREATE TABLE JOB (
    Job        TEXT COLLATE NOCASE NOT NULL CHECK(Job <> '' AND length(Job) <= 8),
    Date       TEXT NOT NULL CHECK(Date IS date(Date, '+0 days')),
    Emplid     TEXT COLLATE NOCASE NOT NULL CHECK(Emplid <> '' AND length(Emplid) <= 4),
    LogInTime  TEXT NOT NULL CHECK(LogInTime IS time(LogInTime)),
    Logouttime TEXT NOT NULL CHECK(Logouttime IS time(Logouttime)),
    Elapsed    TEXT COLLATE NOCASE CHECK(length(Elapsed) <= 10),
    Code       TEXT COLLATE NOCASE NOT NULL CHECK(Code <> '' AND length(Code) <= 8),
    -- Null or below 1: a location row; 1: Code holds a stock code; 2: Code holds a stock quantity
    OrderBy    INTEGER CHECK(typeof(OrderBy) IN ('integer', 'null') AND OrderBy BETWEEN -32768 AND 32767)
);
-- Every look-up of a job's rows, and the last location row of each job by a seek (location and
-- CSR reports).
CREATE INDEX JOB_Job_OrderBy ON JOB(Job, OrderBy);

-- Each job's current location, kept by the database in the same transaction as every change to
-- JOB (the triggers below, whichever station or program writes JOB), so that the reports read
-- it instead of seeking every job's last row. It holds the values of each job's last location
-- row in stored order under both rules the reports use, and no row ids (VACUUM may renumber
-- them). A database made without it gets it, filled from JOB, from the program's upgrade steps.
--   Code, Date: the last row with OrderBy empty or below 1 (location and past-due reports)
--   EmptyCode, EmptyDate: the last row with OrderBy empty (CSR report); Null without one
CREATE TABLE JOBLOCATION (
    Job       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Code      TEXT COLLATE NOCASE NOT NULL,
    Date      TEXT NOT NULL,
    EmptyCode TEXT COLLATE NOCASE,
    EmptyDate TEXT
) WITHOUT ROWID;
-- A row added after every other row is its job's last: its values are taken as they are.
CREATE TRIGGER JOB_LocationAppended AFTER INSERT ON JOB
WHEN (new.OrderBy IS NULL OR new.OrderBy < 1) AND new.rowid = (SELECT max(rowid) FROM JOB)
BEGIN
    INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)
    VALUES (new.Job, new.Code, new.Date, CASE WHEN new.OrderBy IS NULL THEN new.Code END,
            CASE WHEN new.OrderBy IS NULL THEN new.Date END)
    ON CONFLICT (Job) DO UPDATE SET Code = excluded.Code, Date = excluded.Date,
        EmptyCode = coalesce(excluded.EmptyCode, EmptyCode),
        EmptyDate = coalesce(excluded.EmptyDate, EmptyDate);
END;
-- Any other change finds the job's entry again by seeks in the index on (Job, OrderBy).
CREATE TRIGGER JOB_LocationInserted AFTER INSERT ON JOB
WHEN (new.OrderBy IS NULL OR new.OrderBy < 1) AND new.rowid < (SELECT max(rowid) FROM JOB)
BEGIN
    DELETE FROM JOBLOCATION WHERE Job = new.Job;
    INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)
    SELECT a.Job, a.Code, a.Date, e.Code, e.Date FROM JOB a LEFT JOIN JOB e
        ON e.rowid = (SELECT max(rowid) FROM JOB WHERE Job = new.Job AND OrderBy IS NULL)
    WHERE a.rowid = max(
        coalesce((SELECT max(rowid) FROM JOB WHERE Job = new.Job AND OrderBy IS NULL), 0),
        coalesce((SELECT max(rowid) FROM JOB WHERE Job = new.Job AND OrderBy < 1), 0));
END;
-- A row deleted while a later row of its kind stays was neither of the entry's rows: the entry
-- stands, known by two seeks. Found again for every row, an archived job's rows each read the
-- job's remaining rows a few times over.
CREATE TRIGGER JOB_LocationDeleted AFTER DELETE ON JOB
WHEN (old.OrderBy IS NULL OR old.OrderBy < 1)
    AND NOT EXISTS (SELECT 1 FROM JOB WHERE Job = old.Job AND OrderBy IS NULL
                    AND rowid > old.rowid)
    AND (old.OrderBy IS NULL OR NOT EXISTS (SELECT 1 FROM JOB WHERE Job = old.Job
                                            AND OrderBy < 1 AND rowid > old.rowid))
BEGIN
    DELETE FROM JOBLOCATION WHERE Job = old.Job;
    INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)
    SELECT a.Job, a.Code, a.Date, e.Code, e.Date FROM JOB a LEFT JOIN JOB e
        ON e.rowid = (SELECT max(rowid) FROM JOB WHERE Job = old.Job AND OrderBy IS NULL)
    WHERE a.rowid = max(
        coalesce((SELECT max(rowid) FROM JOB WHERE Job = old.Job AND OrderBy IS NULL), 0),
        coalesce((SELECT max(rowid) FROM JOB WHERE Job = old.Job AND OrderBy < 1), 0));
END;
CREATE TRIGGER JOB_LocationUpdated AFTER UPDATE ON JOB
WHEN old.OrderBy IS NULL OR old.OrderBy < 1 OR new.OrderBy IS NULL OR new.OrderBy < 1
BEGIN
    DELETE FROM JOBLOCATION WHERE Job = old.Job;
    INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)
    SELECT a.Job, a.Code, a.Date, e.Code, e.Date FROM JOB a LEFT JOIN JOB e
        ON e.rowid = (SELECT max(rowid) FROM JOB WHERE Job = old.Job AND OrderBy IS NULL)
    WHERE a.rowid = max(
        coalesce((SELECT max(rowid) FROM JOB WHERE Job = old.Job AND OrderBy IS NULL), 0),
        coalesce((SELECT max(rowid) FROM JOB WHERE Job = old.Job AND OrderBy < 1), 0));
    DELETE FROM JOBLOCATION WHERE Job = new.Job;
    INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)
    SELECT a.Job, a.Code, a.Date, e.Code, e.Date FROM JOB a LEFT JOIN JOB e
        ON e.rowid = (SELECT max(rowid) FROM JOB WHERE Job = new.Job AND OrderBy IS NULL)
    WHERE a.rowid = max(
        coalesce((SELECT max(rowid) FROM JOB WHERE Job = new.Job AND OrderBy IS NULL), 0),
        coalesce((SELECT max(rowid) FROM JOB WHERE Job = new.Job AND OrderBy < 1), 0));
END;

-- Activity and time-clock log, one row per posting; never deleted.
CREATE TABLE MODA (
    DATE        TEXT CHECK(DATE IS date(DATE, '+0 days')),
    EMPLID      TEXT COLLATE NOCASE CHECK(length(EMPLID) <= 255),
    LOGINTIME   TEXT CHECK(LOGINTIME IS time(LOGINTIME)),
    LOGOUTTIME  TEXT CHECK(LOGOUTTIME IS time(LOGOUTTIME)),
    SLOGINTIME  TEXT COLLATE NOCASE CHECK(length(SLOGINTIME) <= 255),
    SLOGOUTTIME TEXT COLLATE NOCASE CHECK(length(SLOGOUTTIME) <= 255),
    ELAPSED     TEXT COLLATE NOCASE CHECK(length(ELAPSED) <= 255),
    JOB         TEXT COLLATE NOCASE CHECK(length(JOB) <= 255),
    OPCODE      TEXT COLLATE NOCASE CHECK(length(OPCODE) <= 255),
    TERM        INTEGER CHECK(typeof(TERM) IN ('integer', 'null') AND TERM BETWEEN -32768 AND 32767),
    -- days since 1899-12-30, the time of day as the fraction
    TIMESTAMP   REAL CHECK(typeof(TIMESTAMP) IN ('real', 'integer', 'null')),
    QTY         INTEGER CHECK(typeof(QTY) IN ('integer', 'null') AND QTY BETWEEN -32768 AND 32767),
    MATLCODE    INTEGER CHECK(typeof(MATLCODE) IN ('integer', 'null') AND MATLCODE BETWEEN -32768 AND 32767)
);
CREATE INDEX MODA_JOB ON MODA(JOB);
CREATE INDEX MODA_EMPLID_DATE ON MODA(EMPLID, DATE);

-- Shop master data --------------------------------------------------------------------------

CREATE TABLE DEPTS (
    DeptID        TEXT COLLATE NOCASE NOT NULL CHECK(DeptID <> '' AND length(DeptID) <= 2),
    Dept          TEXT COLLATE NOCASE CHECK(length(Dept) <= 24),
    -- typed as text in the departments window; NUMERIC stores '52.00' as the number 52
    CostPerHour   NUMERIC CHECK(typeof(CostPerHour) IN ('integer', 'real', 'null')),
    PercentMarkup NUMERIC CHECK(typeof(PercentMarkup) IN ('integer', 'real', 'null')),
    HrsDay        NUMERIC CHECK(typeof(HrsDay) IN ('integer', 'real', 'null'))
);
CREATE UNIQUE INDEX DEPTS_DeptID ON DEPTS(DeptID);

CREATE TABLE OPN (
    Opn     TEXT COLLATE NOCASE CHECK(length(Opn) <= 3),
    DeptID  TEXT COLLATE NOCASE CHECK(length(DeptID) <= 2),
    OpCode  TEXT COLLATE NOCASE NOT NULL CHECK(OpCode <> '' AND length(OpCode) <= 5),
    "Desc"  TEXT COLLATE NOCASE CHECK(length("Desc") <= 255),
    -- new default operations write the text '100'
    Percent NUMERIC CHECK(typeof(Percent) IN ('integer', 'real', 'null') AND Percent BETWEEN 0 AND 100)
);
CREATE UNIQUE INDEX OPN_OpCode ON OPN(OpCode);
CREATE INDEX OPN_DeptID ON OPN(DeptID);

CREATE TABLE EMPLOYEES (
    EmplID    TEXT COLLATE NOCASE CHECK(length(EmplID) <= 2),
    Name      TEXT COLLATE NOCASE CHECK(length(Name) <= 255),
    Phone     TEXT COLLATE NOCASE CHECK(length(Phone) <= 255),
    SSN       TEXT COLLATE NOCASE CHECK(length(SSN) <= 255),
    HrsPerDay REAL CHECK(typeof(HrsPerDay) IN ('real', 'integer', 'null')),
    Address   TEXT COLLATE NOCASE CHECK(length(Address) <= 255),
    City      TEXT COLLATE NOCASE CHECK(length(City) <= 255),
    State     TEXT COLLATE NOCASE CHECK(length(State) <= 255),
    Zip       TEXT COLLATE NOCASE CHECK(length(Zip) <= 255)
);
CREATE INDEX EMPLOYEES_EmplID ON EMPLOYEES(EmplID);
CREATE INDEX EMPLOYEES_Name ON EMPLOYEES(Name);

-- The five break codes: 1 Lunch, 2 Break, 3 Start Shift, 4 End Shift, 5 Shift Information.
CREATE TABLE CONCUR (
    recnum INTEGER NOT NULL CHECK(typeof(recnum) = 'integer'),
    OpCode TEXT COLLATE NOCASE CHECK(length(OpCode) <= 5)
);
CREATE UNIQUE INDEX CONCUR_recnum ON CONCUR(recnum);

-- Work orders -------------------------------------------------------------------------------

-- One row per job. Columns stand in the order of the archive copy JOBARCH, so that a copy of
-- every column lines up by position as well as by name.
CREATE TABLE JOBLOG (
    Job         TEXT COLLATE NOCASE NOT NULL CHECK(Job <> '' AND length(Job) <= 8),
    StartDate   TEXT CHECK(StartDate IS date(StartDate, '+0 days')),
    ProofDate   TEXT CHECK(ProofDate IS date(ProofDate, '+0 days')),
    DueDate     TEXT CHECK(DueDate IS date(DueDate, '+0 days')),
    AcctNo      TEXT COLLATE NOCASE CHECK(length(AcctNo) <= 10),
    AcctName    TEXT COLLATE NOCASE CHECK(length(AcctName) <= 25),
    ProdCode    TEXT COLLATE NOCASE CHECK(length(ProdCode) <= 2),
    Phone       TEXT COLLATE NOCASE CHECK(length(Phone) <= 255),
    QuoteNo     TEXT COLLATE NOCASE CHECK(length(QuoteNo) <= 8),
    EstCost     REAL CHECK(typeof(EstCost) IN ('real', 'integer', 'null')),
    StockNo     TEXT COLLATE NOCASE CHECK(length(StockNo) <= 4),
    "Desc"      TEXT COLLATE NOCASE CHECK(length("Desc") <= 47),
    Desc2       TEXT COLLATE NOCASE CHECK(length(Desc2) <= 29),
    QTY         INTEGER CHECK(typeof(QTY) IN ('integer', 'null') AND QTY BETWEEN -2147483648 AND 2147483647),
    -- 0 open, 1 closed (invoiced)
    Status      INTEGER NOT NULL DEFAULT 0 CHECK(typeof(Status) = 'integer' AND Status BETWEEN 0 AND 255),
    PressDate   TEXT CHECK(PressDate IS date(PressDate, '+0 days')),
    BindDate    TEXT CHECK(BindDate IS date(BindDate, '+0 days')),
    DueTime     TEXT CHECK(DueTime IS time(DueTime)),
    EstHrs      TEXT COLLATE NOCASE CHECK(length(EstHrs) <= 8),
    CSRCode     TEXT COLLATE NOCASE CHECK(length(CSRCode) <= 2),
    DESCRIPTION TEXT COLLATE NOCASE CHECK(length(DESCRIPTION) <= 255),
    DataEntry   INTEGER NOT NULL DEFAULT 0 CHECK(DataEntry IN (-1, 0)),
    PrintStatus INTEGER CHECK(typeof(PrintStatus) IN ('integer', 'null') AND PrintStatus BETWEEN -32768 AND 32767)
);
CREATE UNIQUE INDEX JOBLOG_Job ON JOBLOG(Job);
-- Status first, then Job: the open jobs come out of the index already in the pickers' order.
CREATE INDEX JOBLOG_Status ON JOBLOG(Status, Job);
CREATE INDEX JOBLOG_AcctNo ON JOBLOG(AcctNo);
-- Account numbers are compared trimmed and without case: these serve those comparisons.
CREATE INDEX JOBLOG_AcctNo_trimmed ON JOBLOG(trim(AcctNo) COLLATE NOCASE);

-- The last job number handed out (one row).
CREATE TABLE MAXJOB (
    JOB TEXT COLLATE NOCASE CHECK(length(JOB) <= 8)
);

-- Stock items, kept by the suite's other programs; a job keeps the first 4 characters of STOCKID.
CREATE TABLE STOCK (
    STOCKID TEXT COLLATE NOCASE NOT NULL CHECK(STOCKID <> '' AND length(STOCKID) <= 255),
    "DESC"  TEXT COLLATE NOCASE CHECK(length("DESC") <= 255)
);
CREATE UNIQUE INDEX STOCK_STOCKID ON STOCK(STOCKID);

-- Product categories.
CREATE TABLE PROD (
    ProductID TEXT COLLATE NOCASE NOT NULL CHECK(ProductID <> '' AND length(ProductID) <= 2),
    "Desc"    TEXT COLLATE NOCASE CHECK(length("Desc") <= 40),
    DataEntry INTEGER NOT NULL DEFAULT 0 CHECK(DataEntry IN (-1, 0))
);
CREATE UNIQUE INDEX PROD_ProductID ON PROD(ProductID);

-- Customers and CSRs ------------------------------------------------------------------------

-- Customer service representatives.
CREATE TABLE SALESMEN (
    SLSID    TEXT COLLATE NOCASE NOT NULL CHECK(SLSID <> '' AND length(SLSID) <= 255),
    SLSNAME  TEXT COLLATE NOCASE CHECK(length(SLSNAME) <= 255),
    SLSADDR  TEXT COLLATE NOCASE CHECK(length(SLSADDR) <= 255),
    SLSCITY  TEXT COLLATE NOCASE CHECK(length(SLSCITY) <= 255),
    SLSSTATE TEXT COLLATE NOCASE CHECK(length(SLSSTATE) <= 255),
    SLSZIP   TEXT COLLATE NOCASE CHECK(length(SLSZIP) <= 255),
    SLSPHN   TEXT COLLATE NOCASE CHECK(length(SLSPHN) <= 255),
    SLSCOMM  TEXT COLLATE NOCASE CHECK(length(SLSCOMM) <= 255),
    SLSSSN   TEXT COLLATE NOCASE CHECK(length(SLSSSN) <= 255)
);
CREATE UNIQUE INDEX SALESMEN_SLSID ON SALESMEN(SLSID);

-- Payment terms, kept by the QuickBooks import; TermID 0 on a customer means none.
CREATE TABLE TERMS (
    TermID      INTEGER PRIMARY KEY AUTOINCREMENT,
    TermName    TEXT COLLATE NOCASE CHECK(length(TermName) <= 255),
    Description TEXT COLLATE NOCASE CHECK(length(Description) <= 255)
);

-- Customer accounts. A customer is this row plus the CLIENT row whose ClientID equals AcctNo;
-- nothing but equal values ties the customer tables together.
CREATE TABLE CUSTOMERS (
    CustomerID        INTEGER PRIMARY KEY AUTOINCREMENT,
    AcctNo            TEXT COLLATE NOCASE CHECK(length(AcctNo) <= 10),
    AcctName          TEXT COLLATE NOCASE CHECK(length(AcctName) <= 255),
    MainPhone         TEXT COLLATE NOCASE CHECK(length(MainPhone) <= 255),
    MainEmail         TEXT COLLATE NOCASE CHECK(length(MainEmail) <= 255),
    MainFax           TEXT COLLATE NOCASE CHECK(length(MainFax) <= 255),
    URL               TEXT COLLATE NOCASE CHECK(length(URL) <= 255),
    CreditLimit       REAL CHECK(typeof(CreditLimit) IN ('real', 'integer', 'null')),
    TermID            INTEGER CHECK(typeof(TermID) IN ('integer', 'null') AND TermID BETWEEN -2147483648 AND 2147483647),
    SalesRegionID     INTEGER CHECK(typeof(SalesRegionID) IN ('integer', 'null') AND SalesRegionID BETWEEN -2147483648 AND 2147483647),
    SalesManID        TEXT COLLATE NOCASE CHECK(length(SalesManID) <= 255),
    CalcFinanceCharge REAL CHECK(typeof(CalcFinanceCharge) IN ('real', 'integer', 'null')),
    Pastdue30         REAL CHECK(typeof(Pastdue30) IN ('real', 'integer', 'null')),
    Pastdue60         REAL CHECK(typeof(Pastdue60) IN ('real', 'integer', 'null')),
    Pastdue90         REAL CHECK(typeof(Pastdue90) IN ('real', 'integer', 'null')),
    Pastdue120        REAL CHECK(typeof(Pastdue120) IN ('real', 'integer', 'null')),
    Added             REAL CHECK(typeof(Added) IN ('real', 'integer', 'null')),
    Notes             TEXT COLLATE NOCASE,
    DataEntry         REAL CHECK(typeof(DataEntry) IN ('real', 'integer', 'null')),
    TAXCODEID         TEXT COLLATE NOCASE CHECK(length(TAXCODEID) <= 255),
    Tax               INTEGER NOT NULL DEFAULT 0 CHECK(Tax IN (-1, 0)),
    VV                TEXT COLLATE NOCASE CHECK(length(VV) <= 255),
    AcctTypeID        TEXT COLLATE NOCASE CHECK(length(AcctTypeID) <= 255)
);
CREATE INDEX CUSTOMERS_AcctNo ON CUSTOMERS(AcctNo);
CREATE INDEX CUSTOMERS_AcctNo_trimmed ON CUSTOMERS(trim(AcctNo) COLLATE NOCASE);
CREATE INDEX CUSTOMERS_AcctName ON CUSTOMERS(AcctName);

-- Address, phones and default contact of a customer. ClientID repeats, on purpose: a customer
-- deleted and entered again leaves its old row beside the new one.
CREATE TABLE CLIENT (
    ClientID    TEXT COLLATE NOCASE CHECK(length(ClientID) <= 10),
    Name        TEXT COLLATE NOCASE CHECK(length(Name) <= 255),
    Addr1       TEXT COLLATE NOCASE CHECK(length(Addr1) <= 255),
    Addr2       TEXT COLLATE NOCASE CHECK(length(Addr2) <= 255),
    Addr3       TEXT COLLATE NOCASE CHECK(length(Addr3) <= 255),
    City        TEXT COLLATE NOCASE CHECK(length(City) <= 255),
    State       TEXT COLLATE NOCASE CHECK(length(State) <= 255),
    Zip         TEXT COLLATE NOCASE CHECK(length(Zip) <= 255),
    Phone       TEXT COLLATE NOCASE CHECK(length(Phone) <= 255),
    CellPhone   TEXT COLLATE NOCASE CHECK(length(CellPhone) <= 255),
    Email       TEXT COLLATE NOCASE CHECK(length(Email) <= 255),
    Contact     TEXT COLLATE NOCASE CHECK(length(Contact) <= 255),
    CSR         TEXT COLLATE NOCASE CHECK(length(CSR) <= 255),
    TAXCODE     TEXT COLLATE NOCASE CHECK(length(TAXCODE) <= 255),
    Tax         INTEGER NOT NULL DEFAULT 0 CHECK(Tax IN (-1, 0)),
    VV          TEXT COLLATE NOCASE CHECK(length(VV) <= 255),
    CreditLimit REAL CHECK(typeof(CreditLimit) IN ('real', 'integer', 'null')),
    PastDue1    REAL CHECK(typeof(PastDue1) IN ('real', 'integer', 'null')),
    PastDue2    REAL CHECK(typeof(PastDue2) IN ('real', 'integer', 'null')),
    PastDue3    REAL CHECK(typeof(PastDue3) IN ('real', 'integer', 'null')),
    PastDue4    REAL CHECK(typeof(PastDue4) IN ('real', 'integer', 'null')),
    ContactID   INTEGER CHECK(typeof(ContactID) IN ('integer', 'null')),
    Notes       TEXT COLLATE NOCASE
);
CREATE INDEX CLIENT_ClientID ON CLIENT(ClientID);
CREATE INDEX CLIENT_ClientID_trimmed ON CLIENT(trim(ClientID) COLLATE NOCASE);
CREATE INDEX CLIENT_Name ON CLIENT(Name);

CREATE TABLE ADDRESSES (
    AddressID     INTEGER PRIMARY KEY AUTOINCREMENT,
    CustomerID    INTEGER CHECK(typeof(CustomerID) IN ('integer', 'null')),
    ADDRESSTYPEID TEXT COLLATE NOCASE CHECK(length(ADDRESSTYPEID) <= 255),
    ADDRESSNAME   TEXT COLLATE NOCASE CHECK(length(ADDRESSNAME) <= 255),
    STREET1       TEXT COLLATE NOCASE CHECK(length(STREET1) <= 255),
    STREET2       TEXT COLLATE NOCASE CHECK(length(STREET2) <= 255),
    CITY          TEXT COLLATE NOCASE CHECK(length(CITY) <= 255),
    STATE         TEXT COLLATE NOCASE CHECK(length(STATE) <= 255),
    ZIP           TEXT COLLATE NOCASE CHECK(length(ZIP) <= 255),
    NOTES         TEXT COLLATE NOCASE,
    MAINADDRESS   INTEGER NOT NULL DEFAULT 0 CHECK(MAINADDRESS IN (-1, 0))
);
CREATE INDEX ADDRESSES_CustomerID ON ADDRESSES(CustomerID);

CREATE TABLE CONTACTS (
    ContactID  INTEGER PRIMARY KEY AUTOINCREMENT,
    CustomerID INTEGER CHECK(typeof(CustomerID) IN ('integer', 'null')),
    Name       TEXT COLLATE NOCASE CHECK(length(Name) <= 255),
    Phone      TEXT COLLATE NOCASE CHECK(length(Phone) <= 255),
    Cell       TEXT COLLATE NOCASE CHECK(length(Cell) <= 255),
    Email      TEXT COLLATE NOCASE CHECK(length(Email) <= 255),
    Notes      TEXT COLLATE NOCASE
);
CREATE INDEX CONTACTS_CustomerID_Name ON CONTACTS(CustomerID, Name);

-- Maintenance codes -------------------------------------------------------------------------

-- The gate's codes, each stored as a salted one-way hash (1: the master code).
CREATE TABLE PWD (
    ID       INTEGER NOT NULL PRIMARY KEY CHECK(ID BETWEEN -32768 AND 32767),
    PASSWORD TEXT NOT NULL CHECK(PASSWORD <> '' AND length(PASSWORD) <= 128)
);

-- The plant ---------------------------------------------------------------------------------

-- The plant's own name, which its stations' files carry: a random UUID given once, when the
-- plant is made (or first upgraded to hold it), and kept wherever its folder is moved or linked.
CREATE TABLE PLANT (
    ID      INTEGER NOT NULL PRIMARY KEY CHECK(ID = 1),
    PlantID TEXT NOT NULL CHECK(length(PlantID) = 36)
);
INSERT INTO PLANT (ID, PlantID) VALUES (1,
    lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' ||
    substr(lower(hex(randomblob(2))), 2) || '-' || substr('89ab', 1 + (random() & 3), 1) ||
    substr(lower(hex(randomblob(2))), 2) || '-' || lower(hex(randomblob(6))));

-- The number of upgrade steps this schema includes: the last step's number.
PRAGMA user_version = 9;
