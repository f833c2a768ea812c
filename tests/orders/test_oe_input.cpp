// Order entry as a user goes through it: opening, choosing and showing jobs, the calendar,
// printing, leaving, and what a screen reader is told.

#include <QTest>

#include "accessibility_events.h"
#include "app/composition.h"
#include "key_typing.h"
#include "oe_input_support.h"

using namespace officetest;
using namespace oetest;

class TestOEInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { runSession = {}; }

    void opensUnlockedOnAnEmptyJobTable() {
        Office office;
        office.plant().exec("DELETE FROM JOBLOG");
        OEInput* w = office.open<OEInput>(runSession);
        QCOMPARE(w->windowTitle(), QStringLiteral("Order Entry"));
        QCOMPARE(messages(), QStringList{"Sorry, you have not saved any jobs yet."});
        QVERIFY(!isLocked(w));
        QVERIFY(w->txtJobNo->isEnabled() && !w->txtJobNo->isReadOnly());
        QCOMPARE(w->txtJobNo->text(), QString());
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(w->txtTime->text(), QStringLiteral("5:00:00 PM"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void opensLockedOnAFullJobTable() {
        Office office;
        office.plant().exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
            "i < 403) INSERT INTO JOBLOG (Job) SELECT printf('%08d', i) FROM n");
        OEInput* w = office.open<OEInput>(runSession);
        QCOMPARE(w->lblTotalJobs->text(), QStringLiteral("423 Jobs on File"));
        // A plant ten times as large still reads its count whole.
        const QString large = QStringLiteral("100000 Jobs on File");
        QVERIFY(w->lblTotalJobs->fontMetrics().horizontalAdvance(large) <=
                w->lblTotalJobs->contentsRect().width());
        QCOMPARE(w->txtJobNo->text(), QString());
        QCOMPARE(w->cboJobNo->count(), 423);
        QVERIFY(isLocked(w));
        QCOMPARE(w->txtAcctName->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!office.station().Timer1->isEnabled());
    }

    // The job keeps the name and phone it was saved with; the account chosen again brings the
    // customer's current ones.
    void choosingAJobShowsItsOwnNameAndTheCurrentLookUps() {
        OrderEntry oe;
        oe.plant().exec(
            "UPDATE CUSTOMERS SET AcctName = 'Cobalt Brewing Co.', MainPhone = "
            "'(555) 442-9015 ext 221' WHERE AcctNo = 'COBALTBR'");
        const QString before = wholeRow(oe.plant(), "00012345");
        oe.choose("00012345");
        OEInput* w = oe.window;
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012345"));
        QCOMPARE(w->txtAcctNo->text(), QStringLiteral("COBALTBR"));
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("Cobalt Brewing Company"));
        QCOMPARE(w->txtPhone->text(), QStringLiteral("(555) 442-9015"));
        press(w, "Cut");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(wholeRow(oe.plant(), "00012345"), before);
        oe.choose("00012345");
        ::choose(w->cboAcctNo, "COBALTBR");
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("Cobalt Brewing Co."));
        QCOMPARE(w->txtPhone->text(), QStringLiteral("(555) 442-9015 ext 221"));
        oe.choose("00012345");
        QCOMPARE(w->asDate.at(0)->text(), QStringLiteral("12/07/2026"));
        QCOMPARE(w->asDate.at(2)->text(), QStringLiteral("12/18/2026"));
        QCOMPARE(w->txtTime->text(), QStringLiteral("5:00:00 PM"));
        QCOMPARE(w->txtProdCodeID->text(), QStringLiteral("04"));
        QCOMPARE(w->txtProdCode->text(), QStringLiteral("Booklets & Catalogs"));
        QCOMPARE(w->txtCSR->text(), QStringLiteral("Ana Beltran"));
        QCOMPARE(w->txtStock->text(), QStringLiteral("70# Offset Text White"));
        QCOMPARE(w->txtCost->text(), QStringLiteral("2380"));
        QCOMPARE(w->txtEstHrs->text(), QStringLiteral("22.75"));
        QCOMPARE(w->txtQty->text(), QStringLiteral("800"));
        QVERIFY(w->txtJobDesc->toPlainText().startsWith("Taproom menu booklets"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        QCOMPARE(w->shpSaved->FillColor, QColor(0, 255, 0));
        QCOMPARE(runSession.shown.stockName, QStringLiteral("70# Offset Text White"));
        QVERIFY(items(w->cboStockID).contains("LBL1"));
        oe.choose("00012351");  // no due time stored
        QCOMPARE(w->txtTime->text(), QStringLiteral("17:00"));
    }

    void aCodeNotOnFileLeavesNoDescriptionOfAnotherJob() {
        OrderEntry oe;
        oe.plant().exec(
            "INSERT INTO JOBLOG (Job, AcctNo, AcctName, ProdCode, CSRCode, StockNo) "
            "VALUES ('00000077', 'GONE', 'Old Name Inc', '99', 'ZZ', 'ZZZZ')");
        oe.choose("00012345");
        oe.choose("00000077");
        OEInput* w = oe.window;
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("Old Name Inc"));  // the job's own copy
        QCOMPARE(w->txtStockID->text(), QStringLiteral("ZZZZ"));
        QCOMPARE(w->txtStock->text(), QString());
        QCOMPARE(w->txtProdCode->text(), QString());
        QCOMPARE(w->txtCSR->text(), QString());
    }

    void changesAreTracked() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        w->Image1.at(2)->setFocus();
        QTest::mouseClick(w->Image1.at(2), Qt::LeftButton);
        QVERIFY(w->calDate->isVisible());
        QCOMPARE(w->calDate->selectedDate(), QDate(2026, 12, 18));
        clickDay(w->calDate, QDate(2026, 12, 31));
        QVERIFY(!w->calDate->isVisible());
        QCOMPARE(w->asDate.at(2)->text(), QStringLiteral("12/31/2026"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));  // a date is part of the job
        oe.choose("00012345");
        press(w, "Cut");
        ::choose(w->cboAcctNo, "HARBORVI");
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(w->shpSaved->FillColor, QColor(255, 0, 0));
        QCOMPARE(w->txtAcctNo->text(), QStringLiteral("HARBORVI"));
        QCOMPARE(w->txtAcctName->text(), QStringLiteral("Harbor View Dental Group"));
        leaveBox(w->txtAcctName);  // leaving a name nobody typed keeps the chosen account
        QCOMPARE(w->txtAcctNo->text(), QStringLiteral("HARBORVI"));
        press(w, "Cut");
        QTest::keyClicks(w->txtAcctName, " East");
        leaveBox(w->txtAcctName);  // a name typed over no longer belongs to the account
        QCOMPARE(w->txtAcctNo->text(), QString());
        oe.choose("00012345");
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Saved"));
        w->txtQty->setText("900");
        leaveBox(w->txtQty);
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
    }

    void actionsWithoutAJobSaySo() {
        OrderEntry oe;
        press(oe.window, "Cut");
        press(oe.window, "Delete");
        press(oe.window, "Print");
        QCOMPARE(messages(),
                 QStringList({"Select a Job to Edit First", "Select a Job before Deleting",
                              "Please click edit and select from Job No. Drop Down List "
                              "to Print Pick Slip/Work Order!"}));
    }

    void printShowsWhatTheWindowShowsSavedOrNot() {
        OrderEntry oe;
        oe.choose("00012345");
        press(oe.window, "Cut");
        oe.window->txtQty->setText("950");
        press(oe.window, "Print");
        const QStringList pdfs =
            printout::pdfFiles(QDir(oe.plant().programFolder()).filePath("Printouts"));
        QCOMPARE(pdfs.size(), 1);
        const QString page = printout::text(pdfs.first(), 1);
        for (const char* shown : {"00012345", "Cobalt Brewing Company", "Booklets & Catalogs",
                                  "70# Offset Text White", "950", "Ana Beltran"})
            QVERIFY2(page.contains(QString::fromUtf8(shown)), shown);
        QCOMPARE(stored(oe.plant(), "00012345", "QTY"), QStringList{"800"});
    }

    void quitResumesTheStationAndTheRunKeepsTheSnapshot() {
        OrderEntry oe;
        oe.choose("00012345");
        oe.window->txtQty->setText("5");
        press(oe.window, "Undo");
        QVERIFY(!oe.window->isVisible());
        QCOMPARE(messages(), QStringList());
        QCOMPARE(stored(oe.plant(), "00012345", "QTY"), QStringList{"800"});
        QVERIFY(oe.station().Timer1->isEnabled());
        QVERIFY(!oe.station().Timer2->isEnabled());
        OEInput* again = oe.open<OEInput>(runSession);
        QVERIFY(again != oe.window || again->isVisible());
        QCOMPARE(runSession.shown.job, QStringLiteral("00012345"));
        QCOMPARE(runSession.shown.stockName, QStringLiteral("70# Offset Text White"));
        QCOMPARE(again->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(again->txtJobNo->text(), QString());
        QCOMPARE(again->txtStock->text(), QString());  // no job shown, no stock name
        QVERIFY(isLocked(again));
    }

    // Opened again in the same run, the window compares its boxes with what it showed before
    // the close: an account name typed as the job shown then had it still belongs to the account
    // beside it. A new run knows no name shown.
    void theRunKeepsWhatTheWindowShowedAcrossAClose_data() {
        QTest::addColumn<bool>("sameRun");
        QTest::newRow("the same run") << true;
        QTest::newRow("a new run") << false;
    }
    void theRunKeepsWhatTheWindowShowedAcrossAClose() {
        QFETCH(bool, sameRun);
        OrderEntry oe;
        oe.choose("00012345");
        press(oe.window, "Undo");
        oe.plant().exec("DELETE FROM JOBLOG");  // opened again, every box is open to typing
        if (!sameRun) runSession = {};
        OEInput* again = oe.open<OEInput>(runSession);
        QTest::keyClicks(again->txtAcctNo, "COBALTBR");  // no list yet: typed
        leaveBox(again->txtAcctNo);
        QCOMPARE(again->txtAcctName->text(), QStringLiteral("Cobalt Brewing Company"));
        again->txtAcctName->selectAll();
        QTest::keyClicks(again->txtAcctName, "Cobalt Brewing Company");
        leaveBox(again->txtAcctName);
        QCOMPARE(again->txtAcctNo->text(), sameRun ? QStringLiteral("COBALTBR") : QString());
    }

    // A new job is measured against the job chosen before it, as the run's snapshot is taken
    // only when a job is chosen; its close asks against the new job's blank boxes.
    void aNewJobKeepsTheSnapshotOfTheJobChosen() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        press(w, "New");
        QCOMPARE(runSession.shown.job, QStringLiteral("00012345"));
        ::choose(w->cboAcctNo, "COBALTBR");
        w->txtAcctName->selectAll();
        QTest::keyClicks(w->txtAcctName, "Cobalt Brewing Company");
        leaveBox(w->txtAcctName);
        QCOMPARE(w->txtAcctNo->text(), QStringLiteral("COBALTBR"));
    }

    // Null dates of the job chosen second must not show the first job's dates.
    void aJobShowsOnlyItsOwnValues() {
        OrderEntry oe;
        OEInput* w = oe.window;
        const QString before = wholeRow(oe.plant(), "00012351");
        oe.choose("00012350");
        QCOMPARE(w->asDate.at(1)->text(), QStringLiteral("01/05/2027"));
        oe.choose("00012351");  // no proof, press or bind date, no due time
        for (int i : {1, 3, 4}) QCOMPARE(w->asDate.at(i)->text(), QString());
        QCOMPARE(w->asDate.at(0)->text(), QStringLiteral("12/14/2026"));
        QCOMPARE(w->asDate.at(2)->text(), QStringLiteral("01/15/2027"));
        QCOMPARE(w->txtTime->text(), QStringLiteral("17:00"));
        press(w, "Cut");
        press(w, "Save");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(wholeRow(oe.plant(), "00012351"), before);
        press(w, "Print");
        const QString page = printout::text(printedPage(oe.plant()), 1);
        QVERIFY2(!page.contains("01/05/2027") && !page.contains("01/07/2027"), qPrintable(page));
    }

    // A code typed into the stock box is the stock item of the whole page.
    void aTypedStockCodeIsTheOnePrinted() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");  // stock 7010
        press(w, "Cut");
        w->txtStockID->selectAll();
        QTest::keyClicks(w->txtStockID, "8020");
        press(w, "Print");  // straight from the box: the toolbar takes no focus
        QCOMPARE(w->txtStock->text(), QStringLiteral("80# Gloss Text White"));
        QCOMPARE(w->cboStockID->currentText(), QStringLiteral("8020"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        const QString pdf = printedPage(oe.plant());
        const QString page = printout::text(pdf, 1);
        QCOMPARE(page.count("8020, 80# Gloss Text White"), 2);  // the Stock field and the Pull row
        QVERIFY(!page.contains("7010"));
        const QStringList codes = printout::barCodes(pdf, 1);
        QVERIFY2(codes.contains("8020") && !codes.contains("7010"), qPrintable(codes.join(' ')));
        w->txtStockID->selectAll();
        QTest::keyClicks(w->txtStockID, "2405");
        leaveBox(w->txtStockID);
        QCOMPARE(w->txtStock->text(), QStringLiteral("24# Bond White Wove"));
        press(w, "Save");
        QCOMPARE(stored(oe.plant(), "00012345", "StockNo"), QStringList{"2405"});
    }

    // A job gone from the file (deleted at another desk) is no job to show as saved.
    void aJobNoLongerOnFileIsSaidSo() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        oe.plant().exec("DELETE FROM JOBLOG WHERE Job = '00012346'");
        oe.choose("00012346");
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().startsWith("Job 00012346 is no longer on file"));
        QCOMPARE(w->lblSaved->text(), QStringLiteral("Not Saved"));
        QCOMPARE(w->txtAcctName->text(), QString());
        QCOMPARE(w->asDate.at(0)->text(), QString());
        QVERIFY(!items(w->cboJobNo).contains("00012346"));
    }

    // A job number typed without Enter, then a click on Delete or Save: the click shows the
    // typed job and ends there; the next click acts on the job now shown.
    void aJobTypedThenPressedIsShownFirst_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Delete") << "Delete";
        QTest::newRow("Save") << "Save";
    }
    void aJobTypedThenPressedIsShownFirst() {
        QFETCH(QString, key);
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        const QString before = wholeRow(oe.plant(), "00012345");
        const QString typed = wholeRow(oe.plant(), "00012346");
        w->txtJobNo->setFocus(Qt::MouseFocusReason);
        w->txtJobNo->selectAll();
        QTest::keyClicks(w->txtJobNo, "00012346");
        MessageBox::clearShown();
        QToolButton* button = w->Toolbar1->findChild<QToolButton*>(key);
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012346"));
        QCOMPARE(wholeRow(oe.plant(), "00012345"), before);
        QCOMPARE(wholeRow(oe.plant(), "00012346"), typed);
        if (key != "Delete") return;
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(stored(oe.plant(), "00012346", "Job"), QStringList());
        QCOMPARE(wholeRow(oe.plant(), "00012345"), before);
    }

    // While jobs are looked at, a job number typed into Job No and Enter shows that job, with or
    // without its leading zeros; a number not on file beeps and leaves the shown job.
    void aTypedJobNumberShowsTheJob() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        for (const char* typed : {"12346", "00012347"}) {
            w->txtJobNo->selectAll();
            QTest::keyClicks(w->txtJobNo, typed);
            QTest::keyClick(w->txtJobNo, Qt::Key_Return);
            const QString job = QString::fromLatin1(typed).rightJustified(8, u'0');
            QCOMPARE(w->txtJobNo->text(), job);
            QCOMPARE(
                w->txtAcctName->text(),
                oe.plant().column("SELECT AcctName FROM JOBLOG WHERE Job = ?", {job}).value(0));
        }
        const int beeps = ui::beepCount();
        w->txtJobNo->selectAll();
        QTest::keyClicks(w->txtJobNo, "99999999");
        QTest::keyClick(w->txtJobNo, Qt::Key_Return);
        QCOMPARE(ui::beepCount(), beeps + 1);
        QCOMPARE(w->txtJobNo->text(), QStringLiteral("00012347"));
        QCOMPARE(messages(), QStringList());
    }

    // Opened from its picture while the focus is in the Job No list, the calendar takes the
    // focus to its date box, and Esc closes the calendar only: the window and the unsaved edit
    // stay.
    void escClosesOnlyTheCalendarOpenedFromItsPicture() {
        OrderEntry oe;
        OEInput* w = oe.window;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        oe.choose("00012345");
        press(w, "Cut");  // unlocks the job for changes
        const QSize size = w->size();
        const QString shown = w->txtPhone->text();
        QTest::mouseClick(w->txtPhone, Qt::LeftButton);
        QTest::keyClicks(w->txtPhone, "9");
        const QString typed = w->txtPhone->text();
        QVERIFY(typed != shown);
        QTest::mouseClick(w->cboJobNo, Qt::LeftButton);
        QTest::mouseClick(w->Image1.at(1), Qt::LeftButton);
        QVERIFY(w->calDate->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->asDate.at(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->calDate->isVisible());
        QVERIFY(w->isVisible());
        QCOMPARE(w->size(), size);
        QCOMPARE(w->txtPhone->text(), typed);
        QCOMPARE(messages(), QStringList());
    }

    // The calendar covers no box; Esc, a date picked or the focus moving on close it, and the
    // focus is back in its date box rather than on a toolbar button.
    void theCalendarCoversNoBox() {
        OrderEntry oe;
        OEInput* w = oe.window;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        oe.choose("00012345");
        press(w, "Cut");
        QTest::mouseClick(w->Image1.at(2), Qt::LeftButton);
        QVERIFY(w->calDate->isVisible());
        for (QWidget* box : w->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box)) &&
                box->isVisible() && !w->calDate->isAncestorOf(box))
                QVERIFY2(!QRect(box->mapTo(w, QPoint(0, 0)), box->size())
                              .intersects(w->calDate->geometry()),
                         qPrintable(box->objectName()));
        QVERIFY(w->rect().contains(w->calDate->geometry()));
        w->asDate.at(2)->setFocus();
        QTest::keyClick(w->asDate.at(2), Qt::Key_Escape);
        QVERIFY(!w->calDate->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->asDate.at(2));
        QTest::mouseClick(w->Image1.at(2), Qt::LeftButton);
        w->txtAcctName->setFocus(Qt::MouseFocusReason);  // a click aimed at the next box
        QVERIFY(!w->calDate->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->txtAcctName);
        QCOMPARE(w->asDate.at(2)->text(), QStringLiteral("12/18/2026"));
    }

    // New and Quit drop edits not yet saved only when the user says so.
    void newOrQuitAsksBeforeDroppingEdits() {
        OrderEntry oe;
        OEInput* w = oe.window;
        oe.choose("00012345");
        press(w, "Cut");
        press(w, "New");  // nothing typed yet: nothing to ask
        QCOMPARE(messages(), QStringList());
        const QString job = w->txtJobNo->text();
        w->txtAcctName->setText("Walk-in");
        leaveBox(w->txtAcctName);
        MessageBox::setNextAnswer(QMessageBox::No);
        press(w, "New");
        MessageBox::setNextAnswer(QMessageBox::No);
        press(w, "Undo");
        QCOMPARE(messages(),
                 QStringList(2, "Your changes to job " + job + " are not saved.\n\nDrop them?"));
        QCOMPARE(w->txtJobNo->text(), job);
        QCOMPARE(maxJob(oe.plant()), job);
        QVERIFY(w->isVisible());
        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(w, "Undo");
        QVERIFY(!w->isVisible());
    }

    // Each control a user reaches by Tab is named after the caption beside it.
    void everyControlReachedIsNamed() {
        OrderEntry oe;
        const std::map<QString, QString> expected = {
            {"asDate(0)", "Start Date"}, {"txtTime", "Due Time"},    {"txtAcctNo", "Acct No"},
            {"cboAcctNo", "Acct No"},    {"txtJobNo", "Job No"},     {"cboJobNo", "Job No"},
            {"txtAcctName", "AcctName"}, {"txtPhone", "Phone"},      {"cboProdCodeID", "Prod Code"},
            {"cboCSRID", "CSR"},         {"cboStockID", "Stock ID"}, {"txtJobDesc", "Job Desc"},
        };
        for (QWidget* control : oe.window->findChildren<QWidget*>()) {
            // A drop-down's edit area is read as the drop-down itself.
            const bool partOfList = qobject_cast<QComboBox*>(control->parentWidget());
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(oe.window) ||
                partOfList)
                continue;
            // Qt on Linux reads a drop-down by its value: a reader names it by the label it
            // stands in relation to.
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(read, qPrintable(control->objectName()));
            QString name = read->text(QAccessible::Name);
            if (qobject_cast<QComboBox*>(control)) {
                const auto labels = read->relations(QAccessible::Label);
                QVERIFY2(labels.size() == 1, qPrintable(control->objectName()));
                name = labels.first().first->text(QAccessible::Name);
            }
            name = name.remove(u':').trimmed();
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
            if (const auto it = expected.find(control->objectName()); it != expected.end())
                QCOMPARE(name, it->second);
        }
    }

    // A screen reader hears each code list's new value, picked or filled in for a chosen job.
    void theCodeListsTellAScreenReaderTheirNewValues() {
        OrderEntry oe;
        OEInput* w = oe.window;
        AccessibilityEvents told;
        oe.choose("00012345");
        QCOMPARE(told.lastValue(w->cboJobNo), QStringLiteral("00012345"));
        QCOMPARE(told.lastValue(w->cboAcctNo), w->txtAcctNo->text());
        QCOMPARE(told.lastValue(w->cboCSRID), w->txtCSRID->text());
        press(w, "Cut");
        ::choose(w->cboAcctNo, "COBALTBR");
        QCOMPARE(told.lastValue(w->cboAcctNo), QStringLiteral("COBALTBR"));
    }

    // The gate opens it over the run's session, which the program keeps.
    void theGateOpensIt() {
        StartedStation s;
        chooseArea(s.station, s.plant, &frmCode::optOrder);
        OEInput* w = firstpaint::filled(ui::findWindow<OEInput>());
        QVERIFY(w && w->isVisible());
        QVERIFY(w->lblTotalJobs->text().endsWith(" Jobs on File"));
        ::choose(w->cboJobNo, "00012346");
        QCOMPARE(app::orderEntrySession().shown.job, QStringLiteral("00012346"));
    }
};

QTEST_MAIN(TestOEInput)
#include "test_oe_input.moc"
