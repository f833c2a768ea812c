#include <QTest>

#include "common/record_edit.h"
#include "common/row_edit.h"
#include "test_plant.h"

namespace {

// A row as a window read it: a text, a number, a Null.
struct Fixture {
    Fixture() {
        plant.exec(
            "CREATE TABLE T (K TEXT, Name TEXT COLLATE NOCASE, Qty INTEGER, Cost REAL, "
            "Note TEXT)");
        plant.exec("INSERT INTO T VALUES ('a', 'Cobalt', 800, 12.5, NULL)");
    }
    QString row() const {
        return plant
            .column(
                "SELECT quote(Name) || '|' || quote(Qty) || '|' || quote(Cost) || '|' "
                "|| quote(Note) FROM T WHERE K = 'a'")
            .value(0);
    }
    RowEdit edit() const { return RowEdit("T", "K = ?", {"a"}); }
    RowEdit::Outcome save(const RowEdit& e) {
        Database db = Database::open(plant.databaseFile());
        return e.save(db);
    }
    TestPlant plant;
};

}  // namespace

class TestRowEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the changed column is written, over a change another station made to another one.
    void writesOnlyTheChangedColumns() {
        Fixture f;
        f.plant.exec("UPDATE T SET Name = 'Cobalt Brewing', Note = 'rush' WHERE K = 'a'");
        RowEdit e = f.edit();
        e.change("Name", "Cobalt", "Cobalt");  // untouched box
        e.change("Qty", qlonglong(800), qlonglong(900));
        e.change("Note", QVariant(), QVariant());
        const RowEdit::Outcome outcome = f.save(e);
        QCOMPARE(outcome.status, RowEdit::Status::Written);
        QCOMPARE(f.row(), QStringLiteral("'Cobalt Brewing'|900|12.5|'rush'"));
    }

    // Nothing changed, or the same change already made elsewhere: nothing written, no word.
    void anUntouchedSaveWritesNothing() {
        Fixture f;
        QCOMPARE(f.save(f.edit()).status, RowEdit::Status::NothingToWrite);
        f.plant.exec("UPDATE T SET Qty = 900 WHERE K = 'a'");
        RowEdit e = f.edit();
        e.change("Qty", qlonglong(800), qlonglong(900));
        QCOMPARE(f.save(e).status, RowEdit::Status::NothingToWrite);
        QCOMPARE(f.row(), QStringLiteral("'Cobalt'|900|12.5|NULL"));
    }

    // A column the user changed and another station changed too: nothing of the row is written,
    // and what is stored now comes back. A change of case or from Null to an empty text counts.
    void aColumnChangedElsewhereStopsTheWholeSave_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QVariant>("now");
        QTest::newRow("name") << "Name = 'Cobalt Ltd'"
                              << "Name" << QVariant("Cobalt") << QVariant("Cobalt Ltd");
        QTest::newRow("case only") << "Name = 'COBALT'"
                                   << "Name" << QVariant("Cobalt") << QVariant("COBALT");
        QTest::newRow("null to empty") << "Note = ''"
                                       << "Note" << QVariant() << QVariant("");
        QTest::newRow("number") << "Cost = 12.75"
                                << "Cost" << QVariant(12.5) << QVariant(12.75);
    }
    void aColumnChangedElsewhereStopsTheWholeSave() {
        QFETCH(QString, elsewhere);
        QFETCH(QString, column);
        QFETCH(QVariant, shown);
        QFETCH(QVariant, now);
        Fixture f;
        f.plant.exec("UPDATE T SET " + elsewhere + " WHERE K = 'a'");
        const QString before = f.row();
        RowEdit e = f.edit();
        e.change("Qty", qlonglong(800), qlonglong(1));
        e.change(column, shown, QVariant("mine"));
        const RowEdit::Outcome outcome = f.save(e);
        QCOMPARE(outcome.status, RowEdit::Status::ChangedElsewhere);
        QCOMPARE(outcome.conflicts.size(), 1);
        QCOMPARE(outcome.conflicts[0].column, column);
        QVERIFY(RowEdit::sameValue(outcome.conflicts[0].now, now));
        QCOMPARE(f.row(), before);
        const QStringList lines = changedElsewhereLines(
            outcome.conflicts, [](const QString& c) { return c == "Qty" ? QString() : c + ":"; },
            [](const RowEdit::Conflict& c) { return c.now.toString(); });
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith(column + ": is now "));
    }

    void aRemovedRowIsGone() {
        Fixture f;
        f.plant.exec("DELETE FROM T");
        QCOMPARE(f.save(f.edit()).status, RowEdit::Status::Gone);  // untouched too
        RowEdit e = f.edit();
        e.change("Qty", qlonglong(800), qlonglong(5));
        QCOMPARE(f.save(e).status, RowEdit::Status::Gone);
        QCOMPARE(f.plant.rowCount("T"), 0);
    }

    void aRefusalIsAFailure() {
        Fixture f;
        RowEdit e = f.edit();
        e.change("NoSuchColumn", QVariant(), 1);
        const RowEdit::Outcome outcome = f.save(e);
        QCOMPARE(outcome.status, RowEdit::Status::Failed);
        QVERIFY(outcome.error.isError());
    }

    // A record window's edit writes the boxes that differ from what they showed, each as its
    // column keeps it; a box that cut a long value, or showed a Null as empty, is no change.
    void aRecordEditWritesTheBoxesTheUserChanged_data() {
        QTest::addColumn<QStringList>("typed");  // Name (a box of 4), Qty, Cost, Note
        QTest::addColumn<QString>("stored");
        QTest::newRow("untouched")
            << QStringList{"Coba", "800", "12.5", ""} << "'Cobalt'|800|12.5|NULL";
        QTest::newRow("numbers") << QStringList{"Coba", "801", "", ""} << "'Cobalt'|801|NULL|NULL";
        QTest::newRow("texts") << QStringList{"Cob", "800", "12.5", "rush"}
                               << "'Cob'|800|12.5|'rush'";
    }
    void aRecordEditWritesTheBoxesTheUserChanged() {
        QFETCH(QStringList, typed);
        QFETCH(QString, stored);
        Fixture f;
        using Kind = RecordEdit::Kind;
        RecordEdit record({{"Name", "Name"},
                           {"Qty", "Qty", Kind::Number},
                           {"Cost", "Cost", Kind::Number},
                           {"Note", "Note"}});
        record.show({"Cobalt", 800, 12.5, QVariant()}, {"Coba", "800", "12.5", ""});
        QVERIFY(record.beginEdit());
        const RowEdit edit = record.changes("T", "K = ?", {"a"}, typed);
        QCOMPARE(edit.isEmpty(), typed == QStringList({"Coba", "800", "12.5", ""}));
        QVERIFY(f.save(edit).ok());
        QCOMPARE(f.row(), stored);
    }

    // A number box stores a plain number in its range, an empty box what it stands for; any
    // other text is refused with the box's name and range.
    void aNumberBoxTakesAPlainNumberInItsRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");  // invalid: refused
        const QVariant refused;
        QTest::newRow("whole") << "25" << QVariant(25.0);
        QTest::newRow("decimals") << "12.5" << QVariant(12.5);
        QTest::newRow("point first") << ".5" << QVariant(0.5);
        QTest::newRow("blanks around") << " 8 " << QVariant(8.0);
        QTest::newRow("empty stands for 100") << "" << QVariant(100.0);
        QTest::newRow("minus zero") << "-0" << QVariant(0.0);
        QTest::newRow("highest") << "100" << QVariant(100.0);
        QTest::newRow("above") << "100.5" << refused;
        QTest::newRow("negative") << "-8" << refused;
        QTest::newRow("exponent") << "1e1" << refused;
        QTest::newRow("nan") << "nan" << refused;
        QTest::newRow("inf") << "inf" << refused;
        QTest::newRow("sign") << "+5" << refused;
        QTest::newRow("number first") << "12.5%" << refused;
        QTest::newRow("no number") << "abc" << refused;
        QTest::newRow("beyond a double") << QString(400, u'9') << refused;
    }
    void aNumberBoxTakesAPlainNumberInItsRange() {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        RecordEdit record({{"Name", "Name"},
                           {.name = "Pct",
                            .caption = "% Cost",
                            .kind = RecordEdit::Kind::Number,
                            .highest = 100,
                            .emptyMeans = "100"}});
        record.beginNew();
        const QString refusal = record.numberRefusal({"Ink", typed});
        if (!stored.isValid()) {
            QCOMPARE(refusal, QStringLiteral("% Cost must be a number from 0 to 100. Try Again"));
            return;
        }
        QCOMPARE(refusal, QString());
        const QVariant value = RecordEdit::storedValue(typed, record.columns()[1]);
        QCOMPARE(value.typeId(), QMetaType::Double);
        QCOMPARE(value, stored);
    }

    // What names the row to the user, changed elsewhere, stops a save that leaves it alone.
    void aKeptColumnChangedElsewhereStopsTheSave() {
        Fixture f;
        RowEdit e = f.edit();
        e.change("Qty", 800, 900);
        e.keep("Name", "Cobalt");
        f.plant.exec("UPDATE T SET Name = 'Cobalt Two'");
        const RowEdit::Outcome saved = f.save(e);
        QCOMPARE(saved.status, RowEdit::Status::ChangedElsewhere);
        QCOMPARE(saved.conflicts.value(0).column, QStringLiteral("Name"));
        QCOMPARE(f.row(), QStringLiteral("'Cobalt Two'|800|12.5|NULL"));
    }
};

QTEST_MAIN(TestRowEdit)
#include "test_row_edit.moc"
