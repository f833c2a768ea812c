/*
 * Tests the CSR table helpers directly against a test plant database: code trimming and refusal,
 * SSN masking, listing in stored or code order, lookup by code, and add and delete with their
 * outcomes. Each database test builds its own TestPlant with the demo rows (five SALESMEN rows,
 * coded JS, MK, AB, TR and CL) and opens a Database on that file, so no test sees another's
 * changes.
 */
#include <QTest>

#include "customers/csr_table.h"
#include "test_plant.h"

using namespace csr;

namespace {
// Builds a Csr with only the code and name set and every other field left default-constructed, so
// the save tests below turn on the code alone.
Csr named(const QString& code, const QString& name) {
    Csr c;
    c.code = code;
    c.name = name;
    return c;
}
}  // namespace

class TestCsrTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // codeRefusal returns an empty string when a code passes. The code is trimmed before it is
    // checked, and one or two characters pass while three are refused. With false as the second
    // argument a three-character code passes, but a blank one is still refused.
    void codesAreTrimmedAndKeptToTheJobsWidth() {
        QCOMPARE(normalCode(" JS "), QStringLiteral("JS"));
        QVERIFY(codeRefusal(" JS ").isEmpty());
        QVERIFY(codeRefusal("J").isEmpty());
        QVERIFY(!codeRefusal("JSX").isEmpty());
        QVERIFY(!codeRefusal("  ").isEmpty());
        // Another program may have stored a longer code: kept unchanged, it passes.
        QVERIFY(codeRefusal("JSX", false).isEmpty());
        QVERIFY(!codeRefusal(" ", false).isEmpty());
    }

    // Stars replace the characters before the last four while dashes keep their places:
    // '900-81-2231' becomes '***-**-2231', and the nine digits '900812231' become five stars then
    // '2231'. Four characters show whole, and empty text gives a null QString.
    void theSsnShowsOnlyItsLastFourCharacters() {
        QCOMPARE(maskedSsn("900-81-2231"), QStringLiteral("***-**-2231"));
        QCOMPARE(maskedSsn("900812231"), QStringLiteral("*****2231"));
        QCOMPARE(maskedSsn("2231"), QStringLiteral("2231"));
        QCOMPARE(maskedSsn(""), QString());
    }

    // listCsrs returns a value that is dereferenced like an optional and is taken as set here.
    // false keeps the table's stored order and true sorts by code. findCsr finds 'ab' as the AB
    // row, and a code holding a quote finds nothing rather than failing.
    void listedInTheTablesOrderOrByCode() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        QStringList stored, byCode;
        const auto inTableOrder = listCsrs(db, false);
        const auto inCodeOrder = listCsrs(db, true);
        for (const Csr& c : *inTableOrder) stored << c.code;
        for (const Csr& c : *inCodeOrder) byCode << c.code;
        QCOMPARE(stored, (QStringList{"JS", "MK", "AB", "TR", "CL"}));
        QCOMPARE(byCode, (QStringList{"AB", "CL", "JS", "MK", "TR"}));
        QCOMPARE(findCsr(db, "ab")->name, QStringLiteral("Ana Beltran"));
        QVERIFY(!findCsr(db, "O'").has_value());
    }

    void aRefusedSaveWritesNothing() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        // A duplicate code is refused by the table's key; the transaction leaves no trace.
        QCOMPARE(addCsr(db, named("MK", "Second Mark")).status, RowEdit::Status::Failed);
        // An empty code is refused as well.
        QCOMPARE(addCsr(db, named("", "No Code")).status, RowEdit::Status::Failed);
        // Neither refusal added a row, so the five demo rows remain.
        QCOMPARE(plant.rowCount("SALESMEN"), 5);
        // The database is free again: the next save goes through.
        QVERIFY(addCsr(db, {" PD ",
                            "Pat O'Dea",
                            "1 Main",
                            "Fairhaven",
                            "OH",
                            "45011",
                            "555-0100",
                            "3",
                            "900-11-2222",
                            {}})
                    .ok());
        // The added code is stored trimmed (' PD ' as 'PD'), the name keeps its apostrophe and the
        // SSN is stored whole, not masked.
        QCOMPARE(plant.column("SELECT SLSID || '|' || SLSNAME || '|' || SLSSSN FROM SALESMEN "
                              "WHERE SLSID = 'PD'"),
                 QStringList{"PD|Pat O'Dea|900-11-2222"});
    }

    // deleteCsr returns a pointer-like count of the rows it removed. ' tr ' removes TR, so the
    // code is trimmed and matched regardless of case. A second delete, and a code with a double
    // quote in it, both count 0, and only one of the five rows is gone.
    void deleteCountsTheRowsItRemoved() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        QCOMPARE(*deleteCsr(db, " tr "), 1);
        QCOMPARE(*deleteCsr(db, "TR"), 0);
        QCOMPARE(*deleteCsr(db, "A\"B"), 0);
        QCOMPARE(plant.rowCount("SALESMEN"), 4);
    }
};

// Runs the slots above as a Qt test program. The moc include supplies the Q_OBJECT code for a
// class defined in a .cpp file.
QTEST_MAIN(TestCsrTable)
#include "test_csr_table.moc"
