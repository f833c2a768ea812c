-- A small demo printing plant for the job-tracking program; load it after data/schema.sql:
--   sqlite3 DOVovu.dud < data/demo.sql
-- Employees scan their two-digit code, then an operation code (department + operation),
-- then an eight-digit job number; for example 02, 03004, 00012345.

-- Departments and their operations; department 09 holds the break codes.
INSERT INTO DEPTS (DeptID, Dept, CostPerHour, PercentMarkup, HrsDay) VALUES
    ('01', 'Prepress', 58.0, 20, 8),
    ('02', 'Press', 95.0, 25, 16),
    ('03', 'Bindery', 42.0, 20, 8),
    ('04', 'Shipping', 30.0, 10, 8),
    ('05', 'Maintenance', 45.0, 0, 8),
    ('09', 'Time Clock', 0, 0, 8);

INSERT INTO OPN (Opn, DeptID, OpCode, "Desc", Percent) VALUES
    ('001', '01', '01001', 'Design Layout', 100),
    ('002', '01', '01002', 'Proofing', 100),
    ('003', '01', '01003', 'Plate Making', 100),
    ('004', '01', '01004', 'Scanning', 100),
    ('001', '02', '02001', 'Make Ready', 100),
    ('002', '02', '02002', 'Running', 100),
    ('003', '02', '02003', 'Wash Up', 50),
    ('004', '02', '02004', 'Color Change', 100),
    ('001', '03', '03001', 'Cutting', 100),
    ('002', '03', '03002', 'Folding', 100),
    ('003', '03', '03003', 'Collating', 100),
    ('004', '03', '03004', 'Stitching', 100),
    ('005', '03', '03005', 'Drilling', 100),
    ('006', '03', '03006', 'Padding', 100),
    ('001', '04', '04001', 'Packing', 100),
    ('002', '04', '04002', 'Delivery', 100),
    ('003', '04', '04003', 'Mailing', 100),
    ('001', '05', '05001', 'Press Repair', 100),
    ('002', '05', '05002', 'Cleaning', 50),
    ('003', '05', '05003', 'Preventive Maint', 100),
    ('001', '09', '09001', 'Lunch', 0),
    ('002', '09', '09002', 'Break', 0),
    ('003', '09', '09003', 'Start Shift', 0),
    ('004', '09', '09004', 'End Shift', 0),
    ('005', '09', '09005', 'Shift Information', 0);

-- Break codes: 1 Lunch, 2 Break, 3 Start Shift, 4 End Shift, 5 Shift Information.
INSERT INTO CONCUR (recnum, OpCode) VALUES
    (1, '09001'),
    (2, '09002'),
    (3, '09003'),
    (4, '09004'),
    (5, '09005');

INSERT INTO EMPLOYEES (EmplID, Name, Phone, SSN, HrsPerDay, Address, City, State, Zip) VALUES
    ('02', 'Press Crew', '555-310-0102', '900-10-0102', 8.0, '400 Mill Road', 'Fairhaven', 'OH', '45011'),
    ('03', 'Maintenance Crew', '555-310-0103', '900-10-0103', 8.0, '400 Mill Road', 'Fairhaven', 'OH', '45011'),
    ('04', 'Maria Lopez', '555-284-1934', '900-21-4404', 8.0, '18 Birch Lane', 'Fairhaven', 'OH', '45011'),
    ('05', 'Tom Becker', '555-284-7710', '900-33-1205', 8.0, '2216 Canal Street', 'Linden Falls', 'OH', '45013'),
    ('06', 'Dana Whitfield', '555-391-5502', '900-47-8806', 7.5, '9 Orchard Court', 'Fairhaven', 'OH', '45011'),
    ('07', 'Raj Patel', '555-391-2047', '900-52-6107', 8.0, '751 Pine Ridge Drive', 'Linden Falls', 'OH', '45013'),
    ('08', 'Ellen O''Hara', '555-284-3368', '900-64-2908', 6.0, '33 Water Street', 'Fairhaven', 'OH', '45011'),
    ('09', 'Kevin Marsh', '555-402-8815', '900-78-0309', 8.0, '1420 Ridgeview Avenue', 'Linden Falls', 'OH', '45013');

-- Customer service representatives.
INSERT INTO SALESMEN (SLSID, SLSNAME, SLSADDR, SLSCITY, SLSSTATE, SLSZIP, SLSPHN, SLSCOMM, SLSSSN) VALUES
    ('JS', 'Julie Sorensen', '87 Elm Street', 'Fairhaven', 'OH', '45011', '555-310-0121', '5', '900-81-2231'),
    ('MK', 'Mark Kowalski', '1502 Lake Drive', 'Linden Falls', 'OH', '45013', '555-310-0122', '5', '900-82-4410'),
    ('AB', 'Ana Beltran', '26 Court Square', 'Fairhaven', 'OH', '45011', '555-310-0123', '4.5', '900-83-7702'),
    ('TR', 'Tom Reyes', '410 Mill Road', 'Linden Falls', 'OH', '45013', '555-310-0124', '4', '900-84-1195'),
    ('CL', 'Carla Lindqvist', '9 Station Lane', 'Fairhaven', 'OH', '45011', '555-310-0125', '5', '900-85-6620');

INSERT INTO TERMS (TermID, TermName, Description) VALUES
    (1, 'Net 30', 'Net 30'),
    (2, 'Net 15', 'Net 15'),
    (3, '2% 10 Net 30', '2% 10 Net 30'),
    (4, 'Due on receipt', 'Due on receipt');

-- Paper stock and product categories.
INSERT INTO STOCK (STOCKID, "DESC") VALUES
    ('1001', '100# Gloss Cover White'),
    ('1404', '14pt C2S Cover White'),
    ('2405', '24# Bond White Wove'),
    ('3NCR', '3-Part NCR White/Canary/Pink'),
    ('7010', '70# Offset Text White'),
    ('8020', '80# Gloss Text White');

INSERT INTO PROD (ProductID, "Desc", DataEntry) VALUES
    ('01', 'Business Cards', 0),
    ('02', 'Letterhead & Envelopes', 0),
    ('03', 'Brochures & Flyers', 0),
    ('04', 'Booklets & Catalogs', 0),
    ('05', 'NCR Forms', 0),
    ('06', 'Postcards & Mailers', 0);

-- More stock and categories for the order-entry look-ups.
INSERT INTO STOCK (STOCKID, "DESC") VALUES
    ('1002', '100# Matte Cover White'),
    ('2809', '28# Bond Ivory Laid'),
    ('6010', '60# Offset Text Natural'),
    ('LBL1', 'Gloss Label Stock, Permanent Adhesive');

INSERT INTO PROD (ProductID, "Desc", DataEntry) VALUES
    ('07', 'Labels & Stickers', 0),
    ('08', 'Posters & Signs', 0),
    ('09', 'Envelopes', 0);

-- Customers: each account has its CUSTOMERS row, its CLIENT row (ClientID = AcctNo),
-- a main address and its contacts (CLIENT.Contact names the default one).
INSERT INTO CUSTOMERS (CustomerID, AcctNo, AcctName, MainPhone, MainEmail, MainFax, URL, CreditLimit, TermID, SalesRegionID, SalesManID, CalcFinanceCharge, Pastdue30, Pastdue60, Pastdue90, Pastdue120, Added, Notes, DataEntry, TAXCODEID, Tax, VV, AcctTypeID) VALUES
    (1, 'HARBORVI', 'Harbor View Dental Group', '(555) 201-4410', 'office@harborviewdental.example', ' ', '', 0, 1, 0, 'JS', 0, 0, 0, 0, 0, 0, 'Reorders cards every quarter', 0, '', -1, ' ', NULL),
    (2, '000101', 'Riverside Community Hospital Foundation', '555-318-2200', 'giving@riversidechf.example', ' ', '', 5000, 3, 0, 'MK', 0, 0, 0, 0, 0, 0, NULL, 0, '0', 0, '0', 'COD'),
    (3, 'COBALTBR', 'Cobalt Brewing Company', '(555) 442-9015', 'hello@cobaltbrewing.example', ' ', '', 0, 2, 0, 'AB', 0, 0, 0, 0, 0, 0, 'Rush jobs before festival season', 0, '', -1, '2', NULL),
    (4, '000102', 'Maple Street Realty', '555-260-7733', 'listings@maplestreetrealty.example', ' ', '', 2500, 1, 0, 'JS', 0, 0, 0, 0, 0, 0, NULL, 0, '', -1, ' ', 'COD'),
    (5, 'TRICOUNT', 'Tri-County School District', '(555) 390-1100', 'purchasing@tricountyschools.example', ' ', '', 0, 1, 0, 'MK', 0, 0, 0, 0, 0, 0, 'Purchase order number required on every invoice', 0, '0', 0, '0', NULL);

INSERT INTO CLIENT (ClientID, Name, Addr1, Addr2, Addr3, City, State, Zip, Phone, CellPhone, Email, Contact, CSR, TAXCODE, Tax, VV, CreditLimit, PastDue1, PastDue2, PastDue3, PastDue4, Notes) VALUES
    ('HARBORVI', 'Harbor View Dental Group', '1200 Harbor View Blvd', 'Suite 300', '', 'Fairhaven', 'OH', '45011', '555-201-4410', '555-771-0932', 'lfarrow@harborviewdental.example', 'Linda Farrow', 'JS', '', -1, ' ', 0, 0, 0, 0, 0, NULL),
    ('000101', 'Riverside Community Hospital Foundation', '77 Riverside Parkway', '', '', 'Linden Falls', 'OH', '45013', '555-318-2200', '', 'gvance@riversidechf.example', 'Gregory Vance', 'MK', '0', 0, '0', 5000, 0, 0, 0, 0, NULL),
    ('COBALTBR', 'Cobalt Brewing Company', '310 Foundry Street', '', '', 'Fairhaven', 'OH', '45011', '555-442-9015', '555-771-4480', 'sam@cobaltbrewing.example', 'Sam Okafor', 'AB', '', -1, '2', 0, 0, 0, 0, 0, NULL),
    ('000102', 'Maple Street Realty', '45 Maple Street', '', '', 'Linden Falls', 'OH', '45013', '555-260-7733', '555-771-2256', 'paula@maplestreetrealty.example', 'Paula Jennings', 'JS', '', -1, ' ', 2500, 0, 0, 0, 0, NULL),
    ('TRICOUNT', 'Tri-County School District', '900 Education Way', '', '', 'Fairhaven', 'OH', '45011', '555-390-1100', '', 'jholmes@tricountyschools.example', 'Janet Holmes', 'MK', '0', 0, '0', 0, 0, 0, 0, 0, NULL);

INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, STREET2, CITY, STATE, ZIP, NOTES, MAINADDRESS) VALUES
    (1, 'M', 'Main', '1200 Harbor View Blvd', 'Suite 300', 'Fairhaven', 'OH', '45011', '', -1),
    (2, 'M', 'Main', '77 Riverside Parkway', '', 'Linden Falls', 'OH', '45013', '', -1),
    (3, 'M', 'Main', '310 Foundry Street', '', 'Fairhaven', 'OH', '45011', '', -1),
    (4, 'M', 'Main', '45 Maple Street', '', 'Linden Falls', 'OH', '45013', '', -1),
    (5, 'M', 'Main', '900 Education Way', '', 'Fairhaven', 'OH', '45011', '', -1);

INSERT INTO CONTACTS (CustomerID, Name, Phone, Cell, Email, Notes) VALUES
    (1, 'Linda Farrow', '555-201-4410', '555-771-0932', 'lfarrow@harborviewdental.example', 'Prefers e-mail proofs'),
    (2, 'Gregory Vance', '555-318-2207', '', 'gvance@riversidechf.example', NULL),
    (3, 'Sam Okafor', '555-442-9015', '555-771-4480', 'sam@cobaltbrewing.example', 'Picks up at the dock'),
    (4, 'Paula Jennings', '555-260-7733', '555-771-2256', 'paula@maplestreetrealty.example', NULL),
    (4, 'Derek Moss', '555-260-7740', '', 'derek@maplestreetrealty.example', 'Signs off on open-house flyers'),
    (5, 'Janet Holmes', '555-390-1124', '', 'jholmes@tricountyschools.example', 'PO required');

-- More customers, entered through the customer window (lettered accounts) or imported
-- (numbered ones).
INSERT INTO CUSTOMERS (CustomerID, AcctNo, AcctName, MainPhone, MainEmail, MainFax, URL, CreditLimit, TermID, SalesRegionID, SalesManID, CalcFinanceCharge, Pastdue30, Pastdue60, Pastdue90, Pastdue120, Added, Notes, DataEntry, TAXCODEID, Tax, VV, AcctTypeID) VALUES
    (6, 'LINDENFA', 'Linden Falls Public Library', '555-318-4400', 'events@lindenfallslibrary.example', ' ', '', 0, 1, 0, 'AB', 0, 0, 0, 0, 0, 0, 'Tax exempt certificate on file', 0, '0', 0, ' ', NULL),
    (7, 'OHARASFL', 'O''Hara''s Flower Market', '(555) 442-7120', 'shop@oharasflowers.example', ' ', '', 0, 2, 0, 'JS', 0, 0, 0, 0, 0, 0, NULL, 0, '', -1, '1', NULL),
    (8, '000103', 'Fairhaven Chamber of Commerce', '555-201-9000', 'info@fairhavenchamber.example', ' ', '', 1500, 1, 0, 'MK', 0, 0, 0, 0, 0, 0, NULL, 0, '0', 0, '0', 'COD'),
    (9, 'CAFELUMI', 'Café Lumière', '555-442-3388', 'bonjour@cafelumiere.example', ' ', '', 0, 4, 0, 'AB', 0, 0, 0, 0, 0, 0, 'Menus reprinted each season', 0, '', -1, ' ', NULL),
    (10, 'SUMMITAU', 'Summit Auto Body, Inc.', '(555) 390-6612', 'office@summitautobody.example', ' ', '', 0, 1, 0, 'MK', 0, 0, 0, 0, 0, 0, NULL, 0, '2', 0, '2', NULL),
    (11, '000104', 'Grace Valley Church', '555-260-1818', 'office@gracevalley.example', ' ', '', 800, 3, 0, 'JS', 0, 0, 0, 0, 0, 0, NULL, 0, '0', 0, '0', 'COD'),
    (12, 'NORTHSHO', 'Northshore "Big Dipper" Ice Cream', '555-771-5050', 'scoops@bigdipper.example', ' ', '', 0, 2, 0, 'AB', 0, 0, 0, 0, 0, 0, 'Summer menu boards', 0, '', -1, ' ', NULL);

INSERT INTO CLIENT (ClientID, Name, Addr1, Addr2, Addr3, City, State, Zip, Phone, CellPhone, Email, Contact, CSR, TAXCODE, Tax, VV, CreditLimit, PastDue1, PastDue2, PastDue3, PastDue4, Notes) VALUES
    ('LINDENFA', 'Linden Falls Public Library', '12 Library Square', '', '', 'Linden Falls', 'OH', '45013', '555-318-4400', '', 'mchen@lindenfallslibrary.example', 'Mei Chen', 'AB', '0', 0, ' ', 0, 0, 0, 0, 0, NULL),
    ('OHARASFL', 'O''Hara''s Flower Market', '58 Canal Street', '', '', 'Fairhaven', 'OH', '45011', '(555) 442-7120', '555-771-8821', 'bridget@oharasflowers.example', 'Bridget O''Hara', 'JS', '', -1, '1', 0, 0, 0, 0, 0, NULL),
    ('000103', 'Fairhaven Chamber of Commerce', '1 Commerce Plaza', 'Second Floor', '', 'Fairhaven', 'OH', '45011', '555-201-9000', '', 'tward@fairhavenchamber.example', 'Tom Ward', 'MK', '0', 0, '0', 1500, 0, 0, 0, 0, NULL),
    ('CAFELUMI', 'Café Lumière', '7 Rue Market Street', '', '', 'Fairhaven', 'OH', '45011', '555-442-3388', '555-771-6604', 'hélène@cafelumiere.example', 'Hélène Dubois', 'AB', '', -1, ' ', 0, 0, 0, 0, 0, NULL),
    ('SUMMITAU', 'Summit Auto Body, Inc.', '4410 Industrial Parkway', '', '', 'Linden Falls', 'OH', '45013', '(555) 390-6612', '', 'rgomez@summitautobody.example', 'Rosa Gomez', 'MK', '2', 0, '2', 0, 0, 0, 0, 0, NULL),
    ('000104', 'Grace Valley Church', '300 Valley Road', '', '', 'Linden Falls', 'OH', '45013', '555-260-1818', '', 'office@gracevalley.example', 'Pastor Dan Reilly', 'JS', '0', 0, '0', 800, 0, 0, 0, 0, NULL),
    ('NORTHSHO', 'Northshore "Big Dipper" Ice Cream', '2 Lakeshore Drive', '', '', 'Fairhaven', 'OH', '45011', '555-771-5050', '555-771-5051', 'kim@bigdipper.example', 'Kim Larsen', 'AB', '', -1, ' ', 0, 0, 0, 0, 0, NULL);

INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, STREET2, CITY, STATE, ZIP, NOTES, MAINADDRESS) VALUES
    (6, 'M', 'Main', '12 Library Square', '', 'Linden Falls', 'OH', '45013', '', -1),
    (7, 'M', 'Main', '58 Canal Street', '', 'Fairhaven', 'OH', '45011', '', -1),
    (8, 'M', 'Main', '1 Commerce Plaza', 'Second Floor', 'Fairhaven', 'OH', '45011', '', -1),
    (9, 'M', 'Main', '7 Rue Market Street', '', 'Fairhaven', 'OH', '45011', '', -1),
    (10, 'M', 'Main', '4410 Industrial Parkway', '', 'Linden Falls', 'OH', '45013', '', -1),
    (11, 'M', 'Main', '300 Valley Road', '', 'Linden Falls', 'OH', '45013', '', -1),
    (12, 'M', 'Main', '2 Lakeshore Drive', '', 'Fairhaven', 'OH', '45011', '', -1);

INSERT INTO CONTACTS (CustomerID, Name, Phone, Cell, Email, Notes) VALUES
    (6, 'Mei Chen', '555-318-4412', '', 'mchen@lindenfallslibrary.example', 'Event posters, monthly'),
    (7, 'Bridget O''Hara', '(555) 442-7120', '555-771-8821', 'bridget@oharasflowers.example', NULL),
    (8, 'Tom Ward', '555-201-9004', '', 'tward@fairhavenchamber.example', 'Member directory each spring'),
    (8, 'Lena Fischer', '555-201-9006', '555-771-3390', 'lfischer@fairhavenchamber.example', NULL),
    (9, 'Hélène Dubois', '555-442-3388', '555-771-6604', 'hélène@cafelumiere.example', 'Proofs in French and English'),
    (10, 'Rosa Gomez', '(555) 390-6612', '', 'rgomez@summitautobody.example', NULL),
    (11, 'Pastor Dan Reilly', '555-260-1818', '', 'office@gracevalley.example', 'Weekly bulletins, Thursday pickup'),
    (12, 'Kim Larsen', '555-771-5050', '555-771-5051', 'kim@bigdipper.example', NULL);

-- Work orders; the counter holds the last job number handed out.
INSERT INTO MAXJOB (JOB) VALUES
    ('00012351');

INSERT INTO JOBLOG (Job, StartDate, ProofDate, DueDate, AcctNo, AcctName, ProdCode, Phone, QuoteNo, EstCost, StockNo, "Desc", Desc2, QTY, Status, PressDate, BindDate, DueTime, EstHrs, CSRCode, DESCRIPTION, DataEntry, PrintStatus) VALUES
    ('00012340', '2026-11-02', '2026-11-03', '2026-11-09', 'HARBORVI', 'Harbor View Dental Group', '01', '(555) 201-4410', 'Q26311', 185.0, '1404', 'Business cards for 4 dentists, 4/4 on 14pt C2S ', 'cover, UV coat both sides', 2000, 1, '2026-11-05', '2026-11-06', '17:00:00', '2.5', 'JS', 'Business cards for 4 dentists, 4/4 on 14pt C2S cover, UV coat both sides', 0, 0),
    ('00012341', '2026-11-04', '2026-11-10', '2026-11-24', '000101', 'Riverside Community Hospi', '04', '555-318-2200', 'Q26298', 6840.0, '8020', 'Annual report 2026, 32 pages plus cover, saddle', ' stitched, full color through', 1500, 1, '2026-11-16', '2026-11-19', '12:00:00', '46', 'MK', 'Annual report 2026, 32 pages plus cover, saddle stitched, full color throughout with bleeds, 8.5 x 11 finished', 0, 0),
    ('00012342', '2026-11-09', '2026-11-10', '2026-11-16', 'COBALTBR', 'Cobalt Brewing Company', '06', '(555) 442-9015', '', 420.0, '1001', 'Winter release postcards, 4/4, 6 x 9, mailing p', 'anel on back', 2500, 1, '2026-11-12', '2026-11-13', '17:00:00', '4', 'AB', 'Winter release postcards, 4/4, 6 x 9, mailing panel on back', 0, 0),
    ('00012343', '2026-11-12', '2026-11-16', '2026-11-30', 'TRICOUNT', 'Tri-County School Distric', '05', '(555) 390-1100', 'Q26320', 1275.0, '3NCR', 'Field trip permission forms, 3-part NCR, number', 'ed in red, padded 50 sets', 5000, 1, '2026-11-20', '2026-11-24', '15:00:00', '12.5', 'MK', 'Field trip permission forms, 3-part NCR, numbered in red, padded 50 sets', 0, 0),
    ('00012344', '2026-12-01', '2026-12-02', '2026-12-10', '000102', 'Maple Street Realty', '03', '555-260-7733', 'Q26331', 515.0, '8020', 'Open house flyers, 4/0, 8.5 x 11, 12 listings, ', 'trimmed and boxed by listing', 1200, 0, '2026-12-04', '2026-12-07', '10:00:00', '5', 'JS', 'Open house flyers, 4/0, 8.5 x 11, 12 listings, trimmed and boxed by listing', 0, 0),
    ('00012345', '2026-12-07', '2026-12-08', '2026-12-18', 'COBALTBR', 'Cobalt Brewing Company', '04', '(555) 442-9015', 'Q26335', 2380.0, '7010', 'Taproom menu booklets, 16 pages plus cover, sad', 'dle stitched and drilled for ', 800, 0, '2026-12-10', '2026-12-14', '17:00:00', '22.75', 'AB', 'Taproom menu booklets, 16 pages plus cover, saddle stitched and drilled for hanging', 0, 0),
    ('00012346', '2026-12-03', '2026-12-04', '2026-12-11', 'HARBORVI', 'Harbor View Dental Group', '02', '(555) 201-4410', '', 690.0, '2405', 'Letterhead and #10 envelopes, 2 colors, new log', 'o', 5000, 0, '2026-12-08', '2026-12-09', '17:00:00', '6', 'JS', 'Letterhead and #10 envelopes, 2 colors, new logo', 0, 0),
    ('00012347', '2026-12-08', '2026-12-11', '2027-01-08', '000101', 'Riverside Community Hospi', '06', '555-318-2200', 'Q26340', 3150.0, '1001', 'Gala invitation mailers, 4/4, 6 x 11, addressed', ' and presorted for mailing; r', 4000, 0, '2026-12-16', '2026-12-21', '12:00:00', '18', 'MK', 'Gala invitation mailers, 4/4, 6 x 11, addressed and presorted for mailing; reply cards included', 0, 0),
    ('00012348', '2026-12-10', '2026-12-14', '2027-01-05', 'TRICOUNT', 'Tri-County School Distric', '04', '(555) 390-1100', 'Q26338', 8920.0, '7010', 'Spring course catalog, 64 pages plus cover, per', 'fect bound, black text with 4', 3000, 0, '2026-12-28', '2027-01-02', '15:00:00', '64', 'MK', 'Spring course catalog, 64 pages plus cover, perfect bound, black text with 4-color cover', 0, 0),
    ('00012349', '2026-12-11', '2026-12-14', '2026-12-22', '000102', 'Maple Street Realty', '01', '555-260-7733', '', 96.0, '1404', 'Business cards, 2 new agents, 4/4', '', 1000, 0, '2026-12-16', '2026-12-17', '17:00:00', '1', 'JS', 'Business cards, 2 new agents, 4/4', 0, 0),
    ('00012350', '2026-12-14', '2026-12-16', '2027-01-12', 'COBALTBR', 'Cobalt Brewing Company', '03', '(555) 442-9015', 'Q26344', 760.0, '8020', 'Tri-fold beer list brochures, 4/4, scored and f', 'olded', 3000, 0, '2027-01-05', '2027-01-07', '17:00:00', '7.5', '', 'Tri-fold beer list brochures, 4/4, scored and folded', 0, 0),
    ('00012351', '2026-12-14', NULL, '2027-01-15', 'TRICOUNT', 'Tri-County School Distric', '02', '(555) 390-1100', '', 310.0, '2405', 'District letterhead reprint, 1 color', '', 2500, 0, NULL, NULL, NULL, '3', 'MK', 'District letterhead reprint, 1 color', 0, 0);

-- Earlier work orders: finished ones from the autumn (closed) and a few open ones, some past due.
INSERT INTO JOBLOG (Job, StartDate, ProofDate, DueDate, AcctNo, AcctName, ProdCode, Phone, QuoteNo, EstCost, StockNo, "Desc", Desc2, QTY, Status, PressDate, BindDate, DueTime, EstHrs, CSRCode, DESCRIPTION, DataEntry, PrintStatus) VALUES
    ('00012330', '2026-10-05', '2026-10-06', '2026-10-16', 'HARBORVI', 'Harbor View Dental Group', '09', '(555) 201-4410', 'Q26270', 240.0, '2809', '#10 window envelopes, 1 color return address', '', 2500, 1, '2026-10-09', '2026-10-12', '17:00:00', '3', 'JS', '#10 window envelopes, 1 color return address', 0, 0),
    ('00012331', '2026-10-12', '2026-10-14', '2026-10-30', 'TRICOUNT', 'Tri-County School Distric', '07', '(555) 390-1100', 'Q26275', 1180.0, 'LBL1', 'Bus route labels, 4 x 6, numbered 1 to 12000, o', 'n rolls of 500', 12000, 1, '2026-10-20', '2026-10-23', '15:00:00', '9', 'MK', 'Bus route labels, 4 x 6, numbered 1 to 12000, on rolls of 500', 0, 0),
    ('00012332', '2026-10-19', '2026-10-21', '2026-11-06', 'COBALTBR', 'Cobalt Brewing Company', '08', '(555) 442-9015', 'Q26281', 960.0, '1002', 'Oktoberfest posters, 18 x 24, 4/0 on 100# matte', ' cover', 150, 1, '2026-10-28', '2026-10-30', '17:00:00', '8', 'AB', 'Oktoberfest posters, 18 x 24, 4/0 on 100# matte cover', 0, 0),
    ('00012333', '2026-11-02', '2026-11-04', '2026-11-20', '000101', 'Riverside Community Hospi', '03', '555-318-2200', 'Q26290', 1425.0, '6010', 'Donor newsletter, 11 x 17 folded to 8.5 x 11, 2', ' colors both sides', 5000, 1, '2026-11-10', '2026-11-13', '12:00:00', '11', 'MK', 'Donor newsletter, 11 x 17 folded to 8.5 x 11, 2 colors both sides', 0, 0),
    ('00012334', '2026-11-30', '2026-12-01', '2026-12-09', '000102', 'Maple Street Realty', '07', '555-260-7733', '', 275.0, 'LBL1', 'Yard sign rider labels, weatherproof, 2 designs', '', 2000, 0, '2026-12-03', '2026-12-04', '17:00:00', '2', 'JS', 'Yard sign rider labels, weatherproof, 2 designs', 0, 0),
    ('00012335', '2026-12-02', '2026-12-04', '2026-12-16', 'TRICOUNT', 'Tri-County School Distric', '01', '(555) 390-1100', 'Q26333', 410.0, '1002', 'Teacher business cards, 12 names, 250 each, 4/4', ' matte', 4000, 0, '2026-12-08', '2026-12-10', '15:00:00', '4.5', '', 'Teacher business cards, 12 names, 250 each, 4/4 matte', 0, 0),
    ('00012336', '2026-12-09', '2026-12-11', '2026-12-23', 'HARBORVI', 'Harbor View Dental Group', '06', '(555) 201-4410', 'Q26339', 1890.0, '1001', 'Recall reminder postcards, variable data, preso', 'rted standard mail', 6000, 0, '2026-12-15', '2026-12-17', '17:00:00', '10', 'JS', 'Recall reminder postcards, variable data, presorted standard mail', 0, 0),
    ('00012337', '2026-12-14', NULL, '2027-01-20', '000101', 'Riverside Community Hospi', '08', '555-318-2200', '', 640.0, '1002', 'Gala banners and easel posters, 24 x 36, mounte', 'd on foam board', 40, 0, NULL, NULL, '10:00:00', '5', 'AB', 'Gala banners and easel posters, 24 x 36, mounted on foam board', 0, 0);

-- The maintenance code: row 1 holds the default code 73950 as a salted PBKDF2-SHA256 digest
-- (never the code itself).
INSERT INTO PWD (ID, PASSWORD) VALUES
    (1, '$pbkdf2-sha256$i=600000$ts0kjmn64DCPFSD9c511/g$m+sl3GJN4P2XKCg7C5PSnUU1fRGORKpj2HRUtoXQeqY');
