/*
 * Exercises the customer import window through QTest, much as a user would. Each test builds an
 * ImportFixture and chooses an export through the test-mode open dialog. It clicks Start to copy
 * the customer rows and STRIP to merge them. It then checks the window's list, labels, progress
 * bar and focus, the message boxes shown, and the rows left in the plant's database. The timed
 * batches are stepped by hand through tmrBatch_Timer with batchMs at zero, and
 * MessageBox::clearShown resets the recorded boxes so that each count covers one action. The
 * helpers in the anonymous namespace build export files and probe Tab order, screen fit and a
 * message box's details button.
 */
#include <QAccessible>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "../setup/master_windows_support.h"
#include "common/file_dialog.h"
#include "common/printer_ui.h"
#include "common/program_state.h"
#include "common/program_version.h"
#include "common/text_rules.h"
#include "import/frm_path_qb.h"
#include "import/frm_qb_cust_import.h"
#include "import/help_windows.h"
#include "setup/gate/frm_code.h"

using namespace mastertest;

namespace {

// A header of eight columns and two customer rows. The first row quotes its city line so that its
// comma stays inside one field. The second row leaves BADDR3 empty and puts its city line in
// BADDR4. Its name holds non-ASCII bytes, which the first test expects to be read as Windows-1252.
// Its city line is split into the City "Lyon" and the Zip "45011".
const QByteArray kExport =
    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tBADDR3\tBADDR4\n"
    "CUST\tCUSTOM PRINTING\t1\t0\tCUSTOM PRINTING\t5 Main St\t\"Fudge, CA 94555\"\t\n"
    "CUST\tCaf\xe9 Lumi\xe8re\t2\t0\tCaf\xe9 Lumi\xe8re\t7 Rue\t\tLyon, OH 45011\n";

// Every test starts with Cust.iif holding kExport, and with the open dialog answering from the
// queue filled by setNextAnswer or setNextCancel.
struct ImportFixture : Fixture<frmQBCustImport> {
    ImportFixture() : Fixture(true) {
        OpenFileDialog::setTestMode(true);
        plant.write("Cust.iif", kExport);
    }
    // Chooses the export and copies its rows, as the user does before STRIP.
    frmQBCustImport* started(const QString& name, const QByteArray& content) {
        // The file is written before the window opens, so a name other than Cust.iif can carry
        // other content.
        plant.write(name, content);
        frmQBCustImport* w = open();
        // The answer is queued before the click because Command1 asks the dialog at once. The
        // chosen path then reaches txtCustIIF, as the first test checks.
        OpenFileDialog::setNextAnswer(plant.file(name));
        w->Command1->click();
        // Start copies the chosen file's customer rows, and only after that is STRIP offered.
        w->cmdStart->click();
        return w;
    }
};

// The controls Tab reaches in the window, in order, starting from `first`.
QList<QWidget*> tabStops(QWidget* window, QWidget* first) {
    // Focus moves only in an active window, so a window that never becomes active yields an empty
    // list, which makes a caller's isEmpty check fail.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return {};
    first->setFocus();
    QList<QWidget*> stops;
    // The loop stops when focus comes back to a widget already seen, which closes the cycle, or
    // when nothing has focus. For example, Command1, txtCustIIF, Command1 yields two stops.
    for (QWidget* at = QApplication::focusWidget(); at && !stops.contains(at);
         at = QApplication::focusWidget()) {
        stops << at;
        // Tab is sent to the widget that holds the focus now, and the next pass reads where focus
        // went.
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return stops;
}

// An export of `names`, each a whole row of the six columns its header names.
QByteArray exportOf(const QStringList& names) {
    // Each row has exactly six fields: CUST, the name, 1, 0, the name again as BADDR1, and "1
    // Quay". None of them is short. Non-ASCII names are written as UTF-8.
    QByteArray file = "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\r\n";
    for (const QString& n : names)
        file += ("CUST\t" + n + "\t1\t0\t" + n + "\t1 Quay\r\n").toUtf8();
    return file;
}

// An export of the 2011-2018 layout, each customer with the credit limit given.
QByteArray withCreditLimits(const QList<std::pair<QString, QString>>& customers) {
    QStringList header{"!CUST"};
    // Placeholder names C2 to C28 after "!CUST" give a header of 28 columns, the width each row
    // gets below.
    for (int column = 2; column <= 28; ++column) header << QStringLiteral("C%1").arg(column);
    QByteArray file = header.join(u'\t').toUtf8() + "\r\n";
    for (const auto& [name, limit] : customers) {
        QStringList fields(28);
        fields[0] = "CUST";
        fields[4] = name;
        fields[25] = limit;
        file += fields.join(u'\t').toUtf8() + "\r\n";
    }
    return file;
}

// Whether a window lies whole within its screen's room.
bool onTheScreen(const QWidget* window) {
    // frameGeometry includes the title bar and availableGeometry leaves out panels, so the whole
    // decorated window must fit into the usable screen area.
    return window->screen()->availableGeometry().contains(window->frameGeometry());
}

QString sizeOf(const QWidget* window) {
    // Gives the width and height, for example "640x480", so that a failed fit check prints the
    // box's size.
    return QStringLiteral("%1x%2").arg(window->width()).arg(window->height());
}

// Whether Tab, pressed round a window once, reaches `control`.
bool reachedByTab(QWidget* window, const QWidget* control) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    // At most ten presses, so a control that Tab never reaches ends the loop instead of cycling
    // forever.
    for (int stops = 0; stops < 10 && QApplication::focusWidget() != control; ++stops)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == control;
}

// The message box's button that shows its details.
QAbstractButton* detailsButton(QMessageBox* box) {
    // Returns the first button with ActionRole. It is null when the box has none, and then the
    // caller reads only the box's main text.
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::ActionRole) return button;
    return nullptr;
}

}  // namespace

class TestFrmQbCustImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anExportIsChosenCopiedAndMerged() {
        ImportFixture f;
        f.station.startUp();
        // Starting the station up is what registers the area opener checked here.
        QVERIFY(frmCode::hasAreaOpener(frmCode::QuickBooksImport));
        frmQBCustImport* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("QuickBooks/Halvenor Customer Import"));
        // The 2012 option is chosen on opening, and Start stays hidden until a file is chosen.
        QVERIFY(w->opt2012->isChecked());
        QVERIFY(w->cmdStart->isHidden());
        OpenFileDialog::setNextCancel();
        w->Command1->click();
        QVERIFY(w->cmdStart->isHidden());  // a cancelled dialog chose nothing
        QVERIFY(w->txtCustIIF->text().isEmpty());
        OpenFileDialog::setNextAnswer(f.plant.file("Cust.iif"));
        w->Command1->click();
        QCOMPARE(w->Command1->text(), QStringLiteral("Customer File to Import"));
        QVERIFY(!w->cmdStart->isHidden());
        // Choosing the 2000 option stores its code "0" in QBVers.Dat at once, without any Start.
        w->opt2000->click();
        QCOMPARE(f.plant.read("QBVers.Dat"), QByteArray("0\r\n"));
        // The window must be active for the mouse click and the focus checks that follow to take
        // effect.
        QVERIFY(mastertest::activate(w));
        QTest::mouseClick(w->cmdStart, Qt::LeftButton);
        QCOMPARE(w->lstCust->count(), 2);
        QCOMPARE(ui::beepCount(), 2);
        // The focus goes on to STRIP, the next step; a row read is told field by field, never
        // as the export's line with its tabs.
        QCOMPARE(w->focusWidget(), w->cmdStrip);
        const QString row =
            QAccessible::queryAccessibleInterface(w->lstCust)->child(0)->text(QAccessible::Name);
        QCOMPARE(row, QStringLiteral("CUST, CUSTOM PRINTING, 1, 0, CUSTOM PRINTING, 5 Main St, "
                                     "Fudge, CA 94555"));  // the quoted field without its quotes
        w->cmdStrip->click();
        QCOMPARE(messages(), QStringList());
        // Names are listed in file order. The second name is decoded from the export's single-byte
        // text.
        QCOMPARE(listed(w->lstCust), (QStringList{"CUSTOM PRINTING", "Café Lumière"}));
        QCOMPARE(w->lblEncoding->text(), QStringLiteral("Read as Windows-1252 (ANSI) text."));
        QCOMPARE(w->pb1->value(), w->pb1->maximum());
        // Two rows were read: Café Lumière, already on file, is updated, and CUSTOM PRINTING is
        // added.
        QCOMPARE(w->lblCount->text(), QStringLiteral("2 of 2 rows read; 1 added, 1 updated"));
        QVERIFY(w->lstFailed->isHidden() && w->cmdCancel->isHidden());
        // The demo's Café Lumière is matched by its name and updated; the other is new.
        QCOMPARE(f.plant.column("SELECT ClientID||'|'||City||'|'||Zip FROM CLIENT WHERE Name "
                                "IN ('CUSTOM PRINTING', 'Café Lumière') ORDER BY Name"),
                 (QStringList{"CAFELUMI|Lyon|45011", "000105|Fudge|94555"}));
        QVERIFY(!w->cmdExit->isHidden());
        QCOMPARE(w->pb1->value(), w->pb1->maximum());  // a finished run shows 100 %
        QCOMPARE(w->Text1[0]->text(), QStringLiteral("Café Lumière"));
        // Timer1 is switched off first, so that its being on again after Exit shows that Exit
        // turned it back on.
        f.station.Timer1->setEnabled(false);
        w->cmdExit->click();
        QCOMPARE(messages(), QStringList{"Be sure to Refresh Customers in Job Tracking"});
        QVERIFY(f.station.Timer1->isEnabled());
    }

    void startReportsWhatItCannotDo() {
        ImportFixture f;
        frmQBCustImport* w = f.open();
        w->txtCustIIF->setText("Cust*.iif");
        w->cmdStart->click();
        QCOMPARE(messages(), QStringList{"File Must Have IIF Extenstion. Please Try Again"});
        // The recorded boxes are cleared between refusals so that each check sees only the last
        // click's message.
        MessageBox::clearShown();
        f.plant.write("Empty.iif", {});
        w->txtCustIIF->setText(f.plant.file("Empty.iif"));
        w->cmdStart->click();
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages()[0].startsWith("The file " + f.plant.file("Empty.iif") +
                                         " is empty: no customer rows found."));
        // An empty file sends the user back to choosing: the instruction shows again and Start
        // hides.
        QVERIFY(!w->lblInstruct->isHidden() && w->cmdStart->isHidden());
        MessageBox::clearShown();
        const QString missing = f.plant.file("Mistyped.iif");
        w->txtCustIIF->setText(missing);
        w->cmdStart->click();
        QCOMPARE(messages(), QStringList{"The file " + missing + " cannot be read."});
        // Reading a mistyped name must not create that file.
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!w->lblInstruct->isHidden());
        QVERIFY(w->cmdStart->isHidden());
    }

    void stripOnlyFollowsAFileReadWholeInThisRun_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        // The first case chooses no file at all. The markers "folder" and "missing" make a
        // directory or no file in place of written content.
        QTest::newRow("none chosen") << QString() << QByteArray();
        QTest::newRow("0 bytes") << "Empty.iif" << QByteArray("");
        QTest::newRow("binary") << "Picture.iif" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\r", 12);
        QTest::newRow("UTF-16 without mark")
            << "Wide.iif" << QByteArray("C\0U\0S\0T\0\t\0A\0\r\0\n\0", 18);
        QTest::newRow("a folder") << "Folder.iif" << QByteArray("folder");
        QTest::newRow("missing") << "Missing.iif" << QByteArray("missing");
    }
    void stripOnlyFollowsAFileReadWholeInThisRun() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        ImportFixture f;
        // An earlier run imported the export; an address was changed by hand since.
        frmQBCustImport* w = f.started("Cust.iif", kExport);
        QVERIFY(w->cmdStrip->isVisible());
        QVERIFY(w->rect().contains(w->cmdStrip->geometry()));  // on screen, not below the edge
        QVERIFY(tabStops(w, w->Command1).contains(w->cmdStrip));
        // This first run really merges the rows, so any later STRIP would overwrite the hand-made
        // change below.
        w->cmdStrip->click();
        w->close();
        // Pending deferred deletions are processed before a new window is shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString changed = "UPDATE CLIENT SET City = 'Moved' WHERE Name = 'CUSTOM PRINTING'";
        f.plant.exec(changed);
        MessageBox::clearShown();

        w = ui::showWindow<frmQBCustImport>();
        if (!file.isEmpty()) {
            if (content == "folder")
                QDir().mkpath(f.plant.file(file));
            else if (content != "missing")
                f.plant.write(file, content);
            OpenFileDialog::setNextAnswer(f.plant.file(file));
            w->Command1->click();
            w->cmdStart->click();
            // Each refused choice shows exactly one message.
            QCOMPARE(messages().size(), 1);  // the refusal
        }
        QVERIFY(!w->cmdStrip->isVisible());
        const QList<QWidget*> stops = tabStops(w, w->Command1);
        QVERIFY(!stops.isEmpty());
        QVERIFY(!stops.contains(w->cmdStrip));
        // Space at every control Tab reaches but the file-name box starts nothing.
        for (QWidget* stop : stops)
            if (stop != w->txtCustIIF) QTest::keyClick(stop, Qt::Key_Space);
        // No count was shown and the hand-edited City is still "Moved", so no key press started a
        // merge.
        QVERIFY(w->lblCount->text().isEmpty());
        QCOMPARE(f.plant.column("SELECT City FROM CLIENT WHERE Name = 'CUSTOM PRINTING'"),
                 QStringList{"Moved"});
    }

    void aVersionChosenWithoutTheMouseIsUsed_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("arrow key") << true;
        QTest::newRow("assistive technology") << false;
    }
    void aVersionChosenWithoutTheMouseIsUsed() {
        QFETCH(bool, keyboard);
        ImportFixture f;
        frmQBCustImport* w = f.open();
        if (keyboard) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            w->opt2012->setFocus();
            // Left from opt2012 checks opt2004. That option maps to code "2", just as opt2000 maps
            // to "0" and opt2012 to "3".
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        } else {
            QAccessibleInterface* option = QAccessible::queryAccessibleInterface(w->opt2004);
            QVERIFY(option && option->actionInterface());
            // The toggle action stands in for a screen reader choosing the option without any key
            // or mouse event.
            option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }
        QVERIFY(w->opt2004->isChecked());
        QCOMPARE(w->gOpt, QStringLiteral("2"));
        // The code is stored in QBVers.Dat straight away, however the option was chosen.
        QCOMPARE(f.plant.read("QBVers.Dat"), QByteArray("2\r\n"));
    }

    // After a refused file and after STRIP every control shown lies whole inside the window, and
    // the focus waits where a screen reader tells the user what happened.
    void refusalsAndResultsStayWholeAndAreAnnounced() {
        ImportFixture f;
        // Collects the visible direct children that start inside the window's width but do not lie
        // wholly within its rectangle. Children placed at or beyond the right edge are not
        // counted.
        const auto cut = [](QWidget* w) {
            QStringList cut;
            for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisibleTo(w) && c->x() < w->width() && !w->rect().contains(c->geometry()))
                    cut << c->objectName();
            // lblCount counts as cut when its wrapped text needs more height than the label has.
            if (auto* count = w->findChild<QLabel*>("lblCount");
                count->isVisibleTo(w) && count->heightForWidth(count->width()) > count->height())
                cut << "lblCount's text";
            return cut;
        };
        frmQBCustImport* w = f.started("Cust.iif", kExport);  // rows shown, then a refusal
        f.plant.write("Empty.iif", {});
        w->txtCustIIF->setText(f.plant.file("Empty.iif"));
        // Start is shown again by hand so that the refusal of the empty file happens on a window
        // that already lists rows.
        w->cmdStart->setVisible(true);
        w->cmdStart->click();
        QCOMPARE(cut(w), QStringList());
        // After a refusal, focus goes back to Command1, where a new file is chosen.
        QCOMPARE(w->focusWidget(), w->Command1);

        w = f.started("Many.iif", exportOf({"A Long Customer Name Co", "Second Long Name Ltd"}));
        w->cmdStrip->setFocus();
        w->cmdStrip->click();
        QCOMPARE(cut(w), QStringList());
        QCOMPARE(w->focusWidget(), w->cmdExit);
        // Exit's accessible description repeats the count, so the result is read out where the
        // focus lands.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->cmdExit)->text(QAccessible::Description),
                 w->lblCount->text());
    }

    void stripRunsInBatchesShowsTheCountAndCancels() {
        ImportFixture f;
        const QStringList names = {"Batch A", "Batch B", "Batch C", "Batch D", "Batch E"};
        frmQBCustImport* w = f.started("Many.iif", exportOf(names));
        w->batchMs = 0;  // one customer a batch
        w->cmdStrip->click();
        // The first batch runs inside the click itself, so one of the five rows is already done
        // before any tick.
        QCOMPARE(w->lblCount->text(), QStringLiteral("1 of 5 rows read; 1 added, 0 updated"));
        QCOMPARE(w->pb1->value(), 1);
        QVERIFY(w->findChild<QTimer*>("tmrBatch")->isActive());
        QVERIFY(!w->cmdCancel->isHidden() && w->cmdExit->isHidden());
        // One hand-made tick runs the second batch, which brings the list to two names.
        w->tmrBatch_Timer();
        QCOMPARE(listed(w->lstCust), names.mid(0, 2));
        w->cmdCancel->click();
        QVERIFY(!w->findChild<QTimer*>("tmrBatch")->isActive());
        QVERIFY(w->cmdCancel->isHidden() && !w->cmdExit->isHidden());
        QCOMPARE(messages().size(), 1);
        // The message counts what stays and what was left: 2 added, 0 updated, and 3 of the 5 rows
        // unread.
        QVERIFY2(messages()[0].startsWith("The import was cancelled. 2 customers were added and "
                                          "0 updated, and stay; the last 3 of the 5 rows were "
                                          "not read."),
                 qPrintable(messages()[0]));
        // The two customers written before Cancel stay committed.
        QCOMPARE(f.plant.column("SELECT Name FROM CLIENT WHERE Name LIKE 'Batch %' ORDER BY Name"),
                 names.mid(0, 2));
    }

    // A batch's notes show once its step has returned and before the next batch; closing the
    // window at a note leaves the rest unsaid and the rows after it unread.
    void notesShowBetweenBatches_data() {
        QTest::addColumn<bool>("closeAtFirst");
        QTest::newRow("answered") << false;
        QTest::newRow("window closed at the first note") << true;
    }
    void notesShowBetweenBatches() {
        QFETCH(bool, closeAtFirst);
        ImportFixture f;
        // Clients without their account, address and contact rows: each batch adds and tells.
        f.plant.exec(
            "INSERT INTO CLIENT (ClientID, Name) VALUES ('000300', 'Note A'), "
            "('000301', 'Note B')");
        frmQBCustImport* w = f.started("Notes.iif", exportOf({"Note A", "Note B"}));
        w->batchMs = 0;  // one customer a batch
        MessageBox::clearShown();
        QStringList seen;  // each box, with the customers read when it showed
        // Each box is recorded with the number of customers listed when it showed. In the closing
        // case, the window is closed from inside the first box.
        MessageBox::whenShown([&](const MessageBox::Shown& box) {
            seen << QStringLiteral("%1 after %2").arg(box.text).arg(w->lstCust->count());
            if (closeAtFirst) w->close();
        });
        w->cmdStrip->click();
        while (w->isVisible() && w->cmdExit->isHidden()) w->tmrBatch_Timer();
        // The hook is cleared so that no later box is recorded into seen, which goes out of scope.
        MessageBox::whenShown({});
        const QString note = QStringLiteral("Record Not Found... Creating New Record after %1");
        if (closeAtFirst) {
            // Only the first note showed and only Note A got its account row. Closing at the note
            // kept Note B from being read.
            QCOMPARE(seen, QStringList{note.arg(1)});
            QCOMPARE(f.plant.column("SELECT Name FROM CLIENT c JOIN CUSTOMERS u ON "
                                    "u.AcctNo = c.ClientID WHERE Name LIKE 'Note %'"),
                     QStringList{"Note A"});
            return;
        }
        // There are six notes, three for each client: the first three showed with one row listed
        // and the last three with two.
        QCOMPARE(seen.size(), 6);
        QCOMPARE(seen.mid(0, 3), QStringList(3, note.arg(1)));
        QCOMPARE(seen.mid(3), QStringList(3, note.arg(2)));
    }

    void closingTheWindowStopsTheRunBetweenBatchesWithoutAWord() {
        ImportFixture f;
        const QStringList names = {"Close A", "Close B", "Close C"};
        frmQBCustImport* w = f.started("Close.iif", exportOf(names));
        w->batchMs = 0;  // one customer a batch
        w->cmdStrip->click();
        QTimer* batches = w->findChild<QTimer*>("tmrBatch");
        QVERIFY(batches->isActive());
        // close() must stop the batch timer itself, or further ticks would keep writing.
        QVERIFY(w->close());
        QVERIFY(!batches->isActive());
        w->tmrBatch_Timer();  // a tick already queued does nothing
        QVERIFY(messages().isEmpty());
        // Only the customer from the click's own first batch was written.
        QCOMPARE(f.plant.column("SELECT Name FROM CLIENT WHERE Name LIKE 'Close %'"),
                 names.mid(0, 1));
    }

    // Each row left out is named with its line in the export, those refused at STRIP too, whose
    // rows went through the work file: a quote left open in an address ran it over the columns
    // that follow, too long to store.
    void customersNotImportedAreListedApartWithTheirLineAndReason() {
        ImportFixture f;
        // The trigger makes the database refuse to insert a client named Refusé, so that row fails
        // at STRIP and not at Start.
        f.plant.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON CLIENT WHEN NEW.Name = 'Refusé' "
            "BEGIN SELECT RAISE(ABORT, 'no'); END");
        QByteArray file = exportOf({"Gööd", "Refusé"});
        file += "CUST\tCut\t3\t0\tCut Ltd\r\n";
        file += "CUST\tOpen Quote\t4\t0\tOpen Quote\t\"1 Quay\t" + QByteArray(300, 'x') +
                "\t\"Ann\"\t9\r\n";
        frmQBCustImport* w = f.started("Mixed.iif", file);
        // The names are encoded as UTF-8, so the window reports UTF-8.
        QCOMPARE(w->lblEncoding->text(), QStringLiteral("Read as UTF-8 text."));
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages()[0].startsWith("Customer rows shorter than the !CUST header of " +
                                          f.plant.file("Mixed.iif") +
                                          " were left out whole: 1 (line 4)."),
                 qPrintable(messages()[0]));
        MessageBox::clearShown();
        w->cmdStrip->click();
        // Only Gööd is stored. The short row comes first in the failed list, and the rows refused
        // at STRIP follow in file order.
        QCOMPARE(listed(w->lstCust), QStringList{"Gööd"});
        const QStringList failed = listed(w->lstFailed);
        QCOMPARE(failed.size(), 3);
        QVERIFY(failed[0].startsWith("Line 4, Cut Ltd: the row has 5 of the 6 columns"));
        QVERIFY(failed[1].startsWith("Line 3, Refusé: a value is too long for its column"));
        QVERIFY(failed[2].startsWith("Line 5, Open Quote: a value is too long for its column"));
        QVERIFY(!w->lstFailed->isHidden());
        QCOMPARE(messages(), QStringList{"3 customers were not imported (lines 3, 4, 5 of the "
                                         "file); they are listed under \"Not imported\" with "
                                         "the reason."});
        QCOMPARE(f.plant.column("SELECT count(*) FROM CLIENT WHERE Name IN ('Refusé', 'Cut Ltd', "
                                "'Open Quote')"),
                 QStringList{"0"});
    }

    // The run's summary names each customer imported without the credit limit the file gave.
    void anUnsoundCreditLimitIsNamedInTheSummary() {
        ImportFixture f;
        frmQBCustImport* w =
            f.started("Limits.iif", withCreditLimits({{"Owing", "-500"}, {"Sound", "750"}}));
        QCOMPARE(messages(), QStringList());
        w->cmdStrip->click();
        QCOMPARE(listed(w->lstCust), (QStringList{"Owing", "Sound"}));
        QCOMPARE(messages(), QStringList{"1 customer was imported without the credit limit the "
                                         "file gave (a new customer has 0, a customer on file "
                                         "keeps its own):\r\nLine 2, Owing: its credit limit "
                                         "\"-500\" is not a number from 0 to 99999999 and was not "
                                         "stored"});
        // The refused limit leaves the new customer at 0.0, while Sound keeps 750.0.
        QCOMPARE(f.plant.column("SELECT Name||' '||CreditLimit FROM CLIENT WHERE Name IN "
                                "('Owing', 'Sound') ORDER BY rowid"),
                 (QStringList{"Owing 0.0", "Sound 750.0"}));
    }

    // However many there are: each is named, the last as the first, in the summary's text or in
    // its box's scrolling details, and the box stays on the screen, its details shown or not.
    void everyUnsoundCreditLimitIsNamed_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("12") << 12;
        QTest::newRow("2,000") << 2000;
    }
    void everyUnsoundCreditLimitIsNamed() {
        QFETCH(int, count);
        ImportFixture f;
        QList<std::pair<QString, QString>> customers;
        for (int i = 1; i <= count; ++i)
            customers.append({QStringLiteral("Owing %1").arg(i), "-1"});
        // The data cases use 12 and 2,000 customers, so the box gets either a short text or one
        // long enough to need details.
        frmQBCustImport* w = f.started("Limits.iif", withCreditLimits(customers));
        w->cmdStrip->click();
        while (w->isVisible() && w->cmdExit->isHidden()) w->tmrBatch_Timer();
        QCOMPARE(messages().size(), 1);
        const MessageBox::Shown summary = MessageBox::shown().first();
        QVERIFY2(summary.text.startsWith(
                     QStringLiteral("%1 customers were imported without the credit limit "
                                    "the file gave (a new customer has 0, a customer on file "
                                    "keeps its own):\r\n")
                         .arg(count)),
                 qPrintable(summary.text.left(200)));

        // A real box is built from the recorded summary and shown, so that its size and details
        // can be measured on the screen.
        std::unique_ptr<QMessageBox> box(MessageBox::make(w, summary));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY2(onTheScreen(box.get()), qPrintable(sizeOf(box.get())));
        // The summary separates its lines with CR LF, while the details text is split at LF below.
        QStringList lines = box->text().split("\r\n");
        if (QAbstractButton* showDetails = detailsButton(box.get())) {
            QVERIFY(showDetails->isVisible());
            QTest::mouseClick(showDetails, Qt::LeftButton);
            auto* details = box->findChild<QTextEdit*>();
            QVERIFY(details && details->isVisible());
            QVERIFY2(onTheScreen(box.get()), qPrintable(sizeOf(box.get())));
            QVERIFY(reachedByTab(box.get(), details));  // its keys scroll it
            lines += details->toPlainText().split(u'\n');
        }
        for (int i = 1; i <= count; ++i) {
            const QString named = QStringLiteral(
                                      "Line %1, Owing %2: its credit limit \"-1\" is not "
                                      "a number from 0 to 99999999 and was not stored")
                                      .arg(i + 1)
                                      .arg(i);
            QVERIFY2(lines.contains(named), qPrintable(named));
        }
    }

    void anUnknownStoredVersionIsSaidAndReplaced() {
        TestPlant plant(true);
        // An unknown stored code is shown in a message and then replaced by "3", the 2012 option.
        plant.write("QBVers.Dat", "7\r\n");
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        programState().LocalDataPath = plant.dataFolder();
        auto* w = ui::showWindow<frmQBCustImport>();
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().contains("\"7\""));
        QVERIFY(w->opt2012->isChecked());
        QCOMPARE(w->gOpt, QStringLiteral("3"));
        QCOMPARE(plant.read("QBVers.Dat"), QByteArray("3\r\n"));
    }

    void anEmptyImportFolderFallsBackToTheDataFolder() {
        TestPlant plant;
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        programState().QBPath.clear();
        // When the import folder is empty, the work folder falls back to the data folder.
        QCOMPARE(frmQBCustImport::workFolder(), programState().DataPath);
    }

    void theFolderWindowKeepsANameWithACommaWhole() {
        TestPlant plant;
        const QString folder = plant.programFolder() + "/QB, exports";
        QDir().mkpath(folder);
        // The check file is absent before the first opening of the window and is created empty by
        // it.
        QVERIFY(!QFileInfo::exists(frmPathQB::checkFile()));
        auto* w = ui::showWindow<frmPathQB>();
        QCOMPARE(plant.read("qvQBCk.dat"), QByteArray());  // made, empty, by the first opening
        QVERIFY(QFileInfo::exists(frmPathQB::checkFile()));
        QCOMPARE(w->Text1->text(), QStringLiteral("No Folder Selected"));
        QVERIFY(programState().QBPath.isEmpty());
        w->Text1->setText(folder);
        w->cmdPath->click();
        // The folder is written twice, each time on its own CR LF line, and reads back whole
        // despite its comma.
        QCOMPARE(plant.read("qvQBCk.dat"), text::crlfLines({folder, folder}));
        programState().QBPath.clear();
        // The deferred deletion is processed so that a fresh window reads the check file again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = ui::showWindow<frmPathQB>();
        QCOMPARE(programState().QBPath, folder);
        QCOMPARE(w->Text1->text(), folder);
        // Option2 puts the path back to the default folder.
        w->Option2->click();
        QCOMPARE(programState().QBPath, programState().defaultFolder());
        w->close();
    }

    void theInstructionsPrintAndTheAboutWindowCloses() {
        TestPlant plant;
        auto* w = ui::showWindow<frmExport>();
        QVERIFY(w->lblInstruct->text().endsWith("called File and then Path.\r\n\r\n"));
        PrinterDialog::setNextAnswerCancel();
        w->cmdPrint->click();
        // A cancelled print creates no PDF folder. Choosing the folder then yields exactly one
        // file in it.
        QCOMPARE(QDir(plant.programFolder() + "/Pdf").exists(), false);
        PrinterDialog::setNextAnswerPdfFolder(plant.programFolder() + "/Pdf");
        w->cmdPrint->click();
        QCOMPARE(QDir(plant.programFolder() + "/Pdf").entryList(QDir::Files).size(), 1);
        auto* about = ui::showWindow<frmAboutImport>();
        QCOMPARE(about->lblVersion->text(), QStringLiteral("Version ") + program::version());
        // Escape closes the About window.
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(!about->isVisible());
    }
};

QTEST_MAIN(TestFrmQbCustImport)
#include "test_frm_qb_cust_import.moc"
