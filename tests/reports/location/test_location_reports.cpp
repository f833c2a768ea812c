/*
 * Prints the location and past-due reports to PDF files and inspects them: page count, page size,
 * text per page and word positions against the column edges. The helper points the shared printer
 * at an out folder, prints, and expects exactly one PDF, giving an empty string otherwise. One
 * test swaps in a target that still writes PDFs but does not count as printing to files, to see
 * how the pages are sent.
 */
#include <QDir>
#include <QTest>

#include "common/printer.h"
#include "common/report_output.h"
#include "location_fixture.h"
#include "printout_check.h"
#include "reports/location/location_report_pages.h"

using namespace location;

namespace {

// A printer of its own kind: each print job lands in a PDF file, but the report sees a printer.
class PaperPrinter : public PrintTarget {
public:
    // Passes every call on to a PDF folder target, so only the kind of target differs from the
    // file output.
    explicit PaperPrinter(const QString& folder) : files_(folder) {}
    QString name() const override { return QStringLiteral("Paper"); }
    QPageLayout pageLayout() const override { return files_.pageLayout(); }
    int resolution() const override { return files_.resolution(); }
    QPagedPaintDevice* beginJob(QPageLayout::Orientation o, QString& error) override {
        return files_.beginJob(o, error);
    }
    QString endJob(QString& error) override { return files_.endJob(error); }

private:
    PdfFolderTarget files_;
};

// Fills one report line with fixed wide texts. The number is zero-padded to 8 digits, so 35 gives
// "00000035".
ReportJob job(int n) {
    ReportJob j;
    j.job = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    j.csrCode = QStringLiteral("JS");
    j.acctName = QStringLiteral("Harbor View Dental Group");
    j.desc = QStringLiteral("Business cards for 4 dentists, 4/4 on 14pt C2S");
    j.start = QDate(2027, 1, 1);
    j.due = QDate(2027, 1, 11);
    j.locationCode = QStringLiteral("03002");
    j.locationDate = QDate(2027, 1, 6);
    j.locationText = QStringLiteral("Bindery, Folding");
    j.percentage = 50;
    return j;
}

QList<ReportJob> jobs(int count) {
    QList<ReportJob> out;
    for (int i = 1; i <= count; ++i) out << job(i);
    return out;
}

// Strips spaces so spaced-out headings such as the report title can be matched as one word.
QString withoutBlanks(QString text) {
    return text.remove(' ');
}

// A fixed print time passed to every report so the printed output does not depend on the clock.
const QDateTime kNow(QDate(2027, 1, 9), QTime(8, 5, 0));

}  // namespace

class TestLocationReports : public QObject {
    Q_OBJECT

    QString printed(const TestPlant& plant, ReportKind kind, const QList<ReportJob>& lines) {
        // Sends output to an "out" folder under the plant's program folder, which lets a later
        // test check that no file appeared there.
        printer().usePdfFolder(QDir(plant.programFolder()).filePath("out"));
        printJobReport(printer(), kind, lines, kNow);
        const PrintOutcome outcome = printer().takeOutcome();
        return outcome.pdfFiles.size() == 1 ? outcome.pdfFiles.first() : QString();
    }

private Q_SLOTS:
    // 35 jobs fill one page of 34 lines and one of a single line. The location date prints with a
    // four-digit year and the due date with two.
    void oneFileOfThirtyFourLinesAPage() {
        TestPlant plant;
        const QString pdf = printed(plant, ReportKind::Location, jobs(35));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(printout::pageCount(pdf), 2);
        QVERIFY(printout::pageSize(pdf).startsWith("792 x 612"));  // landscape
        const QString first = printout::text(pdf, 1);
        QVERIFY(withoutBlanks(first).contains("JOBLOCATIONREPORT"));
        QVERIFY(first.contains("Page No. 1 of 2"));
        QVERIFY(
            first.contains("Report Sorted by Open Jobs, for All Clients, with Open Date Range"));
        QVERIFY(first.contains("Last Date & Status"));
        QCOMPARE(first.count("Bindery, Folding"), 34);
        QVERIFY(first.contains("01/06/2027"));
        QVERIFY(first.contains("01/11/27"));
        const QString second = printout::text(pdf, 2);
        QVERIFY(second.contains("Page No. 2 of 2"));
        QCOMPARE(second.count("Bindery, Folding"), 1);
        QVERIFY(second.contains("00000035"));
    }

    void wideTextsAreCutToTheirColumns() {
        TestPlant plant;
        QList<ReportJob> lines = {job(1)};
        lines[0].desc = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTU");
        const QString pdf = printed(plant, ReportKind::Location, lines);
        // Words carry their text and horizontal extent, so both the characters kept and the
        // printed width can be checked.
        const auto words = printout::words(pdf, 1);
        bool found = false;
        for (const auto& w : words)
            if (w.text.startsWith("ABCDEF")) {
                found = true;
                QVERIFY(w.text.size() < 47);
                QVERIFY(w.xMax - w.xMin < 142);
                QVERIFY(w.text.size() % 2 == 1);  // two characters at a time from 47
            }
        QVERIFY(found);
    }

    // Runs the column check once for each report kind.
    void longTextsStayInTheirColumns_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("location") << int(ReportKind::Location);
        QTest::newRow("past due") << int(ReportKind::PastDue);
    }
    void longTextsStayInTheirColumns() {
        QFETCH(int, kind);
        TestPlant plant;
        ReportJob wide = job(1);
        wide.csrCode = QStringLiteral("WWWW");
        wide.acctName = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        wide.desc = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
        wide.locationText = QStringLiteral("Bindery and Mailing, Heidelberg Stahlfolder KH82");
        wide.locationDate = QDate(2027, 12, 28);
        const QString pdf = printed(plant, ReportKind(kind), {wide, job(2)});
        // Column edges in points. Only the location report has the last two columns, and only
        // words between heights 88 and 112 are checked.
        QList<double> edges = {20, 45, 90, 200, 342, 382, 422, 462, 502, 545};
        if (ReportKind(kind) == ReportKind::Location) {
            edges << 683 << 744;
            QVERIFY(printout::text(pdf, 1).contains("12/28/2027"));
        }
        const QStringList crossing = printout::wordsCrossingColumns(pdf, 1, edges, 88, 88 + 24);
        QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join("; ")));
    }

    // Job 2 is late with a location, so it shows "!". Job 3 is late with no code and 0%, so it
    // shows "Not Started" and plain "5 Days Late". The heading must end at 772 points.
    void pastDueShowsDaysLateAndProgress() {
        TestPlant plant;
        QList<ReportJob> lines = {job(1), job(2), job(3)};
        lines[1].daysLate = 3;
        lines[2].daysLate = 5;
        lines[2].locationCode.clear();
        lines[2].percentage = 0;
        const QString pdf = printed(plant, ReportKind::PastDue, lines);
        const QString text = printout::text(pdf, 1);
        QVERIFY(withoutBlanks(text).contains("PASTDUEREPORT"));
        QVERIFY(text.contains("50% Complete"));
        QVERIFY(text.contains("3 Days Late!"));
        QVERIFY(text.contains("5 Days Late"));
        QVERIFY(text.contains("Not Started"));
        QVERIFY(!text.contains("Bindery, Folding"));
        QVERIFY(qAbs(printout::word(pdf, 1, "Status").xMax - (754 + 18)) < 1);
    }

    // An empty list prints nothing, and not even an empty PDF file is left in the folder.
    void nothingPrintsWithoutJobs() {
        TestPlant plant;
        QVERIFY(printed(plant, ReportKind::PastDue, {}).isEmpty());
        QVERIFY(printout::pdfFiles(QDir(plant.programFolder()).filePath("out")).isEmpty());
    }

    // 69 jobs make 3 pages (34, 34 and 1), and this target receives each page as its own job, so
    // three files come back.
    void aPrinterGetsEachPageAsAJob() {
        TestPlant plant;
        const QString folder = QDir(plant.programFolder()).filePath("paper");
        printer().setTarget(std::make_shared<PaperPrinter>(folder));
        QVERIFY(!reportout::printsToFiles(printer()));
        printJobReport(printer(), ReportKind::Location, jobs(69), kNow);
        QCOMPARE(printer().takeOutcome().pdfFiles.size(), 3);
    }
};

QTEST_MAIN(TestLocationReports)
#include "test_location_reports.moc"
