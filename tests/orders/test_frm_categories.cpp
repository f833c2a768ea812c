/*
 * Tests the window that lists, adds, edits and deletes product categories in the PROD table, most
 * cases over the demo plant with its station paused. The Categories fixture replaces PROD with the
 * rows a test names, stored in that order so that a window sorting or acting by position would
 * show it, then opens the window. Tests type into the boxes, tick list rows, press the buttons and
 * answer the window's questions through MessageBox's next answer. They then compare what
 * categoriesStored finds in the table and what the list shows.
 */
#include <QTest>

#include "closed_while_asking.h"
#include "held_save.h"
#include "office_support.h"
#include "orders/frm_categories.h"

using namespace officetest;

namespace {

// Shown, with a critical icon and the title Save Category, when either the code box or the name
// box is empty at Save.
const char* const kBothFields = "You need to enter both fields to save.";
// Shown with no icon when the table refuses a save, as for a code already on file.
const char* const kNotLoaded =
    "An Error Occurred. This will not be loaded to Products Table\r\nThe change was refused: it "
    "would leave two records with the same key or a record without a required value.";

// One line per category, "code: name DataEntry", ordered by code. Rows planted by the fixture
// carry -1 and rows the window saved read 0, so each comparison also shows which rows the window
// wrote.
QStringList categoriesStored(const TestPlant& plant) {
    return plant.column(
        "SELECT ProductID || ': ' || \"Desc\" || ' ' || DataEntry FROM PROD "
        "ORDER BY ProductID");
}

// Ticks every list row whose text starts with the code and ": "; the separator keeps "1" from also
// ticking "11". A code that is not listed ticks nothing.
void tick(frmCategories* w, const QString& code) {
    for (int row = 0; row < w->lstCategories->count(); ++row)
        if (w->lstCategories->item(row)->text().startsWith(code + ": "))
            w->lstCategories->item(row)->setCheckState(Qt::Checked);
}

int ticked(const frmCategories* w) {
    // Counts the checked rows, each comparison adding 1 when true and 0 otherwise.
    int count = 0;
    for (int row = 0; row < w->lstCategories->count(); ++row)
        count += w->lstCategories->item(row)->checkState() == Qt::Checked;
    return count;
}

// A plant whose categories are stored in this order, not sorted.
struct Categories : Office {
    explicit Categories(const QStringList& rows) : Office(true) {
        // Emptied first so only the named rows exist; the window opens after the inserts so its
        // list reads them.
        plant().exec("DELETE FROM PROD");
        for (const QString& row : rows)
            plant().exec("INSERT INTO PROD (ProductID, \"Desc\", DataEntry) VALUES (?, ?, -1)",
                         {row.section(':', 0, 0), row.section(": ", 1)});
        window = open<frmCategories>();
    }
    frmCategories* window;
};

}  // namespace

class TestFrmCategories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsTheCategoriesSortedWithTickBoxes() {
        Categories c({"05: NCR Forms", "02: Letterhead", "11: Labels"});
        frmCategories* w = c.window;
        QCOMPARE(w->windowTitle(), QStringLiteral("Create or Delete Product Categories"));
        QCOMPARE(w->FraCat->title(), QStringLiteral("Product Categories for Classifying Jobs"));
        QCOMPARE(listed(w->lstCategories),
                 QStringList({"02: Letterhead", "05: NCR Forms", "11: Labels"}));
        QCOMPARE(ticked(w), 0);
        QVERIFY(w->lstCategories->item(0)->flags() & Qt::ItemIsUserCheckable);
        // The boxes hold what their columns hold, in characters.
        QTest::keyClicks(w->txtID, "0789");
        QCOMPARE(w->txtID->text(), QStringLiteral("07"));
        QTest::keyClicks(w->txtCat, QString(45, u'x'));
        QCOMPARE(w->txtCat->text(), QString(40, u'x'));
        // The window leaves the station paused as the fixture left it.
        QVERIFY(!c.station().Timer1->isEnabled());
    }

    void enterInTheNameBoxAddsACategory() {
        Categories c({"05: NCR Forms"});
        frmCategories* w = c.window;
        QTest::keyClicks(w->txtID, "07");
        QTest::keyClicks(w->txtCat, "Kid's \"Big\" Books");
        // Return in the name box saves as the Save button does; the apostrophe and quotes are
        // stored as typed, and both boxes are emptied after.
        QTest::keyClick(w->txtCat, Qt::Key_Return);
        QCOMPARE(categoriesStored(c.plant()),
                 QStringList({"05: NCR Forms -1", "07: Kid's \"Big\" Books 0"}));
        QCOMPARE(listed(w->lstCategories),
                 QStringList({"05: NCR Forms", "07: Kid's \"Big\" Books"}));
        QCOMPARE(w->txtID->text(), QString());
        QCOMPARE(w->txtCat->text(), QString());
        QCOMPARE(messages(), QStringList());
    }

    void bothBoxesAreNeeded() {
        Categories c({"05: NCR Forms"});
        frmCategories* w = c.window;
        w->txtID->setText("07");
        // With only the code, then only the name, each Save is refused with the same message; the
        // typed name stays in its box and the table keeps its one row.
        w->cmdSave->click();
        w->txtID->clear();
        w->txtCat->setText("Labels");
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList({kBothFields, kBothFields}));
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Save Category"));
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Critical);
        QCOMPARE(w->txtCat->text(), QStringLiteral("Labels"));
        QCOMPARE(categoriesStored(c.plant()), QStringList({"05: NCR Forms -1"}));
    }

    void editChangesTheUpperTickedCategoryOnly() {
        Categories c({"05: NCR Forms", "02: Letterhead", "11: Labels"});
        frmCategories* w = c.window;
        // Both 11 and 05 are ticked; Edit loads 05, the higher of the two in the sorted list, and
        // leaves both ticks in place.
        tick(w, "11");
        tick(w, "05");
        w->cmdEdit->click();
        QCOMPARE(w->txtID->text(), QStringLiteral("05"));
        QCOMPARE(w->txtCat->text(), QStringLiteral("NCR Forms"));
        QCOMPARE(ticked(w), 2);
        w->txtCat->setText("NCR Forms, 3-part");
        w->cmdSave->click();
        QCOMPARE(categoriesStored(c.plant()),
                 QStringList({"02: Letterhead -1", "05: NCR Forms, 3-part 0", "11: Labels -1"}));
        // The row under edit is cleared once the save is stored.
        QCOMPARE(w->gEditRow, QString());
    }

    void editFollowsTheCodeWhateverAnotherStationChanged() {
        Categories c({"05: NCR Forms", "02: Letterhead"});
        frmCategories* w = c.window;
        // These changes come after the window listed its rows, as from another station: Edit still
        // loads the name now on file, "Forms", so it reads by code and not from the list text.
        c.plant().exec("INSERT INTO PROD (ProductID, \"Desc\") VALUES ('01', 'Cards')");
        c.plant().exec("UPDATE PROD SET \"Desc\" = 'Forms' WHERE ProductID = '05'");
        tick(w, "05");
        w->cmdEdit->click();
        QCOMPARE(w->txtCat->text(), QStringLiteral("Forms"));
        // Deleted between Edit and Save: the save finds no row for 05, stores nothing and keeps
        // the code in its box.
        c.plant().exec("DELETE FROM PROD WHERE ProductID = '05'");
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{"The category 05 is no longer on file: another station "
                                         "changed its code or deleted it. Nothing was saved."});
        QCOMPARE(w->txtID->text(), QStringLiteral("05"));  // kept, to be corrected
        QCOMPARE(categoriesStored(c.plant()), QStringList({"01: Cards 0", "02: Letterhead -1"}));
    }

    // A new code leaves the jobs on the old one: asked first, with their count, as Delete asks.
    void aChangedCodeAsksAboutItsJobs() {
        Categories c({"04: Booklets", "02: Letterhead"});
        frmCategories* w = c.window;
        const QString jobs =
            c.plant().column("SELECT count(*) FROM JOBLOG WHERE ProdCode = '04'").value(0);
        // More than one job must name 04, so the question carries a real count.
        QVERIFY(jobs.toInt() > 1);
        tick(w, "04");
        w->cmdEdit->click();
        w->txtID->setText("14");
        // No leaves both stored rows and the typed new code as they were; the Yes after stores the
        // rename, while the jobs still name 04.
        MessageBox::setNextAnswer(QMessageBox::No);
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{"Category 04 is still named by " + jobs +
                                         " jobs, which will keep a code that names no "
                                         "category.\r\nChange the code to 14 anyway?"});
        QCOMPARE(categoriesStored(c.plant()),
                 QStringList({"02: Letterhead -1", "04: Booklets -1"}));
        QCOMPARE(w->txtID->text(), QStringLiteral("14"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->cmdSave->click();
        QCOMPARE(categoriesStored(c.plant()), QStringList({"02: Letterhead -1", "14: Booklets 0"}));
        QCOMPARE(c.plant().column("SELECT count(*) FROM JOBLOG WHERE ProdCode = '04'"),
                 QStringList{jobs});
    }

    // A name changed at another station meanwhile is not overwritten: the boxes show it.
    void anEditDoesNotOverwriteAnotherStationsChange() {
        Categories c({"05: NCR Forms", "02: Letterhead"});
        frmCategories* w = c.window;
        tick(w, "02");
        w->cmdEdit->click();
        // The name changes on file after Edit loaded it; the Save is refused and the boxes reload,
        // so the second, identical Save goes through against the name now stored.
        c.plant().exec(
            "UPDATE PROD SET \"Desc\" = 'Letterhead & Envelopes' WHERE ProductID = '02'");
        w->txtCat->setText("Stationery");
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{"Category 02 was changed at another station since you "
                                         "chose it:\r\nCategory is now Letterhead & "
                                         "Envelopes\r\n\r\nNothing was saved. The boxes now "
                                         "show the category as it is: make your change again."});
        QCOMPARE(categoriesStored(c.plant()),
                 QStringList({"02: Letterhead & Envelopes -1", "05: NCR Forms -1"}));
        QCOMPARE(w->txtCat->text(), QStringLiteral("Letterhead & Envelopes"));
        w->txtCat->setText("Stationery");
        w->cmdSave->click();
        QCOMPARE(categoriesStored(c.plant()),
                 QStringList({"02: Stationery 0", "05: NCR Forms -1"}));
    }

    // Another program holds the database at Save, of an edit or of a new category: the window
    // says so and keeps the typing; the Save after the hold stores it.
    void aSaveWhileTheDatabaseIsHeldIsStoredAfter_data() {
        QTest::addColumn<QString>("ticked");  // none: a new category
        QTest::addColumn<QStringList>("stored");
        // ticked names the category to edit, and an empty one means a new category whose code "09"
        // is typed first; stored is the table expected once the Save after the hold has run.
        QTest::newRow("edit") << "02" << QStringList({"02: Stationery 0", "05: NCR Forms -1"});
        QTest::newRow("new") << ""
                             << QStringList(
                                    {"02: Letterhead -1", "05: NCR Forms -1", "09: Stationery 0"});
    }
    void aSaveWhileTheDatabaseIsHeldIsStoredAfter() {
        QFETCH(QString, ticked);
        QFETCH(QStringList, stored);
        Categories c({"05: NCR Forms", "02: Letterhead"});
        frmCategories* w = c.window;
        if (ticked.isEmpty()) {
            QTest::keyClicks(w->txtID, "09");
        } else {
            tick(w, ticked);
            w->cmdEdit->click();
        }
        // The helper types the name into the box and runs the Save click, first while the database
        // is held, then after the hold.
        heldsave::saveWhileHeldThenAfter(c.plant().databaseFile(), w->txtCat, "Stationery",
                                         [w] { QTest::mouseClick(w->cmdSave, Qt::LeftButton); });
        QCOMPARE(categoriesStored(c.plant()), stored);
    }

    void editWithNothingTickedAdds() {
        Categories c({"05: NCR Forms"});
        frmCategories* w = c.window;
        // Edit with nothing ticked loads nothing, and the Save after inserts a second category.
        w->cmdEdit->click();
        QCOMPARE(w->txtID->text(), QString());
        w->txtID->setText("06");
        w->txtCat->setText("Postcards");
        w->cmdSave->click();
        QCOMPARE(c.plant().rowCount("PROD"), 2);
    }

    void anEditIsForgottenWhenTheWindowCloses() {
        Categories c({"05: NCR Forms", "02: Letterhead"});
        tick(c.window, "02");
        c.window->cmdEdit->click();
        // Command2 closes the window; the reopened one starts with no row under edit, so its Save
        // adds 09 and leaves 02 as it was.
        c.window->Command2->click();
        frmCategories* again = c.open<frmCategories>();
        QVERIFY(again->gEditRow.isEmpty());
        again->txtID->setText("09");
        again->txtCat->setText("Envelopes");
        again->cmdSave->click();
        QCOMPARE(categoriesStored(c.plant()),
                 QStringList({"02: Letterhead -1", "05: NCR Forms -1", "09: Envelopes 0"}));
    }

    void aCodeTakenTwiceIsRefused() {
        Categories c({"05: NCR Forms"});
        frmCategories* w = c.window;
        w->txtID->setText("05");
        w->txtCat->setText("Again");
        // Code 05 is already on file: the refusal shows kNotLoaded with no icon and the stored row
        // is untouched.
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{kNotLoaded});
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::NoIcon);
        QCOMPARE(categoriesStored(c.plant()), QStringList({"05: NCR Forms -1"}));
    }

    // A Yes given to the window closed while it asked deletes nothing.
    // A Delete refused as busy keeps the ticks, for the same press after the hold.
    void aDeleteWhileTheDatabaseIsHeldKeepsTheTicks() {
        Categories c({"05: NCR Forms", "02: Letterhead"});
        frmCategories* w = c.window;
        tick(w, "05");
        // Command1 is Delete; with the database held the delete is refused, and afterwards the
        // tick and both rows are still there for the same press.
        heldsave::deleteWhileHeldLeavesTheWindow(
            c.plant().databaseFile(), w, [w] { QTest::mouseClick(w->Command1, Qt::LeftButton); });
        QCOMPARE(ticked(w), 1);
        QCOMPARE(c.plant().rowCount("PROD"), 2);
    }

    void closingTheWindowWhileItAsksDeletesNothing() {
        Categories c({"05: NCR Forms", "02: Letterhead"});
        frmCategories* w = c.window;
        tick(w, "05");
        // closedWhileAsking closes the window while its question is open and reports whether that
        // happened; both rows must still be stored.
        QVERIFY(closedWhileAsking(w, [w] { QTest::mouseClick(w->Command1, Qt::LeftButton); }));
        QCOMPARE(categoriesStored(c.plant()),
                 QStringList({"02: Letterhead -1", "05: NCR Forms -1"}));
    }

    void deleteRemovesExactlyTheTickedCategories() {
        // Stored out of the list's order: acting by position would delete other rows.
        Categories c({"11: Labels", "05: NCR Forms", "02: Letterhead", "07: Books"});
        frmCategories* w = c.window;
        // A job naming 05, so the question has at least one job to count for it.
        c.plant().exec("INSERT INTO JOBLOG (Job, ProdCode) VALUES ('00000001', '05')");
        tick(w, "05");
        tick(w, "11");
        const auto jobsNaming = [&](const char* code) {
            return c.plant()
                .column("SELECT count(*) FROM JOBLOG WHERE ProdCode = ?", {code})
                .value(0)
                .toInt();
        };
        // No deletes nothing and keeps both ticks. The question lists the ticked codes in code
        // order and, per category, the number of jobs naming it; a line for 11 appears just when
        // some job names 11.
        MessageBox::setNextAnswer(QMessageBox::No);
        w->Command1->click();
        QCOMPARE(c.plant().rowCount("PROD"), 4);
        QCOMPARE(ticked(w), 2);
        const MessageBox::Shown asked = MessageBox::shown().last();
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(asked.text.startsWith("Delete the ticked categories (05, 11)?"));
        QVERIFY2(asked.text.contains(
                     QStringLiteral("Category 05 is still named by %1 job").arg(jobsNaming("05"))),
                 qPrintable(asked.text));
        QCOMPARE(asked.text.contains("Category 11 "), jobsNaming("11") > 0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Yes deletes exactly 05 and 11, rebuilds the list, clears the ticks and leaves the job's
        // code 05 in place. The last press, with nothing ticked, deletes nothing.
        w->Command1->click();
        QCOMPARE(categoriesStored(c.plant()), QStringList({"02: Letterhead -1", "07: Books -1"}));
        QCOMPARE(listed(w->lstCategories), QStringList({"02: Letterhead", "07: Books"}));
        QCOMPARE(ticked(w), 0);
        QCOMPARE(c.plant().column("SELECT ProdCode FROM JOBLOG WHERE Job = '00000001'"),
                 QStringList{"05"});
        w->Command1->click();
        QCOMPARE(c.plant().rowCount("PROD"), 2);
    }

    void anEmptyTableTakesItsFirstCategory() {
        Categories c({});
        frmCategories* w = c.window;
        QCOMPARE(w->lstCategories->count(), 0);
        // Edit and Delete on an empty list change nothing; the first Save stores the table's first
        // row.
        w->cmdEdit->click();
        w->Command1->click();
        w->txtID->setText("01");
        w->txtCat->setText("Cards");
        w->cmdSave->click();
        QCOMPARE(categoriesStored(c.plant()), QStringList({"01: Cards 0"}));
    }

    void theGateOpensItAndClosingResumesTheStation() {
        StartedStation s;
        // Opened the real way: the gate's code set, File Maintenance, then the product area. While
        // the window is open Timer1 is off; closing it turns Timer1 back on and leaves Timer2 off.
        chooseArea(s.station, s.plant, &frmCode::optProd);
        frmCategories* w = ui::findWindow<frmCategories>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->lstCategories->count(), s.plant.rowCount("PROD"));
        QVERIFY(!s.station.Timer1->isEnabled());
        w->Command2->click();
        QVERIFY(s.station.Timer1->isEnabled());
        QVERIFY(!s.station.Timer2->isEnabled());
    }
};

QTEST_MAIN(TestFrmCategories)
#include "test_frm_categories.moc"
