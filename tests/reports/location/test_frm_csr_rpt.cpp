/*
 * Drives the CSR report window through its widgets and checks the PDF files it prints. The tests
 * cover the CSR picker, the portrait and landscape forms, the printer dialog's answers, filters
 * that match no job, paging of long groups, column edges, stopping between pages, the view toggle
 * and read failures. Window points the program state at a fresh TestPlant, loads the demo postings
 * unless told not to, and shows a frmCSRrpt that deletes itself on close. printReport clicks Print
 * and runs the report's timer steps to the end through printsteps, so every check after it sees a
 * finished run. Some tests skip the window and call printCsrReport directly with groups built by
 * manyJobsOfJulie.
 */
#include <QDir>
#include <QTest>
#include <QTimer>

#include "common/message_box.h"
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "location_fixture.h"
#include "print_steps.h"
#include "printout_check.h"
#include "reports/location/csr_report_pages.h"
#include "reports/location/frm_csr_rpt.h"
#include "station_driver.h"
#include "widget_text.h"

using fixture::addJob;
using fixture::addRow;
using fixture::day;
using namespace location::csr;

namespace {

// Lets a title printed with spaced-out letters be found by its letters alone.
QString withoutBlanks(QString text) {
    return text.remove(' ');
}

// The paths are set before the window is made, so the window works on this plant's database and
// data folder.
struct Window {
    explicit Window(bool demo = true) : plant(demo) {
        programState().DatabasePath = plant.databaseFile();
        programState().DataPath = plant.dataFolder();
        if (demo) fixture::loadDemoActivity(plant);
        w = new frmCSRrpt;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    // Printouts is the folder where prints go when no other folder was chosen in the printer
    // dialog.
    QStringList printouts() const {
        return printout::pdfFiles(QDir(plant.programFolder()).filePath("Printouts"));
    }
    TestPlant plant;
    frmCSRrpt* w;
};

QStringList listed(const WorkList* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->text(row);
    return lines;
}

// Print Report clicked, and the report's pages drawn as its timer starts them, to its end.
void printReport(frmCSRrpt* w) {
    // Fails early when Print is hidden or disabled, rather than clicking a button that does
    // nothing.
    QVERIFY(w->cmdPrint->isVisible() && w->cmdPrint->isEnabled());
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    printsteps::printToTheEnd(w);
}

// One CSR with `count` jobs due the same day at the same place.
CsrGroup manyJobsOfJulie(int count) {
    // Job numbers are i padded with zeros to eight digits: 1 gives 00000001 and 1200 gives
    // 00001200.
    CsrGroup group{"Julie Sorensen", {}};
    for (int i = 1; i <= count; ++i) {
        CsrJob job;
        job.job = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        job.due = QDate(2027, 1, 1);
        job.location = QStringLiteral("Bindery, Fold");
        group.jobs << job;
    }
    return group;
}

}  // namespace

class TestFrmCsrRpt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The picker starts with one blank entry, then each named CSR of the demo plant, and opens
    // with nothing chosen; Option3 and Option4 are checked from the start.
    void loadOffersEveryNamedCsr() {
        Window win;
        QCOMPARE(items(win.w->cboCSR),
                 QStringList({" ", "Julie Sorensen", "Mark Kowalski", "Ana Beltran", "Tom Reyes",
                              "Carla Lindqvist"}));
        QVERIFY(win.w->cboCSR->currentText().isEmpty());
        QVERIFY(win.w->Option3->isChecked());
        QVERIFY(win.w->Option4->isChecked());
    }

    // The default run prints one portrait file of 612 x 792 points with four pages, the last for
    // the jobs with no CSR.
    void portraitPrintsAPagePerCsr() {
        Window win;
        printReport(win.w);
        QCOMPARE(win.printouts().size(), 1);
        const QString pdf = win.printouts().first();
        QCOMPARE(printout::pageCount(pdf), 4);
        QVERIFY(printout::pageSize(pdf).startsWith("612 x 792"));
        const QString first = printout::text(pdf, 1);
        QVERIFY(withoutBlanks(first).contains("CSRPRODUCTIONREPORT"));
        QVERIFY(
            first.contains("Both Open and Closed Job Listings Sorted in Order They Were Posted"));
        QVERIFY(first.contains("Ana Beltran"));
        QVERIFY(first.contains("Page No. 1 of 1"));
        QVERIFY(first.contains("Press, Running"));  // 00012345's last location row
        QVERIFY(printout::text(pdf, 4).contains("No CSR Assigned..."));
        QCOMPARE(win.w->lstJobs->count(), 20);
        QCOMPARE(win.w->lstSales->count(), 20);
        // Each CSR line names its job and that job's line in the job list (counted from 2).
        for (int i = 0; i < win.w->lstSales->count(); ++i) {
            // Past the 25-character name column, each CSR line holds a record number and a job
            // number separated by two blanks. Records count job-list lines from 2, so record r
            // points at job-list line r - 2.
            const QStringList parts = win.w->lstSales->text(i).mid(25).split("  ");
            QCOMPARE(parts.size(), 2);
            const int record = parts[0].toInt();
            QVERIFY(record >= 2 && record < 22);
            QVERIFY(win.w->lstJobs->text(record - 2).startsWith(parts[1]));
        }
        // After the run, the sort list still holds the jobs of the last group printed.
        QCOMPARE(listed(win.w->lstSort).size(), 2);  // the last group: 00012335, 00012350
        QVERIFY(listed(win.w->lstSort).first().startsWith("00012335"));
        QVERIFY(listed(win.w->lstSort).last().startsWith("00012350"));
    }

    void landscapeAsksForThePrinterAndCancelPrintsNothing() {
        Window win;
        win.w->Option5->setChecked(true);
        win.w->Option1->setChecked(true);
        // Cancelling the printer dialog still collects the open jobs into the work list as
        // 170-character landscape lines, but prints nothing and leaves the sort list empty.
        PrinterDialog::setNextAnswerCancel();
        printReport(win.w);
        QVERIFY(win.printouts().isEmpty());
        QCOMPARE(win.w->lstJobs->count(), 12);  // the open jobs, collected
        QCOMPARE(win.w->lstJobs->text(0).size(), 170);
        QCOMPARE(win.w->lstSort->count(), 0);

        // The second answer picks a PDF folder, and the text "Mark" narrows the report to one CSR,
        // printed on a single landscape page of 792 x 612 points with its cost and hours figures.
        const QString folder = QDir(win.plant.programFolder()).filePath("chosen");
        PrinterDialog::setNextAnswerPdfFolder(folder);
        win.w->cboCSR->setEditText("Mark");
        printReport(win.w);
        const QStringList pdfs = printout::pdfFiles(folder);
        QCOMPARE(pdfs.size(), 1);
        QCOMPARE(printout::pageCount(pdfs[0]), 1);
        QVERIFY(printout::pageSize(pdfs[0]).startsWith("792 x 612"));
        const QString text = printout::text(pdfs[0]);
        QVERIFY(text.contains("Mark Kowalski"));
        QVERIFY(text.contains("$3,150.00"));
        QVERIFY(text.contains("18.0"));
        QVERIFY(text.contains("Open Job Listings Sorted in Order They Were Posted"));

        // The printer chosen held for that print alone: the portrait report after it goes
        // where every print goes, and is portrait again.
        win.w->Option4->setChecked(true);
        printReport(win.w);
        QCOMPARE(printout::pdfFiles(folder).size(), 1);
        QCOMPARE(win.printouts().size(), 1);
        QVERIFY(printout::pageSize(win.printouts()[0]).startsWith("612 x 792"));
    }

    void landscapePrintsEveryPhoneWhole() {
        Window win;
        // Fourteen digits, the widest the column holds: a smaller face keeps them whole.
        win.plant.exec(
            "UPDATE JOBLOG SET Phone = '55544290159999' WHERE rowid = (SELECT max(rowid) FROM "
            "JOBLOG)");
        win.w->Option5->setChecked(true);
        const QString folder = QDir(win.plant.programFolder()).filePath("chosen");
        PrinterDialog::setNextAnswerPdfFolder(folder);
        printReport(win.w);
        const QString pdf = printout::pdfFiles(folder).value(0);
        const QString text = printout::text(pdf);
        // Every distinct phone in JOBLOG must appear whole in the PDF text; the demo data includes
        // at least one formatted number.
        const QStringList phones = win.plant.column("SELECT DISTINCT Phone FROM JOBLOG");
        QVERIFY(phones.contains("(555) 442-9015"));
        for (const QString& phone : phones) QVERIFY2(text.contains(phone), qPrintable(phone));
        // Whole, and clear of the cost printed beside it.
        for (int page = 1; page <= printout::pageCount(pdf); ++page) {
            // On each page, every word below the Phone heading that starts inside the phone column
            // must end before the Cost heading starts.
            const printout::Word phoneHead = printout::word(pdf, page, "Phone");
            const printout::Word costHead = printout::word(pdf, page, "Cost");
            for (const printout::Word& word : printout::words(pdf, page))
                if (word.yMin > phoneHead.yMax && word.xMin >= phoneHead.xMin &&
                    word.xMin < costHead.xMin)
                    QVERIFY2(word.xMax < costHead.xMin, qPrintable(word.text));
        }
        // A job line of the work list keeps the whole number too.
        QVERIFY(win.w->lstJobs->text(0).contains(
            win.plant.column("SELECT Phone FROM JOBLOG ORDER BY rowid").first()));
    }

    // Rows: a lowercase prefix of a CSR name, a lowercase full name, and the name of a salesman
    // with no jobs, in portrait or landscape.
    void aFilterMatchingNoJobSaysSo_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("prefix in the other case") << "ma" << false;
        QTest::newRow("name in the other case") << "mark" << true;
        QTest::newRow("a CSR without jobs") << "" << false;
        QTest::newRow("a CSR without jobs, landscape") << "" << true;
    }
    void aFilterMatchingNoJobSaysSo() {
        QFETCH(QString, filter);
        QFETCH(bool, landscape);
        Window win;
        // An empty filter is replaced by the first SALESMEN name whose ID is not any job's CSR
        // code.
        if (filter.isEmpty())
            filter = win.plant
                         .column(
                             "SELECT SLSNAME FROM SALESMEN WHERE SLSID NOT IN"
                             " (SELECT CSRCode FROM JOBLOG WHERE CSRCode IS NOT NULL)")
                         .value(0);
        QVERIFY(!filter.isEmpty());
        win.w->Option5->setChecked(landscape);
        // Also right after a run that did print.
        if (landscape)
            PrinterDialog::setNextAnswerPdfFolder(
                QDir(win.plant.programFolder()).filePath("Printouts"));
        // A first run with no filter prints one file, so the run that matches nothing is checked
        // right after a run that did print.
        printReport(win.w);
        const int printed = win.printouts().size();
        QCOMPARE(printed, 1);
        // The dialog count is taken before the filtered run. A run that matches nothing must not
        // show the printer dialog, write a file or leave jobs in the sort list, and its message
        // quotes the filter.
        const int dialogs = PrinterDialog::shownCount();
        win.w->cboCSR->setEditText(filter);
        printReport(win.w);
        QCOMPARE(win.printouts().size(), printed);
        QCOMPARE(PrinterDialog::shownCount(), dialogs);  // no printer asked for nothing
        QVERIFY(messages().last().startsWith("No job matched: nothing was printed."));
        QVERIFY2(messages().last().contains(QStringLiteral("\"%1\"").arg(filter)),
                 qPrintable(messages().last()));
        QCOMPARE(win.w->lstSort->count(), 0);
    }

    // Without the window, 1200 jobs in one landscape group must take ceil(1200 / rowsPerPage)
    // pages; with 48 rows a page that is 25. Every word on page 1 stays above 612 points, the
    // landscape page height, and page 1 holds exactly perPage job lines, counted by their location
    // text.
    void manyJobsOfOneCsrBreakIntoPages() {
        TestPlant plant;
        plant.exec("INSERT INTO SALESMEN (SLSID, SLSNAME) VALUES ('12', 'Julie Sorensen')");
        const CsrGroup group = manyJobsOfJulie(1200);
        const QString folder = QDir(plant.programFolder()).filePath("many");
        printer().usePdfFolder(folder);
        const int pages =
            printCsrReport(printer(), Form::Landscape, Mode::Both, {group}, TestPlant::kNow);
        const QString pdf = printout::pdfFiles(folder).value(0);
        QCOMPARE(printout::pageCount(pdf), pages);
        const int perPage = rowsPerPage(printer());
        QCOMPARE(pages, (1200 + perPage - 1) / perPage);
        const QString last = printout::text(pdf, pages);
        QVERIFY(last.contains(QStringLiteral("Page No. %1 of %1").arg(pages)));
        QVERIFY(last.contains("00001200"));
        QVERIFY(last.contains("Julie Sorensen"));
        for (const auto& word : printout::words(pdf, 1)) QVERIFY(word.yMax < 612);
        QCOMPARE(printout::text(pdf, 1).count("Bindery, Fold"), perPage);
    }

    void longTextsStayInTheirColumns_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("portrait") << int(Form::Portrait);
        QTest::newRow("landscape") << int(Form::Landscape);
    }
    // A job with an overlong account, description, location, phone and figures is printed beside a
    // normal job. No word in the band from y 103 to 131 on page 1 may cross the given column
    // edges, and landscape adds three more edges.
    void longTextsStayInTheirColumns() {
        QFETCH(int, form);
        TestPlant plant;
        CsrJob wide = manyJobsOfJulie(1).jobs[0];
        wide.acctName = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        wide.desc = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
        wide.location = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        wide.phone = QStringLiteral("(555) 442-9015 ext. 4471");
        wide.estCost = 98765432.10;
        wide.estHrs = 123456.5;
        CsrGroup group{"Julie Sorensen", {}};
        group.jobs << wide << manyJobsOfJulie(2).jobs[1];
        const QString folder = QDir(plant.programFolder()).filePath("wide");
        printer().usePdfFolder(folder);
        printCsrReport(printer(), Form(form), Mode::Both, {group}, TestPlant::kNow);
        const QString pdf = printout::pdfFiles(folder).value(0);
        QList<double> edges = {20, 76, 116, 162, 286, 436, 560};
        if (Form(form) == Form::Landscape) {
            edges << 630 << 690 << 731;
            const QString text = printout::text(pdf, 1);  // a figure is never cut
            QVERIFY(text.contains("$98,765,432.10") && text.contains("123456.5"));
        }
        const QStringList crossing = printout::wordsCrossingColumns(pdf, 1, edges, 103, 103 + 28);
        QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join("; ")));
    }

    // A long report told to stop after a page ends there, its pages a whole document.
    void aReportStopsBetweenPagesWhenAsked() {
        TestPlant plant;
        const QList<CsrGroup> groups{manyJobsOfJulie(300), manyJobsOfJulie(300)};
        const QString folder = QDir(plant.programFolder()).filePath("stopped");
        printer().usePdfFolder(folder);
        // reportPages counts the pages before printing; this count is the total the callback must
        // be given.
        const int pages = reportPages(printer(), Form::Portrait, groups);
        QVERIFY(pages > 3);
        QList<int> told;
        // The callback gets each page number and the total before the run goes on. It returns true
        // for pages 1 and 2 and false for page 3, so three pages are printed and the file holds
        // exactly those three.
        const int printed = printCsrReport(printer(), Form::Portrait, Mode::Both, groups,
                                           TestPlant::kNow, [&](int page, int of) {
                                               told << page << of;
                                               return page < 3;
                                           });
        QCOMPARE(printed, 3);
        QCOMPARE(told, (QList<int>{1, pages, 2, pages, 3, pages}));
        QCOMPARE(printout::pageCount(printout::pdfFiles(folder).value(0)), 3);
    }

    // Opening the window from the station menus stops both station timers. The View box makes the
    // window taller and shows the CSR list, and unchecking it restores both. Exit hides the window
    // and restarts both timers.
    void viewShowsTheWorkListsAndExitResumesTheStation() {
        StartedStation s;
        s.station.mnuIndividual->trigger();
        s.station.mnuCSR->trigger();
        auto* w = ui::findWindow<frmCSRrpt>();
        QVERIFY(w && w->isVisible());
        QVERIFY(!s.station.Timer1->isEnabled());
        QVERIFY(!s.station.Timer2->isEnabled());
        const int normal = w->height();
        QTest::mouseClick(w->chkView, Qt::LeftButton);
        QVERIFY(w->height() > normal);
        QVERIFY(!w->lstSales->isHidden());
        QCOMPARE(w->chkView->text(), QString("Uncheck for Normal View"));
        QTest::mouseClick(w->chkView, Qt::LeftButton);
        QCOMPARE(w->height(), normal);
        QVERIFY(w->lstSales->isHidden());
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(s.station.Timer1->isEnabled());
        QVERIFY(s.station.Timer2->isEnabled());
    }

    // The plant has no demo postings. Renaming JOBLOG makes the read fail: the user is told, and
    // no file is written.
    void aTableThatCannotBeReadIsTold() {
        Window win(false);
        win.plant.exec("ALTER TABLE JOBLOG RENAME TO OLDLOG");
        printReport(win.w);
        QVERIFY(messages().last().startsWith("The report could not read the jobs:"));
        QVERIFY(win.printouts().isEmpty());
    }

    // GetDeptOperHal replaces the code in place with "department, operation" names. An operation
    // with no name leaves the department, a comma and a blank.
    void lookupLikeTheReport() {
        Window win;
        QString code = "03002";
        win.w->GetDeptOperHal(code);
        QCOMPARE(code, QString("Bindery, Folding"));
        code = "03099";
        win.w->GetDeptOperHal(code);
        QCOMPARE(code, QString("Bindery, "));
    }
};

QTEST_MAIN(TestFrmCsrRpt)
#include "test_frm_csr_rpt.moc"
