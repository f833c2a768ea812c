#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "common/database.h"
#include "common/text_rules.h"
#include "import/customer_merge.h"
#include "import/iif_rows.h"
#include "import/import_files.h"
#include "test_plant.h"

using namespace qbimport;
using Row = ParsedCustomerRow;

namespace {

// A customer row of `count` columns with the given ones filled (column 1 is "CUST").
QString row(int count, const QMap<int, QString>& columns) {
    QStringList fields(count);
    fields[0] = QStringLiteral("CUST");
    for (auto it = columns.begin(); it != columns.end(); ++it) fields[it.key() - 1] = it.value();
    return fields.join(u'\t');
}

QString windowsRow(const QString& name, const QString& cityLine, const QString& taxCode,
                   const QString& rep) {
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
    return QStringLiteral(JT_IIF_EXPORTS);
}

// Imports every customer row of an export as STRIP does; the number of rows merged.
int importFile(Database& db, const QString& path, int layout) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    int merged = 0;
    Transaction batch(db);
    for (const QByteArray& line : customerRows(file.readAll())) {
        Row parsed = parseCustomerRow(text::fromWindows1252(line), layout);
        const MergeOutcome outcome = mergeCustomer(db, parsed);
        if (outcome.kind == MergeOutcome::Failed) return -1;
        if (outcome.kind != MergeOutcome::NoName) ++merged;
    }
    return batch.commit() ? merged : -1;
}

QString one(const TestPlant& plant, const QString& sql, const QVariantList& values = {}) {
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
        QCOMPARE(customerRows(file),
                 (QList<QByteArray>{"CUST\tCUSTOM PRINTING", "CUST\tLast without line end"}));
    }

    void layoutsFollowTheVersionCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("layout");
        for (const char* c : {"0", "1", "2", "3"}) QTest::newRow(c) << c << QString(c).toInt();
        QTest::newRow("another number") << "7" << -1;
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
        QTest::newRow("state written out") << "Fairbanks, Alaska 99701"
                                           << "Fairbanks|Alaska|99701";
        QTest::newRow("no blank after comma") << "Ken,CA 94423"
                                              << "Ken|94423|";
        QTest::newRow("zip ending 000") << "Boston, MA 02000"
                                        << "Boston|MA|";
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
        QCOMPARE(QStringList(r.slot.begin(), r.slot.end()),
                 (QStringList{"CUSTOM \"Print\" Shop", "3,000.00", "1:Tax", "94555", "CA", "Fudge",
                              "", "Unit 4", "12 Wharf Road", "(555) 600-1234 x12", "Zoë Ruiz",
                              "Shane B. Hamby:3:SB", "2% 10 Net 30"}));
        // Layout 2 takes the code's first character; another number reads the common columns.
        QCOMPARE(parseCustomerRow(windowsRow("A", "", "Tax", ""), 2)[Row::Tax],
                 QStringLiteral("T"));
        const Row common = parseCustomerRow(windowsRow("A", "", "Tax", "x"), -1);
        QCOMPARE(common[Row::Phone], QStringLiteral("(555) 600-1234 x12"));
        QVERIFY(common[Row::Salesman].isEmpty() && common[Row::Tax].isEmpty());
    }

    void theLastColumnCountsWithoutATrailingTab() {
        // A Mac row cut after its sales person, the layout's last column.
        const QString line =
            row(26, {{5, "Mac Shop"}, {7, "Ken, CA 94423"}, {19, "Ann"}, {23, "N"}, {26, "AB"}});
        const Row r = parseCustomerRow(line, 0);
        QCOMPARE(r[Row::Salesman], QStringLiteral("AB"));
        QCOMPARE(r[Row::Tax], QStringLiteral("0"));
        QCOMPARE(r[Row::City] + r[Row::State] + r[Row::Zip], QStringLiteral("KenCA94423"));
        QVERIFY(r[Row::Address2].isEmpty());
        QVERIFY(parseCustomerRow(row(10, {{6, "no name"}}), 0)[Row::Address1].isEmpty());
    }

    void phonesAndTaxCodesAsStored() {
        QCOMPARE(reworkedPhone("(555) 123-4567", false), QStringLiteral("555-123-4567"));
        QCOMPARE(reworkedPhone("(555)123-4567", true), QStringLiteral("(555)123-4567"));
        QCOMPARE(reworkedPhone("(555) 123-4567 x12", false), QStringLiteral("555-123-4567x12"));
        QCOMPARE(reworkedPhone("(555) 123-4567 x12", true), QStringLiteral("555-123-4567"));
        QCOMPARE(taxCodeOf("1:Tax"), QStringLiteral("Tax"));
        QCOMPARE(taxCodeOf("1:"), QStringLiteral("1"));
        QVERIFY(isTaxable("") && isTaxable("1:Tax") && !isTaxable("0:Tax") && !isTaxable("N"));
    }

    void newAccountsAreNumberedAfterTheHighest_data() {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("next");
        QTest::newRow("below 100") << QStringList{"000099", "ABCDEF"} << "000100";
        QTest::newRow("highest plus one") << QStringList{"000123", "000040"} << "000124";
        QTest::newRow("letters only") << QStringList{"HARBORVI"} << "000100";
        QTest::newRow("never cut") << QStringList{"1234567"} << "1234568";
    }
    void newAccountsAreNumberedAfterTheHighest() {
        QFETCH(QStringList, numbers);
        QFETCH(QString, next);
        TestPlant plant;
        for (const QString& n : numbers)
            plant.exec("INSERT INTO CLIENT (ClientID) VALUES (?)", {n});
        Database db = Database::open(plant.databaseFile());
        QCOMPARE(nextAccountNumber(db), next);
    }

    void aCustomerIsMergedOnceAndUpdatedAfter() {
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        Row r = parseCustomerRow(windowsRow("Zoë's \"Café\"", "", "Tax", "North:Rep:NW"), 3);
        MergeOutcome out = mergeCustomer(db, r);
        QCOMPARE(out.kind, MergeOutcome::Added);
        QCOMPARE(out.acctNo, QStringLiteral("000100"));
        QCOMPARE(r[Row::Phone], QStringLiteral("555-600-1234x12"));
        QCOMPARE(one(plant,
                     "SELECT c.ClientID||'|'||c.Name||'|'||c.Phone||'|'||c.Tax||'|'||"
                     "coalesce(c.TAXCODE,'-')||'|'||c.CreditLimit||'|'||c.PastDue1||'|'||"
                     "u.AcctTypeID||'|'||u.TermID||'|'||coalesce(u.SalesManID,'-') "
                     "FROM CLIENT c JOIN CUSTOMERS u ON u.AcctNo = c.ClientID"),
                 QStringLiteral("000100|Zoë's \"Café\"|555-600-1234x|-1|-|3000.0|0.0|COD|1|-"));
        QCOMPARE(one(plant, "SELECT SLSID||SLSNAME FROM SALESMEN"), QStringLiteral("NWNorth"));
        // The same row again: matched by name, nothing added twice; the code part is taken.
        r = parseCustomerRow(windowsRow("Zoë's \"Café\"", "", "Tax", "Northern:Rep:NW"), 3);
        out = mergeCustomer(db, r);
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
        QCOMPARE(out.notes.first(), QStringLiteral("Record Not Found... Creating New Record"));
        QCOMPARE(one(plant, "SELECT Name FROM CLIENT WHERE ClientID = '000300'"), name);
        Row other;
        other[Row::Name] = QStringLiteral("Riverside");
        QCOMPARE(mergeCustomer(db, other).acctNo, QStringLiteral("000302"));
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
        for (const char* table :
             {"CLIENT", "CUSTOMERS", "ADDRESSES", "CONTACTS", "TERMS", "SALESMEN"})
            QCOMPARE(plant.rowCount(table), 0);
    }

    void startCopiesTheCustomerRowsWholeAndNeverCreatesTheExport() {
        TestPlant plant;
        const QString work = plant.file("QBCUST.TXT");
        CopyResult copy = copyCustomerRows(plant.file("Missing.iif"), work);
        QVERIFY(!copy.ok);
        QVERIFY(!QFile::exists(plant.file("Missing.iif")) && !QFile::exists(work));
        plant.write("Cust.iif", "!CUST\tNAME\nCUST\tA\t\t\tCaf\xe9\nCUSTNAMEDICT\t1\nCUST\tB");
        copy = copyCustomerRows(plant.file("Cust.iif"), work);
        QVERIFY(copy.ok);
        QCOMPARE(copy.rows, (QStringList{"CUST\tA\t\t\tCafé", "CUST\tB"}));
        QCOMPARE(plant.read("QBCUST.TXT"), QByteArray("CUST\tA\t\t\tCaf\xe9\r\nCUST\tB\r\n"));
        QVERIFY(startRefusal("Cust*.iif").startsWith("File Must Have IIF"));
        QVERIFY(startRefusal("*.iif").startsWith("You Must Select"));
        QVERIFY(startRefusal("/x/Customers.IIF").isEmpty());
        QVERIFY(choiceAccepted("/x/a.IIF") && !choiceAccepted("/x/a .iif"));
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
        if (!QFile::exists(path))
            QSKIP(qPrintable("The real exports are not beside the checkout: " + path));
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(importFile(db, path, layout), 65);
        const qint64 ms = clock.elapsed();
        if (layout == 3) QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
        // Job rows carry their parent's name line, so they update that customer.
        const int customers = plant.rowCount("CLIENT");
        QCOMPARE(customers, 46);
        QCOMPARE(importFile(db, path, layout), 65);
        for (const char* table : {"CLIENT", "CUSTOMERS", "ADDRESSES", "CONTACTS"})
            QCOMPARE(plant.rowCount(table), customers);
        QCOMPARE(one(plant,
                     "SELECT Addr1||'|'||City||'|'||State||'|'||Zip||'|'||Phone||'|'||"
                     "Contact FROM CLIENT WHERE Name = 'Adam''s Candy Shop'"),
                 QStringLiteral("Adam Bradley|Fudge|CA|94555|7075555734|Adam Bradley"));
        QCOMPARE(one(plant, "SELECT count(DISTINCT ClientID) FROM CLIENT"),
                 QString::number(customers));
        if (layout == 3) {
            QCOMPARE(one(plant, "SELECT count(*) FROM TERMS WHERE TermName = 'Net 30'"),
                     QStringLiteral("1"));
            QCOMPARE(one(plant,
                         "SELECT u.CreditLimit||'|'||t.TermName FROM CUSTOMERS u JOIN "
                         "TERMS t ON t.TermID = u.TermID WHERE u.AcctName = "
                         "'Rosenstock Books'"),
                     QStringLiteral("3000.0|Net 30"));
        }
    }
};

QTEST_MAIN(TestIifImport)
#include "test_iif_import.moc"
