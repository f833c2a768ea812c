-- Activity on the demo plant's jobs; load it after data/schema.sql and data/demo.sql:
--   sqlite3 DOVovu.dud < data/demo_activity.sql
-- Kept apart from demo.sql because tests of the station start from the demo plant with no
-- postings.

-- Activity on the demo jobs: the JOB and MODA rows of the station's postings so far, in the
-- order they were scanned. Job 00012345 also carries a stock code and a stock quantity row,
-- as the estimating program writes them. Against mid-December 2026, 00012344 and 00012346 are
-- past due, 00012350 and 00012351 not started.
CREATE TEMP TABLE demo_postings (Job, Date, Emplid, Time, Code, OrderBy);
INSERT INTO demo_postings (Job, Date, Emplid, Time, Code, OrderBy) VALUES
    ('00012340', '2026-11-02', '04', '08:05:00', '01001', NULL),
    ('00012341', '2026-11-04', '04', '09:40:00', '01001', NULL),
    ('00012340', '2026-11-03', '04', '10:12:00', '01002', NULL),
    ('00012340', '2026-11-05', '02', '07:30:00', '02001', NULL),
    ('00012340', '2026-11-05', '02', '09:15:00', '02002', NULL),
    ('00012340', '2026-11-06', '06', '13:20:00', '03001', NULL),
    ('00012342', '2026-11-09', '04', '08:45:00', '01001', NULL),
    ('00012340', '2026-11-09', '09', '15:00:00', '04002', NULL),
    ('00012341', '2026-11-10', '04', '11:05:00', '01002', NULL),
    ('00012343', '2026-11-12', '05', '08:10:00', '01001', NULL),
    ('00012342', '2026-11-12', '02', '10:30:00', '02002', NULL),
    ('00012342', '2026-11-13', '06', '14:00:00', '03001', NULL),
    ('00012341', '2026-11-16', '02', '07:20:00', '02001', NULL),
    ('00012341', '2026-11-16', '02', '09:50:00', '02002', NULL),
    ('00012342', '2026-11-16', '09', '16:10:00', '04003', NULL),
    ('00012343', '2026-11-16', '05', '09:30:00', '01002', NULL),
    ('00012341', '2026-11-19', '06', '08:00:00', '03004', NULL),
    ('00012343', '2026-11-20', '02', '07:45:00', '02002', NULL),
    ('00012343', '2026-11-24', '07', '10:20:00', '03003', NULL),
    ('00012341', '2026-11-24', '09', '13:35:00', '04002', NULL),
    ('00012343', '2026-11-30', '09', '15:40:00', '04002', NULL),
    ('00012344', '2026-12-01', '04', '08:20:00', '01001', NULL),
    ('00012344', '2026-12-02', '04', '09:10:00', '01002', NULL),
    ('00012346', '2026-12-03', '05', '10:00:00', '01001', NULL),
    ('00012344', '2026-12-04', '02', '07:35:00', '02001', NULL),
    ('00012346', '2026-12-04', '05', '11:25:00', '01002', NULL),
    ('00012345', '2026-12-07', '04', '08:00:00', '7010', 1),
    ('00012345', '2026-12-07', '04', '08:00:00', '800', 2),
    ('00012345', '2026-12-07', '04', '08:30:00', '01001', NULL),
    ('00012344', '2026-12-07', '02', '13:05:00', '02002', NULL),
    ('00012345', '2026-12-08', '04', '09:00:00', '01002', NULL),
    ('00012346', '2026-12-08', '02', '07:40:00', '02001', NULL),
    ('00012347', '2026-12-08', '05', '10:15:00', '01001', NULL),
    ('00012346', '2026-12-09', '06', '14:30:00', '03001', NULL),
    ('00012348', '2026-12-10', '04', '08:05:00', '01001', NULL),
    ('00012345', '2026-12-10', '02', '07:30:00', '02001', NULL),
    ('00012349', '2026-12-11', '05', '09:20:00', '01001', NULL),
    ('00012347', '2026-12-11', '05', '13:40:00', '01002', NULL),
    ('00012345', '2026-12-11', '02', '08:10:00', '02002', NULL);
INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code, OrderBy)
    SELECT Job, Date, Emplid, Time, Time, '00:00', Code, OrderBy FROM demo_postings ORDER BY rowid;
INSERT INTO MODA (DATE, EMPLID, LOGINTIME, LOGOUTTIME, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, OPCODE, TERM, TIMESTAMP, QTY, MATLCODE)
    SELECT Date, Emplid, Time, Time, substr(Time, 1, 5), substr(Time, 1, 5), '00:00', Job, Code, 0,
           julianday(Date || ' ' || Time) - julianday('1899-12-30'), 0, 0
    FROM demo_postings WHERE OrderBy IS NULL ORDER BY rowid;
DROP TABLE demo_postings;
