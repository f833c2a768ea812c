/*
 * Exercises the job location window: its customer and job pickers, the fields shown for a job's
 * JOB rows, stock rows, lookup warnings, the location and past-due reports run from its menus, a
 * long report's progress dialog, refreshing on return to the window, and the station menus that
 * open it. Window seeds a small plant unless the demo plant is asked for. It then points the
 * program state at the plant, shows a self-deleting frmLocation and fills its pickers with
 * CustHalvPop. Reports run to their end with printToTheEnd, or step by step through tmrPrint_Timer
 * when a test must stop them partway. cutIn measures whether a picker's text fits its edit field.
 */
#include <QDir>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/message_box.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "location_fixture.h"
#include "print_steps.h"
#include "printout_check.h"
#include "reports/location/frm_location.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "widget_text.h"

using fixture::addJob;
using fixture::addRow;
using fixture::day;

namespace {

// Why a picker's text does not show whole in the room its edit field gives it; empty when it
// does.
QString cutIn(const QComboBox* picker) {
    // The room is the edit's contents width less its left and right text margins and 4 more
    // pixels; the need is the text's pixel advance in the edit's font. A 120 px field with no
    // margins and text of 130 px gives "needs 130 px, has 116".
    const QLineEdit* edit = picker->lineEdit();
    const int room =
        edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right() - 4;
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
    return needed > room ? QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                               .arg(picker->objectName(), edit->text())
                               .arg(needed)
                               .arg(room)
                         : QString();
}

// Five jobs. 00000003 is closed, and its customer differs from that of the first two only in case.
// 00000004 has a stock number with no STOCK row. The three rows of 00000005 are stock rows with
// OrderBy 1 to 3. Job 00000001 has two location rows, the later one at 10:30 in Collate.
void seed(const TestPlant& plant) {
    fixture::addBindery(plant);
    plant.exec("INSERT INTO OPN (DeptID, OpCode, \"Desc\") VALUES ('03', '03003', 'Collate')");
    plant.exec("INSERT INTO STOCK (STOCKID, \"DESC\") VALUES ('1001', 'Gloss Cover')");
    addJob(plant, {"00000001", day(2027, 1, 1), day(2027, 1, 11), 0, "Harbor View"});
    addJob(plant, {"00000002", day(2027, 1, 1), day(2027, 1, 11), 0, "Harbor View"});
    addJob(plant, {"00000003", day(2027, 1, 1), day(2027, 1, 11), 1, "harbor view"});
    addJob(plant, {"00000004", day(2027, 1, 1), day(2027, 1, 11), 0, "Cobalt", "XXXX"});
    addJob(plant, {"00000005", day(2027, 1, 1), day(2027, 1, 11), 0, "Maple"});
    addRow(plant, "00000001", day(2027, 1, 2), "03002", {}, "08:15:00");
    addRow(plant, "00000001", day(2027, 1, 6), "03003", {}, "10:30:00");
    addRow(plant, "00000004", day(2027, 1, 12), "03002");
    addRow(plant, "00000005", day(2027, 1, 3), "AB12", 1);
    addRow(plant, "00000005", day(2027, 1, 3), "500", 2);
    addRow(plant, "00000005", day(2027, 1, 3), "AB12", 3);
}

using printsteps::printToTheEnd;

struct Window {
    explicit Window(bool demo = false) : plant(demo) {
        programState().DatabasePath = plant.databaseFile();
        programState().DataPath = plant.dataFolder();
        // The demo plant brings its own jobs, so seed runs only on a fresh plant.
        if (!demo) seed(plant);
        w = new frmLocation;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->CustHalvPop();
    }
    void chooseJob(const QString& job) { choose(w->cboJob, job); }
    TestPlant plant;
    frmLocation* w;
};

}  // namespace

class TestFrmLocation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only open jobs are offered, so the closed job and its lowercase customer are missing. Once
    // that job is reopened and Refresh reads again, both spellings are listed, each once.
    void pickersHoldOpenJobsAndEachCustomerOnce() {
        Window win;
        QCOMPARE(items(win.w->cboCustomer), QStringList({"Cobalt", "Harbor View", "Maple"}));
        QCOMPARE(items(win.w->cboJob),
                 QStringList({"00000001", "00000002", "00000004", "00000005"}));
        win.plant.exec("UPDATE JOBLOG SET Status = 0 WHERE Job = '00000003'");
        QTest::mouseClick(win.w->cmdRefresh, Qt::LeftButton);
        QCOMPARE(items(win.w->cboCustomer),
                 QStringList({"Cobalt", "Harbor View", "harbor view", "Maple"}));
    }

    // A customer with two open jobs lists both, turns the job label red and leaves the date empty.
    // A customer with one job chooses it at once, turns the label black and shows its start date
    // as MM/DD/YY.
    void aCustomerWithOneJobShowsItAtOnce() {
        Window win;
        choose(win.w->cboCustomer, "Harbor View");
        QCOMPARE(items(win.w->cboJob), QStringList({"00000001", "00000002"}));
        QCOMPARE(win.w->lblJob->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(win.w->txtDate->text().isEmpty());
        choose(win.w->cboCustomer, "Maple");
        QCOMPARE(win.w->lblJob->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(win.w->cboJob->currentText(), QString("00000005"));
        QCOMPARE(win.w->txtDate->text(), QString("01/01/27"));
    }

    // The job opens on its last JOB row, record 2 of 2, with the time cut to hours and minutes.
    // Progress counts days from the start of a job that runs Jan 1 to Jan 11: the Jan 6 row gives
    // 5 of 10 days (50%), and the Jan 2 row gives 1 of 10 (10%).
    void aJobOpensOnItsLastRowWithItsProgress() {
        Window win;
        win.chooseJob("00000001");
        frmLocation* w = win.w;
        QCOMPARE(w->txtStock->text(), QString("1001-Gloss Cover"));
        QCOMPARE(w->txtRecord->text(), QString("2"));
        QCOMPARE(w->vsJob->value(), 2);
        QCOMPARE(w->vsJob->maximum(), 2);
        QCOMPARE(w->txtCode->text(), QString("03003"));
        QCOMPARE(w->txtTime->text(), QString("10:30"));
        QCOMPARE(w->txtDept->text(), QString("Bindery"));
        QCOMPARE(w->txtOper->text(), QString("Collate"));
        QCOMPARE(w->lblPercent->text(), QString("5 of 10 Days - 50% Complete"));
        QCOMPARE(w->pbDate->value(), 5);
        w->vsJob->setValue(1);
        QCOMPARE(w->txtRecord->text(), QString("1"));
        QCOMPARE(w->txtOper->text(), QString("Fold"));
        QCOMPARE(w->lblPercent->text(), QString("1 of 10 Days - 10% Complete"));

        // Job 4's only row is dated after its due date, so the job shows as overdue with the bar
        // full, and the stock field shows the bare stock number.
        win.chooseJob("00000004");  // no STOCK row: the rows load all the same
        QCOMPARE(w->txtStock->text(), QString("XXXX"));
        QCOMPARE(w->txtRecord->text(), QString("1"));
        QCOMPARE(w->lblPercent->text(), QString("Job Overdue!!"));
        QCOMPARE(w->pbDate->value(), w->pbDate->maximum());
    }

    // Going from a job with rows to one with no rows and NULL fields must clear every field, the
    // percent, the bar and the code list; moving the scroller then finds no row and changes
    // nothing.
    void changingJobsLeavesNothingOfThePreviousOne() {
        Window win;
        win.plant.exec("UPDATE JOBLOG SET \"Desc\" = NULL, StockNo = NULL WHERE Job = '00000002'");
        win.chooseJob("00000001");
        win.chooseJob("00000002");
        frmLocation* w = win.w;
        for (QLineEdit* box : {w->txtDesc, w->txtStock, w->txtRecord, w->txtCode, w->txtDept,
                               w->txtOper, w->txtStart, w->txtTime})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(w->lblPercent->text().isEmpty());
        QCOMPARE(w->pbDate->value(), 0);
        QCOMPARE(w->cboCode->count(), 0);
        w->vsJob->setValue(2);  // no row there: nothing happens
        QVERIFY(w->txtCode->text().isEmpty());
    }

    // The row with OrderBy 3 shows its code with "-3" and is treated as an operation. OrderBy 1
    // marks a stock code and OrderBy 2 a stock quantity; both show the raw code in the department
    // field and hide the operation field.
    void stockRowsShowTheirKind() {
        Window win;
        win.chooseJob("00000005");
        frmLocation* w = win.w;
        QCOMPARE(w->txtCode->text(), QString("AB12-3"));  // looked up as an operation code
        QVERIFY(w->lblStock->isHidden());
        QVERIFY(!w->txtOper->isHidden());
        w->vsJob->setValue(1);
        QCOMPARE(w->txtCode->text(), QString("AB12-1"));
        QCOMPARE(w->lblStock->text(), QString("Stock Code:"));
        QVERIFY(!w->lblStock->isHidden());
        QCOMPARE(w->txtDept->text(), QString("AB12"));
        QVERIFY(w->txtOper->isHidden());
        w->vsJob->setValue(2);
        QCOMPARE(w->lblStock->text(), QString("Stock Qty:"));
        QCOMPARE(w->txtDept->text(), QString("500"));
    }

    void aLookupFailureIsWarned() {
        Window win;
        // CustHalvPop runs again after the OPN change and before the job is opened. Job 1's last
        // row is 03003, whose description is now NULL, so exactly one warning is shown while the
        // department name still shows.
        win.plant.exec("UPDATE OPN SET \"Desc\" = NULL WHERE OpCode = '03003'");
        win.w->CustHalvPop();
        win.chooseJob("00000001");
        QCOMPARE(messages(), QStringList({"No Operations and/or Departments Found."}));
        QCOMPARE(MessageBox::shown().last().title, QString("Warning"));
        QCOMPARE(win.w->txtDept->text(), QString("Bindery"));
    }

    void reportsLeaveTheViewAsItWas() {
        Window win;
        win.chooseJob("00000001");
        win.w->vsJob->setValue(1);
        QStringList before;
        for (QLineEdit* box : win.w->findChildren<QLineEdit*>()) before << box->text();
        before << win.w->lblPercent->text() << win.w->lblStartDate->text();
        // Both report menus run to the end and must leave every line edit, the percent and
        // start-date labels and the code list as they were. Each report writes its own PDF in
        // Printouts, and the location report's file is listed first.
        win.w->mnuLoc->trigger();
        printToTheEnd(win.w);
        win.w->mnuPast->trigger();
        printToTheEnd(win.w);
        QStringList after;
        for (QLineEdit* box : win.w->findChildren<QLineEdit*>()) after << box->text();
        after << win.w->lblPercent->text() << win.w->lblStartDate->text();
        QCOMPARE(after, before);
        QCOMPARE(win.w->cboCode->count(), 2);

        const QStringList pdfs =
            printout::pdfFiles(QDir(win.plant.programFolder()).filePath("Printouts"));
        QCOMPARE(pdfs.size(), 2);  // one file a report
        const QString location = printout::text(pdfs[0]);
        QVERIFY(location.contains("Bindery, Collate"));
        QVERIFY(location.contains("00000003"));  // closed jobs print too
        QVERIFY(printout::text(pdfs[1]).remove(' ').contains("PASTDUE"));
        QVERIFY(messages().last().startsWith("The pages were saved as PDF files"));
    }

    // The report shows its progress as soon as it is asked for, and reads no job before the
    // progress is painted; its Cancel ends it after the step in hand, and so does closing the
    // window: the pages so far are one whole document, with no empty page after them. Once
    // ended, the progress stays hidden (its own timer would show it again a few seconds later).
    void aLongReportShowsItsProgressAtOnceAndStops_data() {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<int>("steps");
        QTest::newRow("cancelled while reading") << false << 1;
        QTest::newRow("cancelled after two pages") << false << 5;
        QTest::newRow("the window closed after two pages") << true << 5;
        QTest::newRow("printed to the end") << false << 7;
    }
    void aLongReportShowsItsProgressAtOnceAndStops() {
        QFETCH(bool, closing);
        QFETCH(int, steps);
        Window win;
        // 100 more open jobs make the location report four pages long.
        for (int n = 10; n < 110; ++n)
            addJob(win.plant, {QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')), day(2027, 1, 1),
                               day(2027, 1, 11), 0, "Harbor View"});
        QPointer<frmLocation> w = win.w;
        MessageBox::clearShown();
        w->mnuLoc->trigger();
        auto* progress = w->findChild<QProgressDialog*>("prgPrint");
        QVERIFY(progress && progress->isVisible());
        // Until the first step, the dialog's maximum is 0 so it shows as busy, and the timer does
        // not start until the dialog has been painted.
        QCOMPARE(progress->maximum(), 0);  // the jobs are not read yet
        auto* timer = w->findChild<QTimer*>("tmrPrint");
        QVERIFY(!timer->isActive());
        progress->grab();            // painted as the screen paints it
        QVERIFY(timer->isActive());  // the first step comes once the progress is on the screen
        // The jobs, their locations' names, the pages counted, then a page a step.
        for (int step = 0; step < steps; ++step) w->tmrPrint_Timer();
        // Three steps come before the first page, so each step after the third prints a page: 5
        // steps give 2 pages and 7 give all 4.
        const int pages = steps > 3 ? steps - 3 : 0;
        if (pages > 0 && pages < 4) {
            QCOMPARE(progress->maximum(), 4);
            QCOMPARE(progress->value(), pages);
        }
        if (pages == 4) {
            QVERIFY(!timer->isActive());  // the last page ended the run
        } else if (closing) {
            w->close();
        } else {
            auto* cancel = progress->findChild<QPushButton*>();
            QVERIFY(cancel && cancel->isVisible() && cancel->isEnabled());
            QTest::mouseClick(cancel, Qt::LeftButton);
            QVERIFY(!timer->isActive());
        }
        QCoreApplication::processEvents();  // what the end tells comes after the last step
        const QStringList pdfs =
            printout::pdfFiles(QDir(win.plant.programFolder()).filePath("Printouts"));
        // A run stopped before any page writes no file and shows no message; otherwise the file
        // holds exactly the pages printed.
        QCOMPARE(pdfs.size(), pages > 0 ? 1 : 0);
        if (pages > 0) QCOMPARE(printout::pageCount(pdfs[0]), pages);
        if (!closing) {
            QVERIFY(!progress->isVisible());
            for (const QTimer* own : progress->findChildren<QTimer*>()) QVERIFY(!own->isActive());
            if (pages == 4)
                QVERIFY(messages().last().startsWith("The pages were saved as PDF files"));
            else if (pages > 0)  // a cancelled print says so
                QVERIFY2(messages().last().startsWith(
                             QStringLiteral("Printing was cancelled after %1 pages. They were "
                                            "saved as PDF files")
                                 .arg(pages)),
                         qPrintable(messages().last()));
            else
                QVERIFY(messages().isEmpty());
            w->close();
        }
    }

    // Coming back to the window keeps the job chosen while the open jobs are as they were
    // listed; a job another station added is listed at the next return.
    void theListsAreKeptUntilTheJobsChange() {
        // A return only counts while the window is really active, so each switch waits with
        // QTRY_VERIFY until the window system reports it.
        Window win;
        win.w->activateWindow();
        QTRY_VERIFY(win.w->isActiveWindow());
        win.chooseJob("00000002");
        const QString due = win.w->txtDue->text();
        QVERIFY(!due.isEmpty());
        QWidget other;
        const auto leaveAndComeBack = [&] {
            other.show();
            other.activateWindow();
            QTRY_VERIFY(other.isActiveWindow());
            win.w->activateWindow();
            QTRY_VERIFY(win.w->isActiveWindow());
        };
        leaveAndComeBack();
        QCOMPARE(win.w->cboJob->currentText(), QStringLiteral("00000002"));
        QCOMPARE(win.w->txtDue->text(), due);

        addJob(win.plant, {"00000009", day(2027, 1, 1), day(2027, 1, 11), 0, "Maple"});
        leaveAndComeBack();
        QVERIFY(items(win.w->cboJob).contains("00000009"));
    }

    // On a plant with no jobs, each report menu run to the end gives exactly one message saying
    // nothing was printed, and no PDF is written. The messages are cleared before each run, so the
    // message left after the loop comes from the past-due run and names that report.
    void aPlantWithoutJobsIsToldWhyNothingPrints() {
        TestPlant plant;
        programState().DatabasePath = plant.databaseFile();
        programState().DataPath = plant.dataFolder();
        auto* w = new frmLocation;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        for (QAction* report : {w->mnuLoc, w->mnuPast}) {
            MessageBox::clearShown();
            report->trigger();
            printToTheEnd(w);
            QCOMPARE(messages().size(), 1);
            QVERIFY2(messages()[0].startsWith("No job matched: nothing was printed."),
                     qPrintable(messages()[0]));
        }
        QVERIFY(messages()[0].contains("past-due report"));
        QVERIFY(printout::pdfFiles(QDir(plant.programFolder()).filePath("Printouts")).isEmpty());
        w->close();
    }

    // With JOBLOG renamed, Refresh shows exactly one message about the jobs, and the past-due
    // report then reports its own read failure.
    void aTableThatCannotBeReadIsTold() {
        Window win;
        win.plant.exec("ALTER TABLE JOBLOG RENAME TO OLDLOG");
        MessageBox::clearShown();
        QTest::mouseClick(win.w->cmdRefresh, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(messages().first().startsWith("The jobs could not be read:"));
        win.w->mnuPast->trigger();
        printToTheEnd(win.w);
        QVERIFY(messages().last().startsWith("The report could not read the jobs:"));
    }

    // The past-due menu opens the window titled for that report, shows its prompt and stops both
    // station timers. The location print menu reuses the same window and retitles it. Closing the
    // window and flushing deferred deletes restarts only Timer1. The plain location menu then
    // opens a new window whose banner has two blanks between the words, where the print menu's
    // banner has three.
    void stationMenusOpenTheWindowForEachReport() {
        StartedStation s;
        s.station.mnuIndividual->trigger();
        MessageBox::clearShown();
        s.station.mnuPastPrint->trigger();
        auto* w = ui::findWindow<frmLocation>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(messages(), QStringList({"Please Select Past Due Report from\r\n"
                                          "Reports Menu at top of screen."}));
        QCOMPARE(MessageBox::shown().last().title, QString("Past Due Report"));
        QCOMPARE(w->windowTitle(), QString("Past Due Reports"));
        QCOMPARE(w->Label4->text(), QString("P A S T   D U E   R E P O R T"));
        QVERIFY(!s.station.Timer1->isEnabled());
        QVERIFY(!s.station.Timer2->isEnabled());
        s.station.mnuLocPrint->trigger();
        QCOMPARE(ui::findWindow<frmLocation>(), w);
        QCOMPARE(w->windowTitle(), QString("Job Location"));
        QCOMPARE(w->Label4->text(), QString("L O C A T I O N   R E P O R T"));
        QCOMPARE(MessageBox::shown().last().title, QString("Location Report"));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s.station.Timer1->isEnabled());
        QVERIFY(!s.station.Timer2->isEnabled());
        s.station.mnuLoc->trigger();
        w = ui::findWindow<frmLocation>();
        QCOMPARE(w->windowTitle(), QString("Job Location"));
        QCOMPARE(w->Label4->text(), QString("L O C A T I O N  R E P O R T"));
        w->CustHalvPop();
        QVERIFY(items(w->cboJob).contains("00012351"));  // the demo plant's open jobs
    }

    // After a choice each picker shows its whole text: every customer name of the demo plant
    // (JOBLOG keeps 25 characters of it) and every job number.
    void pickersShowTheirWholeText() {
        // The demo plant includes a customer name of the full 25 characters. Each customer and
        // each of its jobs is chosen in turn, and both pickers are measured after every choice.
        Window win(true);
        const QStringList names = items(win.w->cboCustomer);
        QVERIFY(names.contains(win.plant
                                   .column("SELECT AcctName FROM JOBLOG WHERE Status = 0 AND"
                                           " length(AcctName) = 25")
                                   .value(0)));
        QStringList faults;
        for (const QString& name : names) {
            choose(win.w->cboCustomer, name);
            faults << cutIn(win.w->cboCustomer);
            for (const QString& job : items(win.w->cboJob)) {
                choose(win.w->cboJob, job);
                faults << cutIn(win.w->cboJob) << cutIn(win.w->cboCustomer);
            }
        }
        // cutIn gives an empty string for text that fits, so removing those leaves only the texts
        // that were cut.
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestFrmLocation)
#include "test_frm_location.moc"
