// The time card and daily activity windows as the station's Reports menu opens them.
#include <QTest>

#include "activity_fixture.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "demo_activity.h"
#include "print_steps.h"
#include "printout_check.h"
#include "reports/activity/frm_daily.h"
#include "reports/activity/frm_time_clock.h"
#include "station_driver.h"

namespace {

// Gives the window only while it is visible, so a window that was found but is hidden, or was
// never opened, comes back as null, and the tests treat both as not shown.
template <class W>
W* shown() {
    W* window = ui::findWindow<W>();
    return window && window->isVisible() ? window : nullptr;
}

// Adds one MODA row for employee 02 on job 00012345, with the same value as both login and logout
// time. A plain clock posting uses op code 02001 and 00:00 elapsed; the lunch row passes 09001
// with 00:30.
void clock(const TestPlant& plant, const QString& date, const QString& time,
           const QString& opCode = QStringLiteral("02001"),
           const QString& elapsed = QStringLiteral("00:00")) {
    plant.exec(
        "INSERT INTO MODA (DATE, EMPLID, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, OPCODE) "
        "VALUES (?, '02', ?, ?, ?, '00012345', ?)",
        {date, time, time, elapsed, opCode});
}

// Employee 02's day today (with half an hour of lunch) and a day in 2023; the card opened on it.
frmTimeClock* openTimeCard(StartedStation& s) {
    // The table is emptied first so that only the five rows below count. The 14th runs from 07:00
    // to 15:30, which is the 008:30 the card shows, and the 008:00 it also shows is that less the
    // lunch row's 00:30.
    s.plant.exec("DELETE FROM MODA");
    clock(s.plant, "2026-12-14", "07:00");
    clock(s.plant, "2026-12-14", "12:00", "09001", "00:30");
    clock(s.plant, "2026-12-14", "15:30");
    clock(s.plant, "2023-06-01", "07:00");
    clock(s.plant, "2023-06-01", "08:00");
    // The menu action opens the card; shown() returns null if the card did not end up visible.
    s.station.mnuTimeCard->trigger();
    return shown<frmTimeClock>();
}

// Gives an empty string when no message box has been shown; otherwise the text of the most recent
// one.
QString lastMessage() {
    return MessageBox::shown().isEmpty() ? QString() : MessageBox::shown().last().text;
}

// Column 0 of each top-level row, in list order, so the comparisons also check the order of the
// postings.
QStringList listedJobs(const frmDaily* window) {
    QStringList jobs;
    for (int i = 0; i < window->lvwList->topLevelItemCount(); ++i)
        jobs << window->lvwList->topLevelItem(i)->text(0);
    return jobs;
}

}  // namespace

// Each slot builds its own StartedStation, so no state carries from one test to the next.
class TestActivityWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeCardOpensOnTodayOfFirstEmployee();
    void timeCardRangesAndCustomDates();
    void timeCardExitResumesStation();
    void dailyListsTodaysPostingsAndPrints();
    void aBusyDayPrintsInStepsAndTakesCancel();
    void dailyActsOnlyOnCompleteDates();
    void dailyReportOfADemoDayListsItsPostings();
    void dailyListsThePostingsARestoreLost();
};

void TestActivityWindows::timeCardOpensOnTodayOfFirstEmployee() {
    StartedStation s;
    auto* card = openTimeCard(s);
    QVERIFY(card);
    // While the card is open, both station timers are stopped.
    QVERIFY(!s.station.Timer1->isEnabled());
    QVERIFY(!s.station.Timer2->isEnabled());
    QCOMPARE(card->windowTitle(), QStringLiteral("Employee Time Card"));
    QCOMPARE(card->cboEmplID->currentText(), QStringLiteral("02"));
    QCOMPARE(card->cmbDates->currentText(), QStringLiteral("Today"));
    QCOMPARE(card->lblDates->text(), QStringLiteral("12/14/2026"));
    QCOMPARE(card->lblName->text(), QStringLiteral("Press Crew"));
    QCOMPARE(card->lblSSN->text(), QStringLiteral("***-**-0102"));
    QCOMPARE(card->lblTotals[0]->text(), QStringLiteral("008:30"));
    QCOMPARE(card->lblTotals[1]->text(), QStringLiteral("008:00"));
    // The number is chosen from the list, never typed.
    QTest::keyClicks(card->cboEmplID, QStringLiteral("04"));
    QCOMPARE(card->cboEmplID->currentText(), QStringLiteral("02"));
    // Employee 04 has no MODA rows, so the name changes but the total falls to 000:00, and no
    // message box is raised.
    choose(card->cboEmplID, QStringLiteral("04"));
    QCOMPARE(card->lblName->text(), QStringLiteral("Maria Lopez"));
    QCOMPARE(card->lblTotals[0]->text(), QStringLiteral("000:00"));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestActivityWindows::timeCardRangesAndCustomDates() {
    StartedStation s;
    auto* card = openTimeCard(s);
    QVERIFY(card);
    // With <All> the date label is blank. The total adds the 2023 day's 07:00 to 08:00 hour to the
    // 008:30 of the 14th, giving 009:30.
    choose(card->cmbDates, QStringLiteral("<All>"));
    QCOMPARE(card->lblDates->text(), QString());
    QCOMPARE(card->lblTotals[0]->text(), QStringLiteral("009:30"));  // 2023 counts too
    // Taken from today, 12/14/2026, the previous month is 11/01 to 11/30. It has no postings, and
    // a named range keeps the date boxes hidden.
    choose(card->cmbDates, QStringLiteral("Last Month"));
    QCOMPARE(card->lblDates->text(), QStringLiteral("11/01/2026 - 11/30/2026"));
    QCOMPARE(card->lblTotals[0]->text(), QStringLiteral("000:00"));
    QVERIFY(card->txtDate[0]->isHidden());
    // Custom shows both date boxes and their calendar buttons, and fills the start box with the
    // start of the range shown before it, 11/01/2026.
    choose(card->cmbDates, QStringLiteral("Custom"));
    QVERIFY(!card->txtDate[0]->isHidden() && !card->Image1[1]->isHidden());
    QCOMPARE(card->txtDate[0]->text(), QStringLiteral("11/01/2026"));
    // A picked day changes the box only; the next choice recomputes.
    card->Image1_Click(1);
    QVERIFY(card->calDate->isVisible());
    card->calDate_Click(QDate(2026, 12, 31));
    QVERIFY(card->calDate->isHidden());
    QCOMPARE(card->txtDate[1]->text(), QStringLiteral("12/31/2026"));
    QCOMPARE(card->lblTotals[0]->text(), QStringLiteral("000:00"));
    // Choosing Custom again recomputes over 11/01/2026 to 12/31/2026, which takes in the 14th, so
    // the total is 008:30.
    choose(card->cmbDates, QStringLiteral("Custom"));
    QCOMPARE(card->lblTotals[0]->text(), QStringLiteral("008:30"));
    // November has no 31st. The error quotes the bad text, and the totals from the last good range
    // stay on screen.
    card->txtDate[0]->setText(QStringLiteral("11/31/2026"));
    choose(card->cmbDates, QStringLiteral("Custom"));
    QVERIFY(lastMessage().startsWith(QStringLiteral("Error: \"11/31/2026\"")));
    QCOMPARE(card->lblTotals[0]->text(), QStringLiteral("008:30"));  // kept
}

void TestActivityWindows::timeCardExitResumesStation() {
    StartedStation s;
    s.station.mnuTimeCard->trigger();
    auto* card = shown<frmTimeClock>();
    QVERIFY(card);
    // The card closes from a posted event, so QTRY_VERIFY waits for it to go. After that both
    // timers run again, and the database holds exactly one view, TimeClock.
    QTest::mouseClick(card->cmdExit, Qt::LeftButton);
    QTRY_VERIFY(!shown<frmTimeClock>());
    QVERIFY(s.station.Timer1->isEnabled());
    QVERIFY(s.station.Timer2->isEnabled());
    QCOMPARE(s.plant.column("SELECT name FROM sqlite_master WHERE type = 'view'"),
             QStringList{"TimeClock"});
}

void TestActivityWindows::dailyListsTodaysPostingsAndPrints() {
    StartedStation s;
    // Two scan sequences, one for employee 02 and one for 04, give the day its two postings.
    scanAll(s.station, {"02", "02001", "00012345"});
    scanAll(s.station, {"04", "03001", "00012346"});
    s.station.mnuDaily->trigger();
    auto* daily = shown<frmDaily>();
    QVERIFY(daily);
    QVERIFY(!s.station.Timer1->isEnabled());
    QCOMPARE(daily->asStart->text(), QStringLiteral("12/14/2026"));
    // Jobs are listed with three leading spaces, and names are padded to 13 characters: "Press
    // Crew" has 10 plus 3 spaces.
    QCOMPARE(listedJobs(daily), (QStringList{"   00012345", "   00012346"}));
    QCOMPARE(daily->lvwList->topLevelItem(0)->text(1), QStringLiteral("Press Crew   "));
    QTest::mouseClick(daily->cmdReport, Qt::LeftButton);
    // The print is driven through all of its steps, and it must leave exactly one PDF in the
    // program's Printouts folder.
    printsteps::printToTheEnd(daily);
    const QStringList files =
        printout::pdfFiles(QDir(s.plant.programFolder()).filePath(QStringLiteral("Printouts")));
    QCOMPARE(files.size(), 1);
    const QString text = printout::text(files[0]);
    QVERIFY(text.contains(QStringLiteral("Press, Make Ready")));
    QVERIFY(text.contains(QStringLiteral("Maria Lopez")));
    QVERIFY(text.contains(QStringLiteral("Page No. 1 of 1")));
    daily->close();
    // Closing the window restarts Timer1.
    QVERIFY(s.station.Timer1->isEnabled());
}

// A busy day prints a page a step: the progress shows at once with its Cancel, and a Cancel
// leaves the pages printed so far as a whole document.
void TestActivityWindows::aBusyDayPrintsInStepsAndTakesCancel() {
    StartedStation s;
    QStringList postings;
    // Jobs 00012000 to 00012099, zero-padded to 8 digits, all posted for 12/14/2026.
    for (int i = 0; i < 100; ++i)
        postings << fixture::posting(QStringLiteral("%1").arg(12000 + i, 8, 10, QChar(u'0')),
                                     "Press Crew", "Press", "Running", QTime(8, 0), "02002");
    fixture::post(s.plant.dataFolder(), QDate(2026, 12, 14), postings);
    s.station.mnuDaily->trigger();
    auto* daily = shown<frmDaily>();
    QVERIFY(daily);
    QCOMPARE(daily->lvwList->topLevelItemCount(), 100);
    QTest::mouseClick(daily->cmdReport, Qt::LeftButton);
    auto* progress = daily->findChild<QProgressDialog*>("prgPrint");
    QVERIFY(progress && progress->isVisible());
    const QString printouts = QDir(s.plant.programFolder()).filePath("Printouts");
    QVERIFY(printout::pdfFiles(printouts).isEmpty());  // nothing printed before a step
    // The shop tables read, the pages counted, then the first page.
    for (int step = 0; step < 3; ++step) daily->tmrPrint_Timer();
    // The maximum of 3 is the page count: 100 rows at 44 a page need 3 pages. A value of 1 means
    // one page has been printed.
    QCOMPARE(progress->maximum(), 3);
    QCOMPARE(progress->value(), 1);
    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel && cancel->isVisible() && cancel->isEnabled());
    // Cancel hides the progress dialog. The PDF holds only the one finished page, and the closing
    // message reports that count.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!progress->isVisible());
    QCoreApplication::processEvents();  // what the end tells comes after the last step
    const QStringList pdfs = printout::pdfFiles(printouts);
    QCOMPARE(pdfs.size(), 1);
    QCOMPARE(printout::pageCount(pdfs[0]), 1);
    QVERIFY(lastMessage().startsWith("Printing was cancelled after 1 page."));
    daily->close();
}

void TestActivityWindows::dailyActsOnlyOnCompleteDates() {
    StartedStation s;
    // The 13th has a single posting, while the window opens on the 14th.
    fixture::post(
        s.plant.dataFolder(), QDate(2026, 12, 13),
        {fixture::posting("00012340", "Press Crew", "Press", "Running", QTime(8, 0), "02002")});
    s.station.mnuDaily->trigger();
    auto* daily = shown<frmDaily>();
    QVERIFY(daily);
    QApplication::setActiveWindow(daily);
    QCoreApplication::processEvents();  // the window opens on today, which has no postings
    QVERIFY(daily->lblNoPostings->isVisible());
    const QStringList before = QDir(s.plant.dataFolder()).entryList(QDir::Files);
    // Half-typed dates (one- or three-digit years, a missing year) and month 13 are not complete
    // dates. Each must leave the list empty and must not show the no-postings notice either.
    for (const char* typed : {"1", "12/", "12/1", "12/13/2", "12/13/202", "13/13/2026"}) {
        daily->asStart->setText(QString::fromLatin1(typed));
        QVERIFY2(listedJobs(daily).isEmpty(), typed);
        QVERIFY2(!daily->lblNoPostings->isVisible(), typed);  // no day asked yet
    }
    daily->asStart->setText(QStringLiteral("12/13/2026"));
    QCOMPARE(listedJobs(daily), QStringList{"   00012340"});
    QVERIFY(!daily->lblNoPostings->isVisible());
    // A day without postings, in a month with a file and in one without: the list says so.
    for (const char* day : {"12/12/2026", "10/13/2026"}) {
        daily->asStart->setText(QString::fromLatin1(day));
        QVERIFY(listedJobs(daily).isEmpty());
        QVERIFY(daily->lblNoPostings->isVisible());
        QCOMPARE(daily->lblNoPostings->text(),
                 QStringLiteral("No posting was made on %1: the day's list is empty.").arg(day));
    }
    // Reading never creates a file: the data folder lists the same files as before the reads.
    QCOMPARE(QDir(s.plant.dataFolder()).entryList(QDir::Files), before);
    // With an empty list, Report only shows a message and writes no PDF.
    QTest::mouseClick(daily->cmdReport, Qt::LeftButton);
    QCOMPARE(lastMessage(), QStringLiteral("Cannot Print a Report if No Data Available"));
    QVERIFY(printout::pdfFiles(QDir(s.plant.programFolder()).filePath("Printouts")).isEmpty());
}

void TestActivityWindows::dailyReportOfADemoDayListsItsPostings() {
    StartedStation s;
    QVERIFY(demo::loadActivity(s.plant));
    const QStringList months = QDir(s.plant.dataFolder()).entryList({"WX*.dat"}, QDir::Files);
    QVERIFY(!months.isEmpty());
    const QByteArray written = s.plant.read(months.first());
    // Running the demo's file writer a second time must leave the first month file byte for byte
    // the same.
    QVERIFY(demo::writeMonthFiles(s.plant));  // the run script run again adds nothing
    QCOMPARE(s.plant.read(months.first()), written);

    // Picks the date with the most MODA rows, taking the earliest such date when counts tie.
    const QDate day = QDate::fromString(
        s.plant.column("SELECT DATE FROM MODA GROUP BY DATE ORDER BY count(*) DESC, DATE").first(),
        Qt::ISODate);
    s.station.mnuDaily->trigger();
    auto* daily = shown<frmDaily>();
    QVERIFY(daily);
    QApplication::setActiveWindow(daily);
    QCoreApplication::processEvents();  // the window opens on today first
    daily->asStart->selectAll();
    // The date is typed without leading zeros. The box keeps that short form, and the list still
    // loads the day.
    QTest::keyClicks(daily->asStart, day.toString(QStringLiteral("M/d/yyyy")));  // typed short
    const QVariantList onDay{day.toString(Qt::ISODate)};
    QStringList jobs;
    // The expected order is MODA's LOGINTIME, then rowid, each job with the list's three-space
    // prefix. The day must have more than one posting so that the order is actually tested.
    for (const QString& job :
         s.plant.column("SELECT JOB FROM MODA WHERE DATE = ? ORDER BY LOGINTIME, rowid", onDay))
        jobs << QStringLiteral("   ") + job;
    QVERIFY(jobs.size() > 1);
    QCOMPARE(daily->asStart->text(), day.toString(QStringLiteral("M/d/yyyy")));
    QCOMPARE(listedJobs(daily), jobs);

    QTest::mouseClick(daily->cmdReport, Qt::LeftButton);
    printsteps::printToTheEnd(daily);
    const QStringList files =
        printout::pdfFiles(QDir(s.plant.programFolder()).filePath(QStringLiteral("Printouts")));
    QCOMPARE(files.size(), 1);
    const QString text = printout::text(files[0]);
    // The PDF must show each job, each login time of the day, and the name of each employee who
    // posted that day.
    for (const QString& job : jobs) QVERIFY2(text.contains(job.trimmed()), qPrintable(job));
    for (const QString& time : s.plant.column("SELECT LOGINTIME FROM MODA WHERE DATE = ?", onDay))
        QVERIFY2(text.contains(time), qPrintable(time));
    for (const QString& name :
         s.plant.column("SELECT e.Name FROM MODA m JOIN EMPLOYEES e ON e.EmplID = m.EMPLID"
                        " WHERE m.DATE = ?",
                        onDay))
        QVERIFY2(text.contains(name), qPrintable(name));
}

// The README's restore: the monthly files kept aside with the backup's database, the bytes beyond
// the backup's copy being the lost postings, and Daily Activity at a station pointed at them
// listing every posting of the day, where the restored plant lists the backup's only.
void TestActivityWindows::dailyListsThePostingsARestoreLost() {
    StartedStation s;
    scanAll(s.station, {"02", "02001", "00012345"});
    // The backup is taken after the first scan only: the database file, copied as DOVovu.dud, and
    // the December file WX2612.dat.
    QTemporaryDir backup, afterRestore;
    const QString month = QStringLiteral("WX2612.dat");
    const auto copy = [](const QString& from, const QString& folder, const QString& name) {
        QFile::remove(QDir(folder).filePath(name));
        return QFile::copy(from, QDir(folder).filePath(name));
    };
    QVERIFY(copy(s.plant.databaseFile(), backup.path(), "DOVovu.dud"));
    QVERIFY(copy(s.plant.file(month), backup.path(), month));
    scanAll(s.station, {"04", "03001", "00012346"});
    scanAll(s.station, {"05", "02002", "00012345"});

    // afterRestore pairs the backup's database with the current month file, which also holds the
    // two later postings.
    QVERIFY(copy(s.plant.file(month), afterRestore.path(), month));
    QVERIFY(copy(QDir(backup.path()).filePath("DOVovu.dud"), afterRestore.path(), "DOVovu.dud"));
    // The bytes past the backup copy's size are what the restore loses: two CRLF-ended lines, one
    // for each later scan.
    const QByteArray lost = s.plant.read(month).mid(QFileInfo(backup.path() + "/" + month).size());
    QCOMPARE(lost.count("\r\n"), 2);
    QVERIFY(lost.contains("Maria Lopez") && lost.contains("Tom Becker"));
    // The live data folder is then overwritten with the backup, which is the restored plant.
    for (const QString& name : {QStringLiteral("DOVovu.dud"), month})
        QVERIFY(copy(QDir(backup.path()).filePath(name), s.plant.dataFolder(), name));

    // Points the program's data path at a folder, opens Daily Activity, and returns its jobs, or
    // "no window" if it did not show. It closes the window and flushes deferred deletions, so the
    // closed window is gone before the next call.
    const auto listedOn = [&](const QString& plantFolder) {
        programState().DataPath = plantFolder;  // as File > Path sets it
        s.station.mnuDaily->trigger();
        auto* daily = shown<frmDaily>();
        if (!daily) return QStringList{"no window"};
        const QStringList jobs = listedJobs(daily);
        daily->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return jobs;
    };
    QCOMPARE(listedOn(s.plant.dataFolder()), QStringList{"   00012345"});
    // The station pointed at afterRestore lists all three postings in scan order. The restored
    // plant lists only the backup's one.
    QCOMPARE(listedOn(afterRestore.path()),
             (QStringList{"   00012345", "   00012346", "   00012345"}));
}

QTEST_MAIN(TestActivityWindows)
#include "test_activity_windows.moc"
