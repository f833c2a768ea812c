/*
 * Drives the CSR window, frmCSR, through its toolbar actions against a test plant. It checks the
 * grid, the nine boxes, which actions are enabled, the stored SALESMEN rows and the texts of the
 * message boxes the window raises. Fixture points programState at the plant before ui::showWindow
 * opens the window. The helpers read grid rows numbered from 1, click rows, read and type the
 * boxes in form order, and count the customers and jobs that name a code. An answer to a question
 * is queued with MessageBox::setNextAnswer before the action that asks, and the texts raised are
 * compared through messages() or MessageBox::shown() after each step.
 */
#include <QHeaderView>
#include <QPointer>
#include <QTest>

#include "../setup/master_windows_support.h"
#include "closed_while_asking.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "customers/frm_csr.h"
#include "gate_driver.h"
#include "held_save.h"
#include "setup/gate/frm_code.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

// Expected title of the window and of each message box it raises.
const char* const kTitle = "Quorvane Halvenor";

// The CSR window over a plant (the demo one unless told), without a station.
struct Fixture {
    // The data and database paths must be set before open(), since a wrong data path makes the
    // window's first read fail. The demo plant holds five CSRs and the other none.
    explicit Fixture(bool demo = true) : plant(demo) {
        programState().DataPath = plant.dataFolder();
        programState().DatabasePath = plant.databaseFile();
    }
    // Opens the window and keeps the pointer for the test.
    frmCSR* open() { return window = ui::showWindow<frmCSR>(); }
    TestPlant plant;
    frmCSR* window = nullptr;
};

// Rows are numbered from 1, as in the window's grid, so row 1 is model row 0.
QStringList gridRow(const frmCSR* w, int row) {
    QStringList cells;
    for (int c = 0; c < w->datCSR->columnCount(); ++c)
        cells << w->datCSR->index(row - 1, c).data().toString();
    return cells;
}

QStringList gridCodes(const frmCSR* w) {
    QStringList codes;
    for (int r = 1; r <= w->datCSR->rowCount(); ++r) codes << gridRow(w, r).first();
    return codes;
}

// 0 when no cell is current, otherwise the current row numbered from 1.
int selectedRow(const frmCSR* w) {
    return w->grdCSR->currentIndex().isValid() ? w->grdCSR->currentIndex().row() + 1 : 0;
}

// Makes column 2, the name, of the row current, which the window takes as choosing that CSR.
void clickRow(frmCSR* w, int row) {
    w->grdCSR->setCurrentIndex(w->datCSR->index(row - 1, 2));
}

// The nine boxes in form order: code, name, address, city, state, zip, phone, commission, SSN.
QStringList shownBoxes(const frmCSR* w) {
    QStringList out;
    for (const QLineEdit* b :
         {w->txtCSRCode1, w->txtName1, w->txtAddress1, w->txtCity1, w->txtState1, w->txtZip1,
          w->txtPhone1, w->txtCommission1, w->txtSSN1})
        out << b->text();
    return out;
}

// Browsing means New and Refresh on, Save and Cancel off, the grid usable and the name box
// read-only.
bool browsing(const frmCSR* w) {
    return w->cmdAdd->isEnabled() && w->cmdRefresh->isEnabled() && !w->cmdSave->isEnabled() &&
           !w->cmdCancel->isEnabled() && w->grdCSR->isEnabled() && w->txtName1->isReadOnly();
}

// Search, Print and Help are checked off after opening, after a save and after the table is
// emptied.
bool searchPrintHelpOff(const frmCSR* w) {
    return !w->cmdSearch->isEnabled() && !w->cmdPrint->isEnabled() && !w->cmdHelp->isEnabled();
}

// "2 customers and 3 jobs": how many customers and jobs of the plant name `code`.
QString namedBy(const TestPlant& plant, const QString& code) {
    const int customers =
        plant.column("SELECT count(*) FROM CUSTOMERS WHERE SalesManID = ?", {code})[0].toInt();
    const int jobs =
        plant.column("SELECT count(*) FROM JOBLOG WHERE CSRCode = ?", {code})[0].toInt();
    // Adds the plural only when n is not 1: 1 customer, 0 customers, 3 jobs.
    auto counted = [](int n, const QString& what) {
        return QStringLiteral("%1 %2%3").arg(n).arg(what, QString(n == 1 ? "" : "s"));
    };
    return counted(customers, "customer") + " and " + counted(jobs, "job");
}

// The stored row as its fields joined by '|', or an empty QString when no row has the code.
QString storedCsr(const TestPlant& plant, const QString& code) {
    const QStringList rows = plant.column(
        "SELECT SLSID || '|' || SLSNAME || '|' || SLSADDR || '|' || SLSCITY || '|' || SLSSTATE "
        "|| '|' || SLSZIP || '|' || SLSPHN || '|' || SLSCOMM || '|' || SLSSSN FROM SALESMEN "
        "WHERE SLSID = ?",
        {code});
    return rows.value(0);
}

// Each box is cleared, then typed into with key clicks so the window sees real typing. A list
// shorter than nine values leaves the later boxes as they are.
void typeCsr(frmCSR* w, const QStringList& values) {
    QLineEdit* const order[] = {w->txtCSRCode1, w->txtName1,       w->txtAddress1,
                                w->txtCity1,    w->txtState1,      w->txtZip1,
                                w->txtPhone1,   w->txtCommission1, w->txtSSN1};
    for (int i = 0; i < values.size(); ++i) {
        order[i]->clear();
        QTest::keyClicks(order[i], values[i]);
    }
}

}  // namespace

class TestFrmCsr : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the window as opened: the title, the toolbar actions in order with their mnemonics,
    // the grid headings and the name column's width.
    void opensOnTheFirstCsrWithTheGridAsSetUp() {
        Fixture f;
        frmCSR* w = f.open();
        QCOMPARE(w->windowTitle(), QString(kTitle));
        QCOMPARE(w->Title->text(), QStringLiteral("Customer Service/Sales Representative"));
        QStringList tools, tips;
        for (QAction* a : w->tbMain->actions()) tools << a->objectName() + "=" + a->text();
        QCOMPARE(tools, (QStringList{"cmdAdd=&New", "cmdEdit=&Edit", "cmdDelete=&Delete",
                                     "cmdRefresh=&Refresh", "cmdSave=&Save", "cmdCancel=&Cancel",
                                     "cmdSearch=Se&arch", "cmdPrint=&Print", "cmdHelp=&Help"}));
        QCOMPARE(w->cmdPrint->toolTip(), QStringLiteral("Print Listing"));
        QStringList heads;
        for (int c = 0; c < 6; ++c) heads << w->datCSR->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(heads, (QStringList{"CSR Code", "SSN", "Name", "City", "State", "Commission"}));
        QCOMPARE(w->grdCSR->columnWidth(2), 120);  // 1800 twips
        // The table's own order; the SSN masked in the grid and in the locked box.
        QCOMPARE(gridCodes(w), (QStringList{"JS", "MK", "AB", "TR", "CL"}));
        QCOMPARE(gridRow(w, 3),
                 (QStringList{"AB", "***-**-7702", "Ana Beltran", "Fairhaven", "OH", "4.5"}));
        // Grid rows alternate between two background colours.
        QCOMPARE(w->datCSR->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(247, 247, 239));
        QCOMPARE(w->datCSR->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(239, 239, 230));
        // The first CSR is selected on opening, and its SSN box shows the masked form.
        QCOMPARE(selectedRow(w), 1);
        QCOMPARE(shownBoxes(w), (QStringList{"JS", "Julie Sorensen", "87 Elm Street", "Fairhaven",
                                             "OH", "45011", "555-310-0121", "5", "***-**-2231"}));
        QVERIFY(browsing(w) && searchPrintHelpOff(w));
        QVERIFY(w->cmdEdit->isEnabled() && w->cmdDelete->isEnabled());
        // Clicking another row shows that CSR in the boxes without any message.
        clickRow(w, 2);
        QCOMPARE(w->txtName1->text(), QStringLiteral("Mark Kowalski"));
        QCOMPARE(messages(), QStringList());
    }

    void newCsrIsSavedSelectedAndShown() {
        Fixture f;
        frmCSR* w = f.open();
        // New empties all nine boxes even with a row selected, locks the grid and opens the boxes
        // for typing.
        clickRow(w, 2);
        w->cmdAdd->trigger();
        QVERIFY(w->adding() && !w->grdCSR->isEnabled() && !w->txtName1->isReadOnly());
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdAdd->isEnabled() && !w->cmdEdit->isEnabled());
        QCOMPARE(shownBoxes(w), QStringList(9, QString()));
        // The address holds double quotes and the name an apostrophe, to show both are stored as
        // typed.
        typeCsr(w, {"PD", "Pat O'Dea", "1 Main \"Rear\"", "Fairhaven", "OH", "45011", "555-0100",
                    "3", "900-11-2222"});
        w->cmdSave->trigger();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(storedCsr(f.plant, "PD"),
                 QStringLiteral("PD|Pat O'Dea|1 Main \"Rear\"|Fairhaven|OH|45011|555-0100|3|"
                                "900-11-2222"));
        QVERIFY(browsing(w) && searchPrintHelpOff(w) && !w->adding());
        // The new CSR ends the grid as row 6, selected, and after the save its SSN box is masked
        // again.
        QCOMPARE(gridCodes(w).last(), QStringLiteral("PD"));
        QCOMPARE(selectedRow(w), 6);
        QCOMPARE(w->txtName1->text(), QStringLiteral("Pat O'Dea"));
        QCOMPARE(w->txtSSN1->text(), QStringLiteral("***-**-2222"));
    }

    // An edit of the third CSR with its name retyped, or left alone, and a way out taken: Esc
    // runs Cancel.
    void theWaysOutOfAnEditAskBeforeTypingIsDropped_data() {
        // Rows from mastertest::wayOutRows for the three ways out, each also giving whether the
        // name was changed and whether the user drops the typing.
        mastertest::wayOutRows({"Esc", "cmdCancel", "close"});
    }
    // The expected question comes from mastertest::askedForWayOut. Whatever the answer, the stored
    // row is unchanged.
    void theWaysOutOfAnEditAskBeforeTypingIsDropped() {
        QFETCH(QString, way);
        QFETCH(bool, changed);
        QFETCH(bool, drop);
        Fixture f;
        QPointer<frmCSR> w = f.open();
        clickRow(w, 3);
        const QString code = w->txtCSRCode1->text(), before = storedCsr(f.plant, code);
        mastertest::press(w->tbMain->widgetForAction(w->cmdEdit));
        if (changed) retype(w->txtName1, "Ana Ruiz");
        mastertest::takeWayOut(w, way);
        QCOMPARE(messages(), mastertest::askedForWayOut(
                                 "Your changes to CSR Ana Beltran are not saved.\n\nDrop them?"));
        QCOMPARE(storedCsr(f.plant, code), before);
        // The typing is kept only when it was changed and not dropped. The window stays open
        // unless it was closed with nothing kept, and it returns to browsing, showing the stored
        // name, unless the typing was kept.
        const bool kept = changed && !drop;
        QCOMPARE(w->isVisible(), kept || way != "close");
        if (!w->isVisible()) return;
        QCOMPARE(browsing(w), !kept);
        QCOMPARE(w->txtName1->text(), kept ? "Ana Ruiz" : "Ana Beltran");
    }

    void cancelShowsTheCsrSelectedBefore() {
        Fixture f;
        frmCSR* w = f.open();
        clickRow(w, 3);
        // Cancel of a new CSR, once dropping the typing is confirmed, returns to browsing on the
        // row selected before New and adds no row.
        w->cmdAdd->trigger();
        typeCsr(w, {"XX", "Typed Only"});
        MessageBox::setNextAnswer(QMessageBox::Yes);  // the typing goes
        w->cmdCancel->trigger();
        QVERIFY(browsing(w));
        QCOMPARE(w->txtName1->text(), QStringLiteral("Ana Beltran"));
        QCOMPARE(f.plant.rowCount("SALESMEN"), 5);
    }

    // Each CSR chosen shows only its own values, and Edit + Save without a change leaves every
    // row as it was.
    void chosenInTurnAndSavedUntouched() {
        Fixture f;
        frmCSR* w = f.open();
        // Every column of every row in rowid order, with Nulls shown as '~' and the commission's
        // storage type added. A save that turned a Null into '' or a number into text would then
        // change the result.
        const auto allRows = [&] {
            return f.plant.column(
                "SELECT SLSID || '|' || ifnull(SLSNAME, '~') || '|' || "
                "ifnull(SLSADDR, '~') || '|' || ifnull(SLSCITY, '~') || '|' || "
                "ifnull(SLSSTATE, '~') || '|' || ifnull(SLSZIP, '~') || '|' || "
                "ifnull(SLSPHN, '~') || '|' || ifnull(SLSCOMM, '~') || '|' || "
                "ifnull(SLSSSN, '~') || '|' || typeof(SLSCOMM) FROM SALESMEN "
                "ORDER BY rowid");
        };
        const QStringList before = allRows();
        for (int row = 1; row <= before.size(); ++row) {  // row 0 holds the headings
            clickRow(w, row);
            const QString code = gridRow(w, row).value(0).trimmed();
            // The two empty pieces of '|||' pad the split, so the name falls at index 1, the
            // address at 2 and the phone at 6, and a Null reads as the empty text its box shows.
            const QStringList stored =
                f.plant
                    .column(
                        "SELECT SLSID || '|' || ifnull(SLSNAME, '') || '|' || "
                        "ifnull(SLSADDR, '') || '|||' || ifnull(SLSPHN, '') || '|' || "
                        "ifnull(SLSPHN, '') FROM SALESMEN WHERE SLSID = ?",
                        {code})
                    .value(0)
                    .split(u'|');
            QCOMPARE(w->txtName1->text(), stored.value(1));
            QCOMPARE(w->txtAddress1->text(), stored.value(2));
            QCOMPARE(w->txtPhone1->text(), stored.value(6));
            w->cmdEdit->trigger();
            w->cmdSave->trigger();
            QVERIFY2(messages().isEmpty(), qPrintable(messages().join(u' ')));
            QVERIFY(browsing(w));
            QCOMPARE(allRows(), before);
        }
    }

    // During an edit the SSN box shows the whole number rather than the masked one.
    void editShowsTheWholeSsnAndAChangedCodeKeepsItsRow() {
        Fixture f;
        frmCSR* w = f.open();
        const QString jobsOfMk = "SELECT count(*) FROM JOBLOG WHERE CSRCode = 'MK'";
        const QStringList before = f.plant.column(jobsOfMk);
        clickRow(w, 2);
        w->cmdEdit->trigger();
        QVERIFY(!w->adding());
        QCOMPARE(w->currentCode(), QStringLiteral("MK"));
        QCOMPARE(w->txtSSN1->text(), QStringLiteral("900-82-4410"));
        // The code is changed from MK to MZ while customers and jobs still name MK.
        typeCsr(w, {"MZ", "Mark Kowalski-Zane"});
        // Customers and jobs name the old code: asked first; No keeps the edit unsaved.
        MessageBox::setNextAnswer(QMessageBox::No);
        w->cmdSave->trigger();
        QCOMPARE(messages(), QStringList{namedBy(f.plant, "MK") +
                                         " still name the CSR code \"MK\" and will keep it. "
                                         "Change the code to \"MZ\" anyway?"});
        // After No the edit is still open and nothing is stored under MZ.
        QVERIFY(w->cmdSave->isEnabled());
        QCOMPARE(storedCsr(f.plant, "MZ"), QString());
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->cmdSave->trigger();
        // The question is asked again on this Save, and after Yes it is the only message.
        QCOMPARE(messages().size(), 1);
        // The row moves to the new code with its other fields kept. No MK row remains, the grid
        // stays on row 2 and the SSN is masked again.
        QCOMPARE(storedCsr(f.plant, "MZ"),
                 QStringLiteral("MZ|Mark Kowalski-Zane|1502 Lake Drive|Linden Falls|OH|45013|"
                                "555-310-0122|5|900-82-4410"));
        QCOMPARE(storedCsr(f.plant, "MK"), QString());
        QCOMPARE(selectedRow(w), 2);
        QCOMPARE(w->txtSSN1->text(), QStringLiteral("***-**-4410"));
        // Jobs still name the old code.
        QCOMPARE(f.plant.column(jobsOfMk), before);
    }

    void refusedSavesStayInTheirStateAndWriteNothing() {
        Fixture f;
        frmCSR* w = f.open();
        w->cmdAdd->trigger();
        typeCsr(w, {"JSX", "Too Long"});
        // A three-character new code is refused before any write, and the window stays adding with
        // Save on.
        w->cmdSave->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.contains("at most 2 characters"));
        QVERIFY(w->adding() && w->cmdSave->isEnabled());

        // A taken or blank code is said in the window's words.
        MessageBox::clearShown();
        // The taken code typed as 'js' is reported as "JS", and a blank code gets its own message.
        typeCsr(w, {"js", "Duplicate"});
        w->cmdSave->trigger();
        typeCsr(w, {" ", "Blank"});
        w->cmdSave->trigger();
        QCOMPARE(messages(),
                 (QStringList{"The CSR Code \"JS\" is already used by Julie Sorensen: type "
                              "another code.",
                              "The CSR Code cannot be blank: type a code of one or two "
                              "characters."}));
        QVERIFY(w->adding() && w->cmdSave->isEnabled());

        // Any other refusal of the database is reported as the save error.
        MessageBox::clearShown();
        // The trigger makes every insert fail for a reason unrelated to the code.
        f.plant.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON SALESMEN BEGIN "
            "SELECT RAISE(ABORT, 'locked by the office'); END");
        typeCsr(w, {"DU", "Duplicate"});
        w->cmdSave->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown& box = MessageBox::shown()[0];
        // The error box carries the window title and a critical icon, its lines broken by CRLF.
        QCOMPARE(box.title, QString(kTitle));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(
            box.text.startsWith("While saving current CSR information the following\r\n"
                                "error occurred:\r\n\r\n"));
        QVERIFY(box.text.contains("19-The change was refused"));
        QVERIFY(box.text.contains("support"));
        // The window stays adding with the grid locked and the typed name kept, and no row is
        // added.
        QVERIFY(w->adding() && w->cmdSave->isEnabled() && !w->grdCSR->isEnabled());
        QCOMPARE(f.plant.rowCount("SALESMEN"), 5);
        QCOMPARE(w->txtName1->text(), QStringLiteral("Duplicate"));
    }

    void editOfACsrDeletedElsewhereFails() {
        Fixture f;
        frmCSR* w = f.open();
        // The row is deleted at another station after Edit, so the save reports it gone, writes no
        // row back and leaves the edit open.
        clickRow(w, 4);
        w->cmdEdit->trigger();
        f.plant.exec("DELETE FROM SALESMEN WHERE SLSID = 'TR'");
        typeCsr(w, {"TR", "Tom Reyes Jr"});
        w->cmdSave->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.contains("no longer on file"));
        QCOMPARE(f.plant.rowCount("SALESMEN"), 4);
        QVERIFY(w->cmdSave->isEnabled());
    }

    // A CSR with long texts and Nulls saved untouched stays as it is; a change writes that box
    // only, beside the changes another station made to other boxes; a box changed there too
    // stops the save, and the boxes show the CSR as stored now.
    void aSaveWritesOnlyWhatTheUserChanged() {
        Fixture f;
        // A long name, the same text twice over, stored beside a long address and Nulls in city,
        // zip and commission.
        const QString longName = QString("Alexandra Montgomery-Featherstonehaugh").repeated(2);
        f.plant.exec(
            "INSERT INTO SALESMEN (SLSID, SLSNAME, SLSADDR, SLSCITY, SLSSTATE, SLSZIP, "
            "SLSPHN, SLSCOMM, SLSSSN) VALUES ('LN', ?, ?, NULL, 'OH', NULL, "
            "'555-0100', NULL, '123-45-6789')",
            {longName, "1200 Very Long Industrial Parkway Building C, Suite 400"});
        // quote() shows NULL apart from an empty string, so the check catches a Null turned into
        // ''.
        const auto whole = [&] {
            return f.plant
                .column(
                    "SELECT quote(SLSNAME) || quote(SLSADDR) || quote(SLSCITY) || "
                    "quote(SLSZIP) || quote(SLSPHN) || quote(SLSCOMM) || quote(SLSSSN) "
                    "FROM SALESMEN WHERE SLSID = 'LN'")
                .value(0);
        };
        const QString before = whole();
        frmCSR* w = f.open();
        clickRow(w, w->datCSR->rowCount());
        QCOMPARE(w->txtName1->text(), longName);
        w->cmdEdit->trigger();
        // Edit then Save with nothing typed leaves every field, Nulls included, as it was.
        w->cmdSave->trigger();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(whole(), before);

        w->cmdEdit->trigger();
        // Another station changes the phone and address after Edit. Only the name is typed, so the
        // save writes the name and keeps their values.
        f.plant.exec(
            "UPDATE SALESMEN SET SLSPHN = '555-0199', SLSADDR = '1 Main St' "
            "WHERE SLSID = 'LN'");
        typeCsr(w, {"LN", "Alex Montgomery"});
        w->cmdSave->trigger();
        QCOMPARE(messages(), QStringList());
        const QString nameAddressPhone =
            "SELECT SLSNAME || '|' || SLSADDR || '|' || SLSPHN FROM SALESMEN WHERE SLSID = 'LN'";
        QCOMPARE(f.plant.column(nameAddressPhone),
                 QStringList{"Alex Montgomery|1 Main St|555-0199"});

        w->cmdEdit->trigger();
        // This time the other station changed the name, the very box the user changed, so the save
        // is refused with the box and its new value named, and the boxes reload the stored CSR
        // while the edit stays open.
        f.plant.exec("UPDATE SALESMEN SET SLSNAME = 'Alexandra M.' WHERE SLSID = 'LN'");
        typeCsr(w, {"LN", "A. Montgomery"});
        w->cmdSave->trigger();
        QCOMPARE(messages(),
                 QStringList{"CSR Alex Montgomery was changed at another station since it was "
                             "shown:\r\nName is now Alexandra M.\r\n\r\nNothing was saved. The "
                             "boxes now show the CSR as it is: make your changes again."});
        QCOMPARE(f.plant.column(nameAddressPhone), QStringList{"Alexandra M.|1 Main St|555-0199"});
        QCOMPARE(w->txtName1->text(), QStringLiteral("Alexandra M."));
        QVERIFY(w->cmdSave->isEnabled());
    }

    // Another program holds the database at Save: the window says so, keeps the typing and the
    // edit, and the Save after the hold stores the name alone.
    void aSaveWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture f;
        frmCSR* w = f.open();
        clickRow(w, 3);
        const QString code = w->txtCSRCode1->text();
        const QString before = storedCsr(f.plant, code);
        mastertest::press(w->tbMain->widgetForAction(w->cmdEdit));
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtName1, "Ana Ruiz", [w] {
            mastertest::press(w->tbMain->widgetForAction(w->cmdSave));
        });
        // Only the name field differs from the row as it was before the edit.
        QCOMPARE(storedCsr(f.plant, code), QString(before).replace("|Ana Beltran|", "|Ana Ruiz|"));
        QVERIFY(browsing(w));
    }

    // A new CSR saved while the file is held is stored once, giving six rows, and the window
    // returns to browsing.
    void aNewCsrWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture f;
        frmCSR* w = f.open();
        mastertest::press(w->tbMain->widgetForAction(w->cmdAdd));
        typeCsr(w, {"PD", "Pat O'Dea", "1 Main St", "Fairhaven", "OH", "45011", "555-0100", "3",
                    "900-11-2222"});
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtName1, "Pat O'Dea", [w] {
            mastertest::press(w->tbMain->widgetForAction(w->cmdSave));
        });
        QCOMPARE(
            storedCsr(f.plant, "PD"),
            QStringLiteral("PD|Pat O'Dea|1 Main St|Fairhaven|OH|45011|555-0100|3|900-11-2222"));
        QCOMPARE(f.plant.rowCount("SALESMEN"), 6);
        QVERIFY(browsing(w));
    }

    void deleteAsksThenDeletesTheTrimmedCode() {
        Fixture f;
        frmCSR* w = f.open();
        clickRow(w, 3);
        // The first Delete is answered No, so only the question is raised and all five rows stay.
        MessageBox::setNextAnswer(QMessageBox::No);
        w->cmdDelete->trigger();
        const MessageBox::Shown ask = MessageBox::shown().last();
        // The question names the CSR and counts the customers and jobs that keep the code, with a
        // Warning icon and Yes and No buttons.
        QCOMPARE(ask.text, "Deleting CSR Ana Beltran. " + namedBy(f.plant, "AB") +
                               " still name the code \"AB\" and will keep it. Proceed with "
                               "deletion?");
        QCOMPARE(ask.title, QString(kTitle));
        QCOMPARE(ask.icon, QMessageBox::Warning);
        QCOMPARE(ask.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(f.plant.rowCount("SALESMEN"), 5);

        // After Yes the AB row leaves the grid, row 1 is selected and shown, and the two questions
        // are the only messages.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->cmdDelete->trigger();
        QCOMPARE(gridCodes(w), (QStringList{"JS", "MK", "TR", "CL"}));
        QCOMPARE(selectedRow(w), 1);
        QCOMPARE(w->txtName1->text(), QStringLiteral("Julie Sorensen"));
        QCOMPARE(MessageBox::shown().size(), 2);
    }

    // The boxes keep the window's face whatever mode they were drawn in.
    void theBoxesKeepTheWindowsFaceThroughAnEdit() {
        Fixture f;
        frmCSR* w = f.open();
        // The name box's font matches the window's before an edit and after a cancelled one, and
        // the SSN box's does too.
        QCOMPARE(w->txtName1->font(), w->font());
        w->cmdEdit->trigger();
        w->cmdCancel->trigger();
        QCOMPARE(w->txtName1->font(), w->font());
        QCOMPARE(w->txtSSN1->font(), w->font());
    }

    // A Yes given to a window closed while it asked deletes nothing.
    void closingTheWindowWhileItAsksDeletesNothing() {
        Fixture f;
        frmCSR* w = f.open();
        clickRow(w, 3);
        QVERIFY(closedWhileAsking(
            w, [w] { mastertest::press(w->tbMain->widgetForAction(w->cmdDelete)); }));
        // All five rows remain after the window closes.
        QCOMPARE(f.plant.rowCount("SALESMEN"), 5);
    }

    // A CSR that no customer or job names is asked about without any counts.
    void aCsrNoJobOrCustomerNamesIsDeletedOnThePartsQuestion() {
        Fixture f;
        f.plant.exec("INSERT INTO SALESMEN (SLSID, SLSNAME) VALUES ('NO', 'Nora Ode')");
        frmCSR* w = f.open();
        clickRow(w, gridCodes(w).indexOf("NO") + 1);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->cmdDelete->trigger();
        QCOMPARE(messages(), QStringList{"Deleting CSR Nora Ode. Proceed with deletion?"});
        QCOMPARE(storedCsr(f.plant, "NO"), QString());
    }

    // A three-character lower-case code stored by another program saves as 'ABC' without a
    // message. A different three-character code is refused and leaves Save on.
    void aLongCodeStoredElsewhereCanBeEditedUnchanged() {
        Fixture f;
        f.plant.exec("INSERT INTO SALESMEN (SLSID, SLSNAME) VALUES ('abc', 'Long Code')");
        frmCSR* w = f.open();
        clickRow(w, gridCodes(w).indexOf("abc") + 1);
        w->cmdEdit->trigger();
        typeCsr(w, {"ABC", "Long Code Two"});
        w->cmdSave->trigger();
        QCOMPARE(messages(), QStringList());
        // SLSADDR, which no box changed, stays NULL.
        QCOMPARE(f.plant.column("SELECT SLSID || '|' || SLSNAME || '|' || quote(SLSADDR) FROM "
                                "SALESMEN WHERE SLSID = 'abc'"),
                 QStringList{"ABC|Long Code Two|NULL"});  // a Null no box changed stays Null
        w->cmdEdit->trigger();
        typeCsr(w, {"ABD"});
        w->cmdSave->trigger();
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages()[0].contains("at most 2 characters"));
        QVERIFY(w->cmdSave->isEnabled());
    }

    // Cancel after the edited row was deleted elsewhere still returns to browsing, and the SSN
    // left in the box is masked.
    void leavingAnEditOfAVanishedCsrMasksTheSsn() {
        Fixture f;
        frmCSR* w = f.open();
        clickRow(w, 2);
        w->cmdEdit->trigger();
        QCOMPARE(w->txtSSN1->text(), QStringLiteral("900-82-4410"));
        f.plant.exec("DELETE FROM SALESMEN WHERE SLSID = 'MK'");
        w->cmdCancel->trigger();
        QVERIFY(browsing(w));
        QCOMPARE(w->txtSSN1->text(), QStringLiteral("***-**-4410"));
    }

    void aDeleteThatFindsNoRowSaysSo() {
        Fixture f;
        frmCSR* w = f.open();
        // The row is deleted elsewhere before Delete, so the window says no row was found and
        // drops the code from the grid.
        clickRow(w, 4);
        f.plant.exec("DELETE FROM SALESMEN WHERE SLSID = 'TR'");
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->cmdDelete->trigger();
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("No CSR with the code \"TR\" is on file: nothing deleted."));
        QCOMPARE(gridCodes(w), (QStringList{"JS", "MK", "AB", "CL"}));
    }

    // With no rows, Edit and Delete are off and the boxes empty, and a cancelled New empties them
    // again. A saved 'ab ' is listed as 'ab', keeping its case without the blank, and deleting the
    // only row returns to that empty state.
    void anEmptyTableCanBeFilledAndEmptiedAgain() {
        Fixture f(false);
        frmCSR* w = f.open();
        QCOMPARE(w->datCSR->rowCount(), 0);
        QVERIFY(!w->cmdEdit->isEnabled() && !w->cmdDelete->isEnabled());
        QCOMPARE(shownBoxes(w), QStringList(9, QString()));
        w->cmdAdd->trigger();
        typeCsr(w, {"AB", "Ana Beltran"});
        MessageBox::setNextAnswer(QMessageBox::Yes);  // the typing goes
        w->cmdCancel->trigger();
        QCOMPARE(shownBoxes(w), QStringList(9, QString()));

        w->cmdAdd->trigger();
        typeCsr(w, {"ab ", "Ana Beltran"});
        w->cmdSave->trigger();
        QCOMPARE(gridCodes(w), QStringList{"ab"});
        QCOMPARE(selectedRow(w), 1);
        QCOMPARE(w->txtName1->text(), QStringLiteral("Ana Beltran"));
        QVERIFY(w->cmdEdit->isEnabled() && w->cmdDelete->isEnabled());

        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->cmdDelete->trigger();
        QCOMPARE(w->datCSR->rowCount(), 0);
        QCOMPARE(shownBoxes(w), QStringList(9, QString()));
        QVERIFY(!w->cmdEdit->isEnabled() && !w->cmdDelete->isEnabled());
        QVERIFY(searchPrintHelpOff(w));
    }

    void refreshKeepsTheRowNumberAndStartOrdersByCode() {
        Fixture f;
        frmCSR* w = f.open();
        // Refresh rereads the grid, so the added CSR appears, while row 4 stays selected and shows
        // the same CSR.
        clickRow(w, 4);
        f.plant.exec("INSERT INTO SALESMEN (SLSID, SLSNAME) VALUES ('AA', 'Aaron Abel')");
        w->cmdRefresh->trigger();
        QCOMPARE(gridCodes(w).size(), 6);
        QCOMPARE(selectedRow(w), 4);
        QCOMPARE(w->txtName1->text(), QStringLiteral("Tom Reyes"));

        // After Start with these arguments, the next Refresh lists the CSRs by code.
        w->Start(f.plant.databaseFile(), -1, 0, {}, 0, 0);
        w->cmdRefresh->trigger();
        QCOMPARE(gridCodes(w), (QStringList{"AA", "AB", "CL", "JS", "MK", "TR"}));
        // faIndex of the grid at 2 and 3 must give 15.
        QCOMPARE(frmCSR::faIndex(w->grdCSR, 2, 3), std::optional<qint32>(15));
    }

    // A data path with nothing in it empties the grid and raises one message, and the window still
    // opens with Edit off.
    void aMissingDatabaseIsReportedNotFatal() {
        Fixture f;
        programState().DataPath = f.plant.file("nowhere");
        frmCSR* w = f.open();
        QCOMPARE(w->datCSR->rowCount(), 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.startsWith("The list of CSRs could not be read:"));
        QVERIFY(!w->cmdEdit->isEnabled());
    }

    // Opened through the gate's CSR option, the window lists the five demo CSRs, and once it
    // closes neither station timer is running.
    void theGateOpensTheWindowAndLeavesTheStationPaused() {
        GatePlant p;
        p.open(&frmCode::optCSR);
        frmCSR* w = ui::findWindow<frmCSR>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->datCSR->rowCount(), 5);
        w->close();
        QVERIFY(!p.station.Timer1->isEnabled());
        QVERIFY(!p.station.Timer2->isEnabled());
    }
};

// Runs the slots above as a Qt test program, with the moc code included below.
QTEST_MAIN(TestFrmCsr)
#include "test_frm_csr.moc"
