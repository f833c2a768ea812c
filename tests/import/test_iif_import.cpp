/*
 * Tests the import below the window layer. readExport keeps only the customer rows of an export
 * and detects its encoding, and iifFields and parseCustomerRow turn one row into named slots for a
 * given layout. copyCustomerRows writes the work file and records each row's line, leaving short
 * rows out. CustomerMerge merges one customer into CLIENT, CUSTOMERS, ADDRESSES, CONTACTS, TERMS
 * and SALESMEN, and CustomerImport runs merges in batches. Each test uses its own TestPlant
 * database and checks the outcomes with SQL, and the last test imports the sample exports from the
 * JT_IIF_EXPORTS folder.
 */
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include "archive/archive_tables.h"
#include "common/database.h"
#include "common/text_rules.h"
#include "file_size_limit.h"
#include "import/customer_import.h"
#include "import/customer_merge.h"
#include "import/iif_rows.h"
#include "import/import_files.h"
#include "test_plant.h"

using namespace qbimport;
using Row = ParsedCustomerRow;

namespace {

// One row merged on its own, as a batch of one.
MergeOutcome mergeCustomer(Database& db, ParsedCustomerRow& row) {
    // A new CustomerMerge for every call, so two calls share only what the database holds.
    return CustomerMerge().merge(db, row);
}

// The rows of the work file, as text, read as STRIP reads them.
QStringList workFileRows(const QString& workFile) {
    QFile work(workFile);
    // An unreadable work file gives an empty list, so comparing it with a non-empty copy.rows
    // fails.
    if (!work.open(QIODevice::ReadOnly)) return {};
    const ExportRows read = readExport(work.readAll());
    QStringList rows;
    // Each row is decoded with the encoding that readExport found for the whole file.
    for (const QByteArray& row : read.rows) rows << decodeRow(row, read.rowEncoding());
    return rows;
}

// A customer row of `count` columns with the given ones filled (column 1 is "CUST").
QString row(int count, const QMap<int, QString>& columns) {
    // Builds count empty fields, fills the given ones by their 1-based column numbers and joins
    // them with tabs. For example, row(5, {{2, "A"}}) gives "CUST\tA\t\t\t".
    QStringList fields(count);
    fields[0] = QStringLiteral("CUST");
    for (auto it = columns.begin(); it != columns.end(); ++it) fields[it.key() - 1] = it.value();
    return fields.join(u'\t');
}

QString windowsRow(const QString& name, const QString& cityLine, const QString& taxCode,
                   const QString& rep) {
    // A row of 58 columns with the name in columns 2 and 5, the city line in 8, the phone in 15,
    // the contact in 20, the terms in 23, "Y" in 24, the tax code in 25, a quoted credit limit in
    // 26 and the sales person in 28.
    return row(58, {{2, name},
                    {5, name},
                    {6, "12 Wharf Road"},
                    {7, "Unit 4"},
                    {8, cityLine},
                    {15, "(555) 600-1234 x12"},
                    {20, "Zoë Ruiz"},
                    {23, "2% 10 Net 30"},
                    {24, "Y"},
                    {25, taxCode},
                    {26, "\"3,000.00\""},
                    {28, rep}});
}

QString exportsFolder() {
    // The folder comes from the JT_IIF_EXPORTS macro set at build time.
    return QStringLiteral(JT_IIF_EXPORTS);
}

// Imports every customer row of an export as STRIP does; the number of rows merged.
int importFile(const TestPlant& plant, const QString& path, int layout) {
    QFile file(path);
    // Returns -1 if the file cannot be opened, and also when any batch is not written or has a
    // failed customer, so a partial import never passes as a count.
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const ExportRows read = readExport(file.readAll());
    QStringList rows;
    for (const QByteArray& line : read.rows) rows << decodeRow(line, read.rowEncoding());
    CustomerImport run(plant.databaseFile(), rows, layout);
    int merged = 0;
    while (!run.finished()) {
        // runBatch is called with its default budget, and the loop repeats until every row is
        // done.
        const BatchResult batch = run.runBatch();
        if (!batch.written || !batch.failed.isEmpty()) return -1;
        merged += batch.imported.size();
    }
    return merged;
}

QString one(const TestPlant& plant, const QString& sql, const QVariantList& values = {}) {
    // Values are joined with newlines, so a query with one value compares as a plain string.
    return plant.column(sql, values).join(u'\n');
}

}  // namespace

class TestIifImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheFirstFieldDecidesARowsKind() {
        const QByteArray file =
            "!CUST\tNAME\r\nCUSTNAMEDICT\t0\r\nCUST\tCUSTOM PRINTING\r\ncust\tlower\r\n"
            "!ENDCUST\r\nCUST\tLast without line end";
        // Only rows whose first field is exactly "CUST" are kept, so the header, CUSTNAMEDICT, the
        // lower-case row and !ENDCUST are all dropped. A last row without a line end is kept too.
        QCOMPARE(readExport(file).rows,
                 (QList<QByteArray>{"CUST\tCUSTOM PRINTING", "CUST\tLast without line end"}));
    }

    void fieldsAreUnwrappedWhileSplitting_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        // A quoted field keeps its tab and loses its quotes. A quote inside a field that does not
        // start with one stays. An opening quote without a pair stays in the text and the tab
        // still splits. A trailing tab gives an empty last field.
        QTest::newRow("quoted tab") << "CUST\t\"A\tB\"\tC" << QStringList{"CUST", "A\tB", "C"};
        QTest::newRow("quoted comma, last")
            << "CUST\t\"Fudge, CA\"" << QStringList{"CUST", "Fudge, CA"};
        QTest::newRow("inner quotes stay")
            << "CUST\tthe \"Print\" Shop\t" << QStringList{"CUST", "the \"Print\" Shop", ""};
        QTest::newRow("unpaired quote") << "CUST\t\"open\tx" << QStringList{"CUST", "\"open", "x"};
        QTest::newRow("empty quoted") << "\"\"\t\t" << QStringList{"", "", ""};
    }
    void fieldsAreUnwrappedWhileSplitting() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(iifFields(line), fields);
    }

    void aQuotedTabShiftsNoField() {
        const Row r = parseCustomerRow(
            row(28, {{5, "\"Tab\tShop\""}, {6, "1 Quay"}, {8, "Ken, CA 94423"}, {15, "555"}}), 3);
        QCOMPARE(r[Row::Name], QStringLiteral("Tab\tShop"));
        QCOMPARE(r[Row::Address1] + '|' + r[Row::City] + '|' + r[Row::Phone],
                 QStringLiteral("1 Quay|Ken|555"));
    }

    void exportsAreReadInTheirEncodingWithAnyLineEnds_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QStringList>("names");
        const QByteArray rows1252 = "CUST\tCaf\xe9\nCUST\tB\xe4r";
        const QStringList names = {QStringLiteral("Café"), QStringLiteral("Bär")};
        const int ansi = int(TextEncoding::Windows1252), utf8 = int(TextEncoding::Utf8);
        // The LF case has a header line, which is dropped. The other cases start straight with the
        // two customer rows.
        QTest::newRow("LF") << QByteArray("!CUST\tNAME\n" + rows1252 + "\n") << ansi << names;
        QByteArray crlf = rows1252;
        QTest::newRow("CR LF") << crlf.replace("\n", "\r\n") << ansi << names;
        QByteArray cr = rows1252;
        QTest::newRow("CR only") << cr.replace("\n", "\r") << ansi << names;
        const QByteArray utf8Rows = QStringLiteral("CUST\tCafé\r\nCUST\tBär\r\n").toUtf8();
        QTest::newRow("UTF-8") << utf8Rows << utf8 << names;
        // A byte order mark does not stay attached to the first row's "CUST", so that row is still
        // kept.
        QTest::newRow("UTF-8 mark before the first row")
            << QByteArray("\xEF\xBB\xBF" + utf8Rows) << utf8 << names;
        // A mark before pure ASCII text is enough for the file to count as UTF-8.
        QTest::newRow("UTF-8 mark, ASCII only") << QByteArray(
                                                       "\xEF\xBB\xBF"
                                                       "CUST\tA\r\n")
                                                << utf8 << QStringList{"A"};
        QStringDecoder toText(QStringDecoder::Utf8);
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        // The UTF-8 rows are decoded to text, then encoded as UTF-16LE with a byte order mark, so
        // this case holds the same names in a third encoding.
        QTest::newRow("UTF-16") << QByteArray(utf16(QString(toText(utf8Rows))))
                                << int(TextEncoding::Utf16) << names;
    }
    void exportsAreReadInTheirEncodingWithAnyLineEnds() {
        QFETCH(QByteArray, file);
        QFETCH(int, encoding);
        QFETCH(QStringList, names);
        const ExportRows read = readExport(file);
        QCOMPARE(read.status, ExportRows::Read);
        QCOMPARE(int(read.encoding), encoding);
        QStringList got;
        // Field 1 of each row is the name.
        for (const QByteArray& r : read.rows) got << iifFields(decodeRow(r, read.rowEncoding()))[1];
        QCOMPARE(got, names);
    }

    void filesWithoutCustomerRowsAreRefusedWithTheirReason_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "The file %1 is empty: no customer rows found.";
        // The binary case and the UTF-16 text without a mark are both refused as not text. CSV,
        // HTML and a list without CUST rows are refused as holding no customer rows.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20)
                                << "The file %1 is not a text file: no customer rows found.";
        QTest::newRow("UTF-16 without a mark")
            << QByteArray("C\0U\0S\0T\0\t\0A\0\r\0\n\0", 18)
            << "The file %1 is not a text file: no customer rows found.";
        QTest::newRow("CSV") << QByteArray("Name,City\r\n\"Cafe, Inc\",Lyon\r\n")
                             << "No customer rows found in %1.";
        // The HTML case contains CUST and a tab, but not as the first field of a line, so no row
        // is found.
        QTest::newRow("HTML") << QByteArray("<html><body>CUST\tA</body></html>\n")
                              << "No customer rows found in %1.";
        QTest::newRow("other lists only")
            << QByteArray("!VEND\tNAME\nVEND\tPaper Co\n") << "No customer rows found in %1.";
    }
    void filesWithoutCustomerRowsAreRefusedWithTheirReason() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        TestPlant plant;
        plant.write("Cust.iif", file);
        const CopyResult copy = copyCustomerRows(plant.file("Cust.iif"), plant.file("QBCUST.TXT"));
        QVERIFY(!copy.ok);
        QVERIFY2(copy.message.startsWith(message.arg(plant.file("Cust.iif"))),
                 qPrintable(copy.message));
        // A refused copy leaves no work file behind.
        QVERIFY(!QFile::exists(plant.file("QBCUST.TXT")));
    }

    // Every row is known by its line in the export, also once it is in the work file; a row
    // whose quote was left open is named by its text, not by the column its fields moved into.
    void rowsKeepTheirLinesAndShortOnesAreLeftOutWholeAndNamed() {
        TestPlant plant;
        // The file lines are: 1 and 2 are the HDR pair, 3 is the 7-column !CUST header, 4 Whole, 5
        // Cut, 6 Also whole, 7 Open Quote and 8 Moved.
        plant.write("Cust.iif",
                    "!HDR\tPROD\r\nHDR\tQuickBooks\r\n"
                    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tBADDR3\r\n"
                    "CUST\tWhole\t1\t0\tWhole Ltd\t1 Quay\t\r\n"
                    "CUST\tCut\t2\t0\tCut Ltd\r\n"
                    "CUST\tAlso whole\t3\t0\t\"Also, whole\"\t\"2\tQuay\"\t\r\n"
                    // A quote left open runs the name over the tabs up to the next quote.
                    "CUST\t\"Open Quote Co\t4\t0\tOpen Quote Co\t\"5 Quay\"\r\n"
                    // ... and the contact moves into the name's column.
                    "CUST\t\"Moved Co\t5\t0\tMoved Co\"\tx\ty\tAnn Contact\r\n");
        const CopyResult copy = copyCustomerRows(plant.file("Cust.iif"), plant.file("QBCUST.TXT"));
        QVERIFY(copy.ok);
        QCOMPARE(copy.shortRows.size(), 3);
        QCOMPARE(copy.shortRows[0].line, 5);
        QCOMPARE(copy.shortRows[0].name, QStringLiteral("Cut Ltd"));
        QCOMPARE(copy.shortRows[0].columns, 5);
        // Cut has 5 of the 7 columns its header gives.
        QCOMPARE(copy.shortRows[0].expected, 7);
        QCOMPARE(copy.shortRows[1].line, 7);
        // A row whose quote was left open is named by the start of its text, cut with an ellipsis,
        // because its name column cannot be trusted.
        QCOMPARE(copy.shortRows[1].name, QStringLiteral("(CUST \"Open Quote Co 4 0 Open Quo…)"));
        QCOMPARE(copy.shortRows[2].line, 8);
        QCOMPARE(copy.shortRows[2].name, QStringLiteral("(CUST \"Moved Co 5 0 Moved Co\" x y…)"));
        // Only the whole rows reach the work file, and each keeps its line in the export.
        QCOMPARE(copy.rowLines, (QList<int>{4, 6}));
        QCOMPARE(workFileRows(plant.file("QBCUST.TXT")), copy.rows);
    }

    void rowsAreNamedByTheirLine_data() {
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QString>("named");
        QTest::newRow("one") << QList<int>{7} << "line 7";
        QTest::newRow("several, in order") << QList<int>{9, 3, 12} << "lines 3, 9, 12";
        QTest::newRow("many") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}
                              << "lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …";
    }
    void rowsAreNamedByTheirLine() {
        QFETCH(QList<int>, lines);
        QFETCH(QString, named);
        QCOMPARE(linesText(lines), named);
        QCOMPARE(rowLabel(12, "Smith Printing"), QStringLiteral("Line 12, Smith Printing"));
        // A row without a name gets a fixed wording, so a label never ends in a bare comma.
        QCOMPARE(rowLabel(12, ""), QStringLiteral("Line 12, (a row without a name)"));
    }

    void aUtf8ExportReachesTheWorkFileAndBackAsUtf8() {
        TestPlant plant;
        plant.write("Cust.iif", QStringLiteral("CUST\tŁódź Print\r\n").toUtf8());
        const CopyResult copy = copyCustomerRows(plant.file("Cust.iif"), plant.file("QBCUST.TXT"));
        // A UTF-8 export keeps its encoding through the work file and back.
        QCOMPARE(copy.encoding, TextEncoding::Utf8);
        QCOMPARE(workFileRows(plant.file("QBCUST.TXT")),
                 QStringList{QStringLiteral("CUST\tŁódź Print")});
    }

    void layoutsFollowTheVersionCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("layout");
        // The codes 0 to 3 map to the layouts of the same number.
        for (const char* c : {"0", "1", "2", "3"}) QTest::newRow(c) << c << QString(c).toInt();
        QTest::newRow("another number") << "7" << -1;
        // Any other number maps to layout -1, and a code that is not a number at all falls back to
        // layout 3.
        QTest::newRow("no number") << "x" << 3;
    }
    void layoutsFollowTheVersionCode() {
        QFETCH(QString, code);
        QFETCH(int, layout);
        QCOMPARE(layoutFor(code), layout);
    }

    void cityLinesSplit_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        QTest::newRow("city, state zip") << "Fudge, CA 94555"
                                         << "Fudge|CA|94555";
        // A state written out in full is taken as it stands.
        QTest::newRow("state written out") << "Fairbanks, Alaska 99701"
                                           << "Fairbanks|Alaska|99701";
        // Without a blank after the comma, the part after it fills the state and the zip stays
        // empty.
        QTest::newRow("no blank after comma") << "Ken,CA 94423"
                                              << "Ken|94423|";
        // A zip ending in 000 is dropped, while the state is kept.
        QTest::newRow("zip ending 000") << "Boston, MA 02000"
                                        << "Boston|MA|";
        // A city line without a comma goes whole into the city, trailing blank included.
        QTest::newRow("no comma: kept whole") << "Bayshore CA 94326 "
                                              << "Bayshore CA 94326||";
    }
    void cityLinesSplit() {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        const CityLine c = splitCityLine(line);
        QCOMPARE(QStringList({c.city, c.state, c.zip}).join(u'|'), parts);
    }

    void aWindowsRowFillsEverySlot() {
        const Row r = parseCustomerRow(windowsRow("CUSTOM \"Print\" Shop", "\"Fudge, CA 94555\"",
                                                  "Tax", "Shane B. Hamby:3:SB"),
                                       3);
        // The slots are in slot order. The name keeps its inner quotes, the credit limit loses its
        // quotes, "Y" and "Tax" become "1:Tax", the city line is split into zip, state and city,
        // and Address3 is left empty.
        QCOMPARE(QStringList(r.slot.begin(), r.slot.end()),
                 (QStringList{"CUSTOM \"Print\" Shop", "3,000.00", "1:Tax", "94555", "CA", "Fudge",
                              "", "Unit 4", "12 Wharf Road", "(555) 600-1234 x12", "Zoë Ruiz",
                              "Shane B. Hamby:3:SB", "2% 10 Net 30"}));
        // Layout 2 takes the code's first character; another number reads the common columns.
        QCOMPARE(parseCustomerRow(windowsRow("A", "", "Tax", ""), 2)[Row::Tax],
                 QStringLiteral("T"));
        // Layout -1 still reads the common columns such as the phone, but no sales person and no
        // tax code.
        const Row common = parseCustomerRow(windowsRow("A", "", "Tax", "x"), -1);
        QCOMPARE(common[Row::Phone], QStringLiteral("(555) 600-1234 x12"));
        QVERIFY(common[Row::Salesman].isEmpty() && common[Row::Tax].isEmpty());
    }

    void theLastColumnCountsWithoutATrailingTab() {
        // A Mac row cut after its sales person, the layout's last column.
        const QString line =
            row(26, {{5, "Mac Shop"}, {7, "Ken, CA 94423"}, {19, "Ann"}, {23, "N"}, {26, "AB"}});
        // Layout 0 reads the sales person from column 26, the last column, although the row ends
        // there without a tab.
        const Row r = parseCustomerRow(line, 0);
        QCOMPARE(r[Row::Salesman], QStringLiteral("AB"));
        // The tax column's "N" is stored as "0".
        QCOMPARE(r[Row::Tax], QStringLiteral("0"));
        QCOMPARE(r[Row::City] + r[Row::State] + r[Row::Zip], QStringLiteral("KenCA94423"));
        QVERIFY(r[Row::Address2].isEmpty());
        // A row of ten columns is short of this layout, so Address1 stays empty although column 6
        // is filled.
        QVERIFY(parseCustomerRow(row(10, {{6, "no name"}}), 0)[Row::Address1].isEmpty());
    }

    void phonesAndTaxCodesAsStored() {
        // With false, the parenthesised area code is rewritten with dashes and an extension is
        // kept joined. With true, a phone without a blank is kept as it is and an extension is
        // dropped.
        QCOMPARE(reworkedPhone("(555) 123-4567", false), QStringLiteral("555-123-4567"));
        QCOMPARE(reworkedPhone("(555)123-4567", true), QStringLiteral("(555)123-4567"));
        QCOMPARE(reworkedPhone("(555) 123-4567 x12", false), QStringLiteral("555-123-4567x12"));
        QCOMPARE(reworkedPhone("(555) 123-4567 x12", true), QStringLiteral("555-123-4567"));
        // The code is the part after the colon, or the part before it when nothing follows.
        QCOMPARE(taxCodeOf("1:Tax"), QStringLiteral("Tax"));
        QCOMPARE(taxCodeOf("1:"), QStringLiteral("1"));
        // An empty text or a "1:" prefix counts as taxable, while "0:" and "N" do not.
        QVERIFY(isTaxable("") && isTaxable("1:Tax") && !isTaxable("0:Tax") && !isTaxable("N"));
    }

    void newAccountsAreNumberedAfterTheHighest_data() {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("next");
        // Account numbers start at 000100 at the least and are padded to six digits. Numbers made
        // of letters are ignored.
        QTest::newRow("below 100") << QStringList{"000099", "ABCDEF"} << "000100";
        QTest::newRow("highest plus one") << QStringList{"000123", "000040"} << "000124";
        QTest::newRow("letters only") << QStringList{"HARBORVI"} << "000100";
        // A seven-digit highest number is not cut: 1234567 is followed by 1234568.
        QTest::newRow("never cut") << QStringList{"1234567"} << "1234568";
    }
    void newAccountsAreNumberedAfterTheHighest() {
        QFETCH(QStringList, numbers);
        QFETCH(QString, next);
        TestPlant plant;
        for (const QString& n : numbers)
            plant.exec("INSERT INTO CLIENT (ClientID) VALUES (?)", {n});
        Database db = Database::open(plant.databaseFile());
        Row r = parseCustomerRow(windowsRow("New Client", "", "Tax", ""), 3);
        const MergeOutcome out = mergeCustomer(db, r);
        QCOMPARE(out.kind, MergeOutcome::Added);
        QCOMPARE(out.acctNo, next);
    }

    // A new account's number is none that a job or an archived job carries either, however
    // its blanks are written there; a number that merely begins or ends like it is no hindrance,
    // nor are numbers of another length, also where the numbers grow a digit.
    void newAccountsSkipNumbersCarriedByJobs_data() {
        QTest::addColumn<bool>("archived");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QStringList>("carried");
        QTest::addColumn<QStringList>("numbered");
        const QStringList next{"000125", "000127", "000128"};
        // The highest number is 000123, and jobs carry " 000124 " and 000126. So new accounts get
        // 000125, 000127 and 000128: blanks around a job's number do not keep it from matching.
        QTest::newRow("job") << false << "000123" << QStringList{" 000124 ", "000126"} << next;
        QTest::newRow("archived job")
            << true << "000123" << QStringList{" 000124 ", "000126"} << next;
        // Numbers that only start or end like a candidate, or differ in length, do not block it,
        // so 000125 is still used.
        QTest::newRow("alike, not the same")
            << false << "000124" << QStringList{"000125X", "00012", "0001250", "000126 "}
            << QStringList{"000125", "000127", "000128"};
        // From 999998 the numbers go to 999999, then skip the carried 1000000 and " 1000002" to
        // give 1000001 and 1000003. "999999A" does not count as 999999.
        QTest::newRow("growing a digit")
            << true << "999998" << QStringList{"1000000", " 1000002", "999999A"}
            << QStringList{"999999", "1000001", "1000003"};
    }
    void newAccountsSkipNumbersCarriedByJobs() {
        QFETCH(bool, archived);
        QFETCH(QString, highest);
        QFETCH(QStringList, carried);
        QFETCH(QStringList, numbered);
        TestPlant plant;
        plant.exec("INSERT INTO CLIENT (ClientID) VALUES (?)", {highest});
        if (archived) {
            Database db = Database::open(plant.databaseFile());
            // The archive table must exist before archived jobs can be inserted into it.
            QVERIFY(archive::CreateJobArchive(db));
        }
        for (int i = 0; i < carried.size(); ++i)
            plant.exec(archived ? "INSERT INTO JOBARCH (JOB, AcctNo) VALUES (?, ?)"
                                : "INSERT INTO JOBLOG (Job, AcctNo) VALUES (?, ?)",
                       {QStringLiteral("0001234%1").arg(i), carried[i]});
        QStringList rows;
        for (int i = 0; i < numbered.size(); ++i)
            rows << windowsRow(QStringLiteral("New Client %1").arg(i), "", "Tax", "");
        CustomerImport import(plant.databaseFile(), rows, 3);
        // A budget of 60000 ms lets all rows run in one batch.
        QVERIFY(import.runBatch(60000).written);  // one batch
        QVERIFY(import.finished());
        QCOMPARE(plant.column("SELECT ClientID FROM CLIENT WHERE Name LIKE 'New Client %' "
                              "ORDER BY rowid"),
                 numbered);
    }

    // A sales person added with a customer that was taken back is added again with the next
    // customer of the same batch that names it.
    void aSalesPersonTakenBackIsAddedAgain() {
        TestPlant plant;
        // The trigger fires after the contact row is inserted, so the customer's earlier rows, its
        // sales person among them, are already written when it aborts.
        plant.exec(
            "CREATE TRIGGER refuse AFTER INSERT ON CONTACTS WHEN NEW.Name = 'Refused' BEGIN "
            "SELECT RAISE(ABORT, 'no such contact'); END");
        Row refused = parseCustomerRow(windowsRow("First", "", "Tax", "North:Rep:NW"), 3);
        refused[Row::ContactName] = QStringLiteral("Refused");
        Database db = Database::open(plant.databaseFile());
        // Both merges run inside one transaction that is committed at the end, as rows in a batch
        // do.
        Transaction batch(db);
        CustomerMerge merge;
        merge.startTransaction();
        QCOMPARE(merge.merge(db, refused).kind, MergeOutcome::Failed);
        Row next = parseCustomerRow(windowsRow("Second", "", "Tax", "North:Rep:NW"), 3);
        QCOMPARE(merge.merge(db, next).kind, MergeOutcome::Added);
        QVERIFY(batch.commit());
        // "North:Rep:NW" gives the id NW and the name North. Exactly one row is left, added again
        // for Second after First's row was taken back.
        QCOMPARE(one(plant, "SELECT SLSID||SLSNAME FROM SALESMEN"), QStringLiteral("NWNorth"));
    }

    void aCustomerIsMergedOnceAndUpdatedAfter() {
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        Row r = parseCustomerRow(windowsRow("Zoë's \"Café\"", "", "Tax", "North:Rep:NW"), 3);
        MergeOutcome out = mergeCustomer(db, r);
        QCOMPARE(out.kind, MergeOutcome::Added);
        // The first account in an empty database is 000100. The row's phone is rewritten in place.
        QCOMPARE(out.acctNo, QStringLiteral("000100"));
        QCOMPARE(r[Row::Phone], QStringLiteral("555-600-1234x12"));
        QCOMPARE(one(plant,
                     "SELECT c.ClientID||'|'||c.Name||'|'||c.Phone||'|'||c.Tax||'|'||"
                     "coalesce(c.TAXCODE,'-')||'|'||c.CreditLimit||'|'||c.PastDue1||'|'||"
                     "u.AcctTypeID||'|'||u.TermID||'|'||coalesce(u.SalesManID,'-') "
                     "FROM CLIENT c JOIN CUSTOMERS u ON u.AcctNo = c.ClientID"),
                 QStringLiteral("000100|Zoë's \"Café\"|555-600-1234x|-1|-|3000.0|0.0|COD|1|-"));
        // The sales person comes from the first and third parts of the rep field.
        QCOMPARE(one(plant, "SELECT SLSID||SLSNAME FROM SALESMEN"), QStringLiteral("NWNorth"));
        // The same row again: matched by name, nothing added twice; the code part is taken.
        r = parseCustomerRow(windowsRow("Zoë's \"Café\"", "", "Tax", "Northern:Rep:NW"), 3);
        out = mergeCustomer(db, r);
        // Matched by name, the row updates the customer without notes, and the sales person NW
        // takes the new name "Northern".
        QCOMPARE(out.kind, MergeOutcome::Updated);
        QCOMPARE(out.notes, QStringList());
        for (const char* table :
             {"CLIENT", "CUSTOMERS", "ADDRESSES", "CONTACTS", "TERMS", "SALESMEN"})
            QCOMPARE(plant.rowCount(table), 1);
        QCOMPARE(one(plant,
                     "SELECT c.TAXCODE||'|'||u.TAXCODEID||'|'||u.SalesManID||'|'||"
                     "c.Phone||'|'||s.SLSNAME FROM CLIENT c, CUSTOMERS u, SALESMEN s"),
                 QStringLiteral("Ta|Tax|NW|555-600-1234|Northern"));
    }

    void namesCutAt25AreMadeWholeAndOthersMatchExactly() {
        TestPlant plant;
        const QString name = QStringLiteral("Riverside Community Hospital Foundation");
        plant.exec("INSERT INTO CLIENT (ClientID, Name) VALUES ('000300', ?), ('000301', ?)",
                   {" " + name.left(25) + " ", "RIVERSIDE"});
        Database db = Database::open(plant.databaseFile());
        Row r;
        r[Row::Name] = name;
        const MergeOutcome out = mergeCustomer(db, r);
        QCOMPARE(out.acctNo, QStringLiteral("000300"));
        // The client had no account, address or contact rows: each is added, and said so.
        QCOMPARE(out.notes.size(), 3);
        // Three notes, one each for the account, address and contact rows added.
        QCOMPARE(out.notes.first(), QStringLiteral("Record Not Found... Creating New Record"));
        QCOMPARE(one(plant, "SELECT Name FROM CLIENT WHERE ClientID = '000300'"), name);
        Row other;
        other[Row::Name] = QStringLiteral("Riverside");
        // "Riverside" does not match "RIVERSIDE" because case counts, so a new account follows the
        // highest number, 000301.
        QCOMPARE(mergeCustomer(db, other).acctNo, QStringLiteral("000302"));
    }

    // The client matched is the first, in table order, of those holding the name exactly or cut
    // at 25 characters (blanks around it not counting); every cut one is made whole, and a name
    // in other letters is neither matched nor changed.
    void cutNamesAreMatchedAmongExactOnes_data() {
        const QString name = QStringLiteral("Harbourview Print and Mail Centre");
        const QString cut = name.left(25);
        QTest::addColumn<QStringList>("names");  // of clients 000300, 000301, ...
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("cut, then whole")
            << QStringList{cut + "  ", name} << "000300" << QStringList{name, name};
        QTest::newRow("whole, then cut")
            << QStringList{name, " " + cut} << "000300" << QStringList{name, name};
        // Names in other letters match nothing and stay as they are, and a new client 000302 is
        // added.
        QTest::newRow("other letters") << QStringList{name.toUpper(), cut.toLower()} << "000302"
                                       << QStringList{name.toUpper(), cut.toLower(), name};
    }
    void cutNamesAreMatchedAmongExactOnes() {
        QFETCH(QStringList, names);
        QFETCH(QString, account);
        QFETCH(QStringList, after);
        TestPlant plant;
        for (int i = 0; i < names.size(); ++i)
            plant.exec("INSERT INTO CLIENT (ClientID, Name) VALUES (?, ?)",
                       {QStringLiteral("%1").arg(300 + i, 6, 10, QChar(u'0')), names[i]});
        Database db = Database::open(plant.databaseFile());
        Row r;
        r[Row::Name] = QStringLiteral("Harbourview Print and Mail Centre");
        QCOMPARE(mergeCustomer(db, r).acctNo, account);
        QCOMPARE(plant.column("SELECT Name FROM CLIENT ORDER BY rowid"), after);
    }

    void aRefusedRowLeavesTheCustomerUnmerged() {
        TestPlant plant;
        plant.exec(
            "CREATE TRIGGER refuse AFTER INSERT ON CONTACTS BEGIN "
            "SELECT RAISE(ABORT, 'no more contacts'); END");
        Database db = Database::open(plant.databaseFile());
        Row r = parseCustomerRow(windowsRow("Half Way", "Ken, CA 94423", "", "AB"), 3);
        const MergeOutcome out = mergeCustomer(db, r);
        QCOMPARE(out.kind, MergeOutcome::Failed);
        QVERIFY(out.error.text.contains("no more contacts"));
        // No table keeps any row: the customer's partial writes were all taken back.
        for (const char* table :
             {"CLIENT", "CUSTOMERS", "ADDRESSES", "CONTACTS", "TERMS", "SALESMEN"})
            QCOMPARE(plant.rowCount(table), 0);
    }

    void emptyPartsAreStoredAsEmptyTexts() {
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        const QString types =
            "SELECT typeof(c.Addr1)||typeof(c.Addr2)||typeof(c.Addr3)||typeof(c.City)||"
            "typeof(c.State)||typeof(c.Zip)||typeof(c.Contact)||typeof(a.STREET1)||"
            "typeof(a.STREET2)||typeof(a.CITY)||typeof(a.STATE)||typeof(a.ZIP)||typeof(n.Name) "
            "FROM CLIENT c JOIN CUSTOMERS u ON u.AcctNo = c.ClientID "
            "JOIN ADDRESSES a ON a.CustomerID = u.CustomerID "
            "JOIN CONTACTS n ON n.CustomerID = u.CustomerID";
        // Thirteen columns, each expected as text and none as NULL.
        const QString allText = QString("text").repeated(13);
        // New, then the same customer again: the update path writes the same parts.
        for (const auto kind : {MergeOutcome::Added, MergeOutcome::Updated}) {
            // Column 8 has no comma, so the city line goes whole into City and the other address
            // parts are empty.
            Row r = parseCustomerRow(row(28, {{5, "Bare Name"}, {8, "No comma here"}}), 3);
            QCOMPARE(mergeCustomer(db, r).kind, kind);
            QCOMPARE(one(plant, types), allText);
        }
    }

    void termsMatchFoldedAsTheProgramsOtherTexts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("imported");
        // Terms match regardless of case, accented letters included, so no second TERMS row is
        // made.
        QTest::newRow("ASCII") << "2% 10 net 30"
                               << "2% 10 NET 30";
        QTest::newRow("accented") << "Net 30 días"
                                  << "NET 30 DÍAS";
        QTest::newRow("umlaut") << "Zahlbar bei Übergabe"
                                << "zahlbar bei übergabe";
    }
    void termsMatchFoldedAsTheProgramsOtherTexts() {
        QFETCH(QString, stored);
        QFETCH(QString, imported);
        TestPlant plant;
        plant.exec("INSERT INTO TERMS (TermName, Description) VALUES (?, ?)", {stored, stored});
        Database db = Database::open(plant.databaseFile());
        Row r;
        r[Row::Name] = QStringLiteral("Terms Shop");
        r[Row::Terms] = imported;
        QCOMPARE(mergeCustomer(db, r).kind, MergeOutcome::Added);
        QCOMPARE(plant.rowCount("TERMS"), 1);
        // The customer points to the stored term, spelt as it was stored.
        QCOMPARE(one(plant, "SELECT t.TermName FROM CUSTOMERS u JOIN TERMS t USING (TermID)"),
                 stored);
    }

    // New customers are written in groups; a name found again, a name cut at 25 characters and
    // an existing client among them find the customers before them written, and every table
    // ends as when each customer was merged in a batch of its own.
    void groupedCustomersAreStoredAsOneAtATime() {
        const QString cutName = QStringLiteral("Harbourview Print and Mai");  // 25 characters
        QStringList rows;
        for (int i = 0; i < 100; ++i) {
            QString name = QStringLiteral("Customer %1").arg(i);
            if (i == 10) name = QStringLiteral("Customer 3");  // the first group still waits
            // Both in the group waiting after rows 11 to 42 and 43 to 74 were written.
            if (i == 76) name = cutName;
            if (i == 80) name = cutName + QStringLiteral("l Centre");
            if (i == 85) name = QStringLiteral("Old One");
            // Each customer has its own address, phone and buyer. The terms take three names by i
            // modulo 3, and every row has the same sales person.
            rows << row(28, {{5, name},
                             {6, QStringLiteral("%1 Wharf Road").arg(i)},
                             {8, "Ken, CA 94423"},
                             {15, QStringLiteral("555-600-%1").arg(i, 4, 10, QChar(u'0'))},
                             {20, QStringLiteral("Buyer %1").arg(i)},
                             {23, QStringLiteral("Terms %1").arg(i % 3)},
                             {28, "North:Rep:NW"}});
        }
        const auto tables = [&](int batchMs) {
            // Every call uses a fresh plant, so the two runs start from the same data.
            TestPlant plant;
            // Old One already exists as 000100, so row 85 updates it.
            plant.exec("INSERT INTO CLIENT (ClientID, Name) VALUES ('000100', 'Old One')");
            CustomerImport run(plant.databaseFile(), rows, 3);
            while (!run.finished()) {
                const BatchResult batch = run.runBatch(batchMs);
                if (!batch.written || !batch.failed.isEmpty()) return QStringList{"refused"};
            }
            QStringList all{QString::number(run.added()), QString::number(run.updated())};
            for (const char* sql :
                 {"SELECT rowid, * FROM CLIENT", "SELECT * FROM CUSTOMERS",
                  "SELECT * FROM ADDRESSES", "SELECT * FROM CONTACTS", "SELECT * FROM TERMS"}) {
                Database db = Database::open(plant.databaseFile());
                auto q = db.select(QString::fromLatin1(sql) + QStringLiteral(" ORDER BY 1"));
                while (q && q->next()) {
                    QStringList values;
                    for (int c = 0; c < q->record().count(); ++c)
                        values << q->value(c).toString() + u'/' + q->value(c).typeName();
                    all << values.join(u'|');
                }
            }
            return all;
        };
        const QStringList oneAtATime = tables(0);
        // Of the 100 rows, three are updates: the repeated Customer 3, the full name matching the
        // cut one, and Old One. That leaves 97 added.
        QCOMPARE(oneAtATime.mid(0, 2), (QStringList{"97", "3"}));
        // One batch for the whole file must leave every table exactly as one row per batch did.
        QCOMPARE(tables(60000), oneAtATime);  // the whole file in one batch
    }

    void batchesNumberOnAndListFailedCustomersApart() {
        TestPlant plant;
        plant.exec("INSERT INTO CLIENT (ClientID, Name) VALUES ('000120', 'Old One')");
        plant.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON CLIENT WHEN NEW.Name = 'Refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QStringList rows;
        const std::pair<const char*, const char*> customers[] = {
            {"First", "Net 15"}, {"Refused", "Net 99"}, {"Second", "Net 99"}, {"Third", "Net 15"}};
        // Refused and Second name the same terms, Net 99.
        for (const auto& [name, terms] : customers) rows << row(28, {{5, name}, {23, terms}});
        CustomerImport run(plant.databaseFile(), rows, 3);
        QStringList imported;
        QList<FailedCustomer> failed;
        for (int batch = 0; !run.finished(); ++batch) {
            // Another station takes an account number between two batches.
            if (batch == 2) plant.exec("INSERT INTO CUSTOMERS (AcctNo) VALUES ('000123')");
            // A budget of 0 ms gives one row per batch, so the insert above lands between two
            // rows.
            const BatchResult result = run.runBatch(0);  // one row a batch
            QVERIFY(result.written);
            imported += result.imported;
            failed += result.failed;
        }
        QCOMPARE(imported, (QStringList{"First", "Second", "Third"}));
        QCOMPARE(run.added(), 3);
        QCOMPARE(run.updated(), 0);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0].name, QStringLiteral("Refused"));
        // The reason uses the window's error wording and not the trigger's text.
        QVERIFY2(failed[0].reason.contains("Error Number equals19"), qPrintable(failed[0].reason));
        QVERIFY(!failed[0].reason.contains("refused"));  // the window's words, not the engine's
        // The refused row took no number, so Second gets 000122. Third skips 000123, taken in the
        // meantime, and gets 000124.
        QCOMPARE(plant.column("SELECT Name||' '||ClientID FROM CLIENT ORDER BY rowid"),
                 (QStringList{"Old One 000120", "First 000121", "Second 000122", "Third 000124"}));
        // The terms the refused customer added went with it, and came again with the next.
        QCOMPARE(plant.column("SELECT TermName FROM TERMS ORDER BY TermName"),
                 (QStringList{"Net 15", "Net 99"}));
        QCOMPARE(plant.column("SELECT count(*) FROM CUSTOMERS WHERE TermID NOT IN "
                              "(SELECT TermID FROM TERMS)"),
                 QStringList{"0"});
    }

    // A credit limit that is no number from 0 to the highest a customer keeps is not stored:
    // a new customer gets 0 as for an export without one, a customer on file keeps its own,
    // and the batch names each such customer with its line and the text the file gave.
    void anUnsoundCreditLimitIsReportedNotStored() {
        TestPlant plant;
        const auto customer = [](const char* name, const char* limit) {
            // Column 26 holds the credit limit.
            return row(28, {{5, name}, {26, limit}});
        };
        CustomerImport first(plant.databaseFile(), {customer("Kept On File", "5,000.00")}, 3);
        // Kept On File gets 5,000.00, which is stored as 5000.0.
        QVERIFY(first.runBatch().limitsLeft.isEmpty());
        const QStringList rows = {
            customer("Infinite", "infinity"),          customer("Owing", "-500"),
            customer("Huge", "100000000000000000000"), customer("Exponent", "1e20"),
            customer("Kept On File", "-500"),          customer("Sound", "2,500.50")};
        // The last argument gives each row its line in the export, 11 to 16, which the batch uses
        // when naming customers.
        CustomerImport run(plant.databaseFile(), rows, 3, {11, 12, 13, 14, 15, 16});
        QList<FailedCustomer> left;
        while (!run.finished()) {
            const BatchResult batch = run.runBatch();
            QVERIFY(batch.written && batch.failed.isEmpty());
            left += batch.limitsLeft;
        }
        QCOMPARE(run.added() + run.updated(), 6);
        QStringList named;
        for (const FailedCustomer& f : left)
            named << QStringLiteral("%1 %2: %3").arg(f.line).arg(f.name, f.reason);
        const auto reason = [](const char* limit) {
            return QStringLiteral(
                       "its credit limit \"%1\" is not a number from 0 to 99999999 "
                       "and was not stored")
                .arg(limit);
        };
        // Infinity, a negative number, a huge number and an exponent form are all out of range.
        // Sound's "2,500.50" is the only limit accepted.
        QCOMPARE(
            named,
            (QStringList{"11 Infinite: " + reason("infinity"), "12 Owing: " + reason("-500"),
                         "13 Huge: " + reason("100000000000000000000"),
                         "14 Exponent: " + reason("1e20"), "15 Kept On File: " + reason("-500")}));
        // New customers with a refused limit get 0.0 in both tables, Kept On File keeps 5000.0,
        // and Sound gets 2500.5.
        QCOMPARE(plant.column("SELECT c.Name||' '||c.CreditLimit||' '||u.CreditLimit FROM CLIENT c "
                              "JOIN CUSTOMERS u ON u.AcctNo = c.ClientID ORDER BY c.rowid"),
                 (QStringList{"Kept On File 5000.0 5000.0", "Infinite 0.0 0.0", "Owing 0.0 0.0",
                              "Huge 0.0 0.0", "Exponent 0.0 0.0", "Sound 2500.5 2500.5"}));
    }

    // A customer refused midway through its rows, anywhere in a batch of several or in a group
    // written together, leaves none of its rows; the others of the batch stay, numbered as if it
    // had never been in the file.
    void aRefusedCustomerInABatchLeavesNoneOfItsRows_data() {
        QTest::addColumn<int>("customers");
        QTest::addColumn<int>("refusedAt");
        QTest::newRow("first") << 5 << 0;
        // The refused customer is placed first, in the middle and last of a batch of five.
        QTest::newRow("in the middle") << 5 << 2;
        QTest::newRow("last") << 5 << 4;
        // With 40 customers the batch writes new customers in groups, and index 31 is the case the
        // data row names the last of a group.
        QTest::newRow("in a group") << 40 << 20;
        QTest::newRow("last of a group") << 40 << 31;
    }
    void aRefusedCustomerInABatchLeavesNoneOfItsRows() {
        QFETCH(int, customers);
        QFETCH(int, refusedAt);
        TestPlant plant;
        plant.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON CONTACTS WHEN NEW.Name = 'Refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QStringList rows, expected;
        for (int i = 0; i < customers; ++i) {
            const QString name = QStringLiteral("Customer %1").arg(i);
            rows << row(28, {{5, name},
                             {20, i == refusedAt ? "Refused" : "Buyer"},
                             {23, QStringLiteral("Terms %1").arg(i)},
                             {28, "North:Rep:NW"}});
            // The expected account numbers count only the customers kept, so they run on from
            // 000100 with no gap where the refused one was.
            if (i != refusedAt)
                expected << name + QStringLiteral(" %1").arg(100 + expected.size(), 6, 10,
                                                             QChar(u'0'));
        }
        CustomerImport run(plant.databaseFile(), rows, 3);
        const BatchResult batch = run.runBatch(60000);  // the whole file in one batch
        QVERIFY(run.finished());
        QVERIFY(batch.written);
        QCOMPARE(batch.imported.size(), customers - 1);
        QCOMPARE(batch.failed.size(), 1);
        QCOMPARE(batch.failed[0].name, QStringLiteral("Customer %1").arg(refusedAt));
        QCOMPARE(run.added(), customers - 1);
        QCOMPARE(plant.column("SELECT Name||' '||ClientID FROM CLIENT ORDER BY rowid"), expected);
        // Each customer's rows hold its own values.
        QCOMPARE(plant.column("SELECT count(*) FROM CLIENT c JOIN CUSTOMERS u ON "
                              "u.AcctNo = c.ClientID AND u.AcctName = c.Name JOIN ADDRESSES a "
                              "USING (CustomerID) JOIN CONTACTS n USING (CustomerID)"),
                 QStringList{QString::number(customers - 1)});
        for (const char* table : {"CUSTOMERS", "ADDRESSES", "CONTACTS"})
            QCOMPARE(plant.rowCount(table), customers - 1);
        // The refused customer's terms went with it.
        QCOMPARE(plant.rowCount("TERMS"), customers - 1);
        QCOMPARE(one(plant, "SELECT SLSID||SLSNAME FROM SALESMEN"), QStringLiteral("NWNorth"));
    }

    void startCopiesTheCustomerRowsWholeAndNeverCreatesTheExport() {
        TestPlant plant;
        const QString work = plant.file("QBCUST.TXT");
        CopyResult copy = copyCustomerRows(plant.file("Missing.iif"), work);
        QVERIFY(!copy.ok);
        // A missing export is refused and is not created, and no work file appears.
        QVERIFY(!QFile::exists(plant.file("Missing.iif")) && !QFile::exists(work));
        plant.write("Cust.iif", "!CUST\tNAME\nCUST\tA\t\t\tCaf\xe9\nCUSTNAMEDICT\t1\nCUST\tB");
        copy = copyCustomerRows(plant.file("Cust.iif"), work);
        QVERIFY(copy.ok);
        QCOMPARE(copy.rows, (QStringList{"CUST\tA\t\t\tCafé", "CUST\tB"}));
        // The work file holds the kept rows in the export's own bytes, each ended by CR LF, while
        // copy.rows holds them decoded.
        QCOMPARE(plant.read("QBCUST.TXT"), QByteArray("CUST\tA\t\t\tCaf\xe9\r\nCUST\tB\r\n"));
        QVERIFY(startRefusal("Cust*.iif").startsWith("File Must Have IIF"));
        QVERIFY(startRefusal("*.iif").startsWith("You Must Select"));
        QVERIFY(startRefusal("/x/Customers.IIF").isEmpty());
        // An upper-case extension is accepted, but a blank before the dot is not.
        QVERIFY(choiceAccepted("/x/a.IIF") && !choiceAccepted("/x/a .iif"));
    }

    // A disk run full: the import's files keep what they held, and the import is told.
    void theImportsFilesAreWrittenWholeOrNotAtAll_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("version") << QString(kVersionFile);
        QTest::newRow("folder check") << QString(kFolderCheckFile);
        QTest::newRow("work file") << QString(kWorkFile);
    }
    void theImportsFilesAreWrittenWholeOrNotAtAll() {
        QFETCH(QString, file);
        TestPlant plant;
        plant.write("Cust.iif", "!CUST\tNAME\nCUST\tA long customer name\nCUST\tAnother one\n");
        const QByteArray before = "2\r\n";
        plant.write(file, before);
        bool written = true;
        QString message;
        {
            // The size limit is only as large as the old content, three bytes, so any longer write
            // fails. The scope lifts the limit before the checks below.
            FileSizeLimit full(rlim_t(before.size()));
            if (file == kWorkFile) {
                const CopyResult copy = copyCustomerRows(plant.file("Cust.iif"), plant.file(file));
                written = copy.ok;
                message = copy.message;
            } else {
                written = writeValues(plant.file(file), {"/srv/imports", "/srv/imports"});
            }
        }
        QVERIFY(!written);
        // The old content is still there, so the failed write did not cut the file short.
        QCOMPARE(plant.read(file), before);
        if (file == kWorkFile) QVERIFY2(message.contains("cannot be written"), qPrintable(message));
    }

    void theRealExportsArriveWholeAndOnce_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("layout");
        QTest::newRow("Windows 2024") << "windows-2024-customers.iif" << 3;
        QTest::newRow("Mac 2019") << "mac-2019-all-lists.iif" << 0;
    }
    void theRealExportsArriveWholeAndOnce() {
        QFETCH(QString, file);
        QFETCH(int, layout);
        const QString path = QDir(exportsFolder()).filePath(file);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        TestPlant plant;
        // Its time is measured by bench_import: a wall-clock bound here fails on a busy machine.
        QCOMPARE(importFile(plant, path, layout), 65);
        // Job rows carry their parent's name line, so they update that customer.
        const int customers = plant.rowCount("CLIENT");
        // The 65 rows land on 46 clients.
        QCOMPARE(customers, 46);
        // A second import merges the same 65 rows as updates only, so no table grows and no client
        // number repeats.
        QCOMPARE(importFile(plant, path, layout), 65);
        for (const char* table : {"CLIENT", "CUSTOMERS", "ADDRESSES", "CONTACTS"})
            QCOMPARE(plant.rowCount(table), customers);
        QCOMPARE(one(plant,
                     "SELECT Addr1||'|'||City||'|'||State||'|'||Zip||'|'||Phone||'|'||"
                     "Contact FROM CLIENT WHERE Name = 'Coli''s Nopob Shop'"),
                 QStringLiteral("Coli Sokavog|Luviv|CA|61888|2328888241|Coli Sokavog"));
        QCOMPARE(one(plant, "SELECT count(DISTINCT ClientID) FROM CLIENT"),
                 QString::number(customers));
        if (layout == 3) {
            QCOMPARE(one(plant, "SELECT count(*) FROM TERMS WHERE TermName = 'Net 30'"),
                     QStringLiteral("1"));
            // In the Windows layout, "3,000.00" is stored as 3000.0 and the Net 30 terms are
            // shared, held by a single TERMS row.
            QCOMPARE(one(plant,
                         "SELECT u.CreditLimit||'|'||t.TermName FROM CUSTOMERS u JOIN "
                         "TERMS t ON t.TermID = u.TermID WHERE u.AcctName = "
                         "'Fomafanera Binal'"),
                     QStringLiteral("3000.0|Net 30"));
        }
    }
};

QTEST_MAIN(TestIifImport)
#include "test_iif_import.moc"
