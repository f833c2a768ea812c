// Every print sets its own page and keeps every word inside the paper's printable area, whatever
// was printed before it and however long the texts it prints.

#include <QDir>
#include <QTest>
#include <functional>

#include "common/printer.h"
#include "orders/work_order_report.h"
#include "printout_check.h"
#include "reports/activity/activity_report.h"
#include "reports/activity/daily_report.h"
#include "reports/activity/listing_report.h"
#include "reports/location/csr_report_pages.h"
#include "reports/location/location_report_pages.h"
#include "setup/sheets/op_sheet.h"
#include "test_plant.h"

namespace {

// A four-byte UTF-8 sequence, which takes two UTF-16 units in a QString.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");
// Twenty digits, the phone length whose whole printing theLandscapeCsrReportPrintsAWholePhone
// checks.
const QString kPhone = QStringLiteral("12345678901234567890");

// A text of `length` characters, wide letters and an emoji among them.
QString longText(int length) {
    // "Wide ", the emoji and a space take 8 units, then "WMW " repeats until the text is long
    // enough. For 25, four repeats reach 24 and a fifth reaches 28, which left() cuts to 25. Every
    // call asks for 25 or more, so the cut never falls inside the emoji.
    QString text = QStringLiteral("Wide ") + kEmoji + u' ';
    while (text.size() < length) text += QStringLiteral("WMW ");
    return text.left(length);
}

// Enough rows to fill every report's first page and begin a second.
constexpr int kRows = 50;

QList<location::ReportJob> longJobs() {
    QList<location::ReportJob> jobs;
    for (int i = 0; i < kRows; ++i) {
        location::ReportJob job;
        job.csrCode = QStringLiteral("WWWW");
        // Job numbers are zero-padded to eight digits: 1000 gives "00001000".
        job.job = QStringLiteral("%1").arg(1000 + i, 8, 10, QChar(u'0'));
        job.acctName = longText(255);
        job.desc = longText(255);
        job.start = job.proof = job.press = job.bind = QDate(2026, 12, 1);
        job.due = QDate(2026, 12, 30);
        job.locationCode = QStringLiteral("01001");
        job.locationDate = QDate(2026, 12, 28);
        job.locationText = longText(255);
        // Percentages grow as 7, 107, 207 and so on up to 4907, far past 100, to test wide values
        // in that column.
        job.percentage = 100 * i + 7;
        // Only row 2 carries a five-digit lateness.
        job.daysLate = i == 2 ? 12345 : 0;
        jobs << job;
    }
    return jobs;
}

// One group holding kRows copies of the same job, enough to run past the first page.
QList<location::csr::CsrGroup> longGroups() {
    location::csr::CsrJob job;
    job.job = QStringLiteral("00001001");
    job.start = QDate(2026, 12, 1);
    job.due = QDate(2026, 12, 2);
    job.acctName = longText(35);
    job.desc = longText(35);
    job.location = longText(35);
    job.phone = kPhone;
    // Nine-digit cost and six-digit hours test the width of the number columns.
    job.estCost = 123456789.99;
    job.estHrs = 123456.5;
    job.csrName = longText(25);
    location::csr::CsrGroup group{longText(25), {}};
    for (int i = 0; i < kRows; ++i) group.jobs << job;
    return {group};
}

JobEntry longWorkOrder() {
    JobEntry f;
    f.job = QStringLiteral("00012345");
    f.quote = longText(25);
    // Every one of JobEntry::kDates date slots is filled, so no date field prints empty.
    for (int i = 0; i < JobEntry::kDates; ++i) f.date(i) = QStringLiteral("12/07/2026");
    f.acctName = longText(255);
    f.dueTime = QStringLiteral("17:00");
    f.phone = kPhone;
    f.stockId = QStringLiteral("7010");
    f.stockName = longText(255);
    f.prodName = longText(255);
    f.cost = QStringLiteral("123456789012");
    f.csrName = longText(255);
    f.description = longText(255);
    f.qty = QStringLiteral("123456789012");
    return f;
}

std::shared_ptr<const std::vector<activity::ActivityRow>> activityRows() {
    activity::ActivityRow row;
    row.emplId = QStringLiteral("999");
    row.dateText = QStringLiteral("12/14/26");
    row.start = row.stop = QStringLiteral("23:59");
    row.total = QStringLiteral("999:59");
    row.matlCode = QStringLiteral("WWWW");
    row.quantity = QStringLiteral("123456789012");
    row.opCode = QStringLiteral("99999");
    // The vector holds kRows copies of the same row.
    return std::make_shared<const std::vector<activity::ActivityRow>>(kRows, row);
}

std::shared_ptr<const std::vector<daily::Row>> dailyRows() {
    // The job text keeps its leading spaces as given.
    const daily::Row row{QStringLiteral("   00012345"), longText(25), longText(255),
                         QStringLiteral("23:59:59"), QStringLiteral("99999")};
    return std::make_shared<const std::vector<daily::Row>>(kRows, row);
}

std::shared_ptr<const std::vector<listing::Job>> listedJobs() {
    listing::Job job;
    job.job = QStringLiteral("00012345");
    job.start = job.proof = job.press = job.bind = job.due = QDate(2026, 12, 30);
    job.client = longText(255);
    job.csr = QStringLiteral("WW");
    job.desc = longText(255);
    job.price = 123456789.99;
    return std::make_shared<const std::vector<listing::Job>>(kRows, job);
}

// A print's name is also the name of the folder that its PDF is written to.
struct Print {
    const char* name;
    QPageLayout::Orientation orientation;
    std::function<void(Printer&)> run;
};

QList<Print> prints() {
    using namespace location;
    const auto jobs = std::make_shared<QList<ReportJob>>(longJobs());
    const auto groups = std::make_shared<QList<csr::CsrGroup>>(longGroups());
    // Each CSR form shares the same group list; only the form differs.
    const auto csrReport = [groups](csr::Form form) {
        return [groups, form](Printer& p) {
            csr::printCsrReport(p, form, csr::Mode::Both, *groups, TestPlant::kNow);
        };
    };
    QStringList operations;
    // kRowsPerPage + 1 long operations push the sheet onto a second page. Codes run "01001-",
    // "01002-" and so on; one more operation, whose text is only the emoji, follows them.
    for (int i = 0; i < opsheet::kRowsPerPage + 1; ++i)
        operations << QStringLiteral("01%1-").arg(i + 1, 3, 10, QChar(u'0')) + longText(255);
    operations << QStringLiteral("01099-") + kEmoji;
    // The tests depend on this order: 0 is the landscape job location report, 3 is the landscape
    // CSR report, and 4 is the portrait work order.
    return {
        {"job location report", QPageLayout::Landscape,
         [jobs](Printer& p) { printJobReport(p, ReportKind::Location, *jobs, TestPlant::kNow); }},
        {"past-due report", QPageLayout::Landscape,
         [jobs](Printer& p) { printJobReport(p, ReportKind::PastDue, *jobs, TestPlant::kNow); }},
        {"CSR report, portrait", QPageLayout::Portrait, csrReport(csr::Form::Portrait)},
        {"CSR report, landscape", QPageLayout::Landscape, csrReport(csr::Form::Landscape)},
        {"work order", QPageLayout::Portrait,
         [](Printer& p) {
             workorder::WorkOrderReport(p, longWorkOrder(), TestPlant::kNow.date());
         }},
        {"operation sheet", QPageLayout::Portrait,
         [operations](Printer& p) {
             opsheet::sheetReport(p, QStringLiteral("01-") + longText(255), operations,
                                  TestPlant::kNow)
                 .printAll();
         }},
        {"job activity report", QPageLayout::Portrait,
         [](Printer& p) {
             activity::activityReport(
                 p, {activity::kActivityTitle, "00012345", "01/01/2000", "12/31/2080", {}},
                 activityRows(), TestPlant::kNow)
                 .printAll();
         }},
        {"daily activity report", QPageLayout::Portrait,
         [](Printer& p) {
             daily::dailyReport(p, dailyRows(), "12/14/2026", TestPlant::kNow).printAll();
         }},
        {"job listing", QPageLayout::Landscape,
         [](Printer& p) {
             listing::listingReport(p, listedJobs(), longText(255), TestPlant::kNow).printAll();
         }},
    };
}

// Letter is 612 by 792 points; landscape swaps the two sides. A tolerance of one point allows for
// rounding in the PDF sizes.
bool isPage(const printout::Page& page, QPageLayout::Orientation orientation) {
    const QSizeF letter(612, 792);
    const QSizeF expected = orientation == QPageLayout::Landscape ? letter.transposed() : letter;
    return qAbs(page.width - expected.width()) < 1 && qAbs(page.height - expected.height()) < 1;
}

}  // namespace

class TestPrintedPages : public QObject {
    Q_OBJECT
    TestPlant* plant_ = nullptr;

    // The one PDF file `print` leaves.
    QString printed(const Print& print) {
        // Each print writes into a folder named after it under the plant's program folder.
        const QString folder = QDir(plant_->programFolder()).filePath(print.name);
        printer().usePdfFolder(folder);
        print.run(printer());
        const PrintOutcome outcome = printer().takeOutcome();
        // The result is empty when the print reported any failure or left anything other than
        // exactly one PDF; checkPages then fails on the empty name.
        return outcome.failures.isEmpty() && outcome.pdfFiles.size() == 1 ? outcome.pdfFiles[0]
                                                                          : QString();
    }

    void checkPages(const Print& print, const QString& pdf) {
        QVERIFY2(!pdf.isEmpty(), print.name);
        const QList<printout::Page> pages = printout::pages(pdf);
        QVERIFY2(!pages.isEmpty(), print.name);
        // Every page, not only the first, must have the print's own orientation, which catches a
        // layout carried over from an earlier print.
        for (const printout::Page& page : pages)
            QVERIFY2(isPage(page, print.orientation),
                     qPrintable(QStringLiteral("%1: a page of %2 x %3")
                                    .arg(print.name)
                                    .arg(page.width)
                                    .arg(page.height)));
        const QStringList outside = printout::wordsOutsidePrintableArea(pdf);
        QVERIFY2(outside.isEmpty(),
                 qPrintable(QString::fromLatin1(print.name) + ": " + outside.join("; ")));
    }

private Q_SLOTS:
    // Each test gets a fresh plant, and the outcome left by earlier printing is taken and thrown
    // away before the test prints.
    void init() {
        plant_ = new TestPlant;
        printer().takeOutcome();
    }
    void cleanup() {
        // The printer's target is cleared before the plant and its folders are deleted.
        printer().setTarget(nullptr);
        delete plant_;
    }

    // Each print after a landscape one and after a portrait one: its own orientation, on Letter
    // (the tests' locale), every word of full pages of 255-character names, 20-digit phones and
    // emoji inside the quarter-inch margins.
    void eachPrintSetsItsPageAndStaysInsideIt() {
        const QList<Print> all = prints();
        const Print& landscape = all[0];
        const Print& portrait = all[4];
        // Nine prints, each run once after a landscape print and once after a portrait one, give
        // eighteen checks. The earlier print's own PDF is not checked.
        for (const Print& print : all)
            for (const Print* before : {&landscape, &portrait}) {
                printed(*before);
                checkPages(print, printed(print));
            }
    }

    // The landscape CSR report prints a phone of twenty digits whole, to be dialled from the page.
    void theLandscapeCsrReportPrintsAWholePhone() {
        // Index 3 is the landscape CSR report.
        const QString pdf = printed(prints()[3]);
        QVERIFY(!pdf.isEmpty());
        QStringList phones;
        // Any word on page 1 that starts with the phone's first eight digits counts as a printed
        // phone. Each must equal all twenty digits, so a phone that is cut or wrapped fails.
        for (const printout::Word& w : printout::words(pdf, 1))
            if (w.text.startsWith(kPhone.left(8))) phones << w.text;
        QVERIFY(!phones.isEmpty());
        for (const QString& phone : phones) QCOMPARE(phone, kPhone);
    }

    // The work order after a landscape report carries its skid tag whole: the product line and
    // the large job number are on the page.
    void theWorkOrderAfterALandscapeReportIsWhole() {
        const QList<Print> all = prints();
        // The landscape job location report runs first, so the work order must set its own
        // portrait page.
        printed(all[0]);
        const QString pdf = printed(all[4]);
        QVERIFY(!pdf.isEmpty());
        const QList<printout::Word> words = printout::words(pdf, 1);
        // Gives the lowest extent of any word equal to text, or -1 when none is printed, so a
        // missing word fails the comparisons below.
        const auto bottomOf = [&](const QString& text) {
            double bottom = -1;
            for (const printout::Word& w : words)
                if (w.text == text) bottom = std::max(bottom, w.yMax);
            return bottom;
        };
        // 636 and 620 are bounds on each word's lower extent; a word cut off or missing falls
        // short of them.
        QVERIFY(bottomOf("00012345") > 636);  // the large job number, below the skid-tag codes
        QVERIFY(bottomOf("Wide") > 620);      // the product line
    }
};

QTEST_MAIN(TestPrintedPages)
#include "test_printed_pages.moc"
