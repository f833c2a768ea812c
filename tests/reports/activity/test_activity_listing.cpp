// The job activity rows and picker, the job listing's rows and sort, and both printed reports.
#include <QRegularExpression>
#include <QTest>

#include "common/database.h"
#include "common/printer.h"
#include "printout_check.h"
#include "reports/activity/activity_report.h"
#include "reports/activity/activity_rows.h"
#include "reports/activity/hours_text.h"
#include "reports/activity/job_listing.h"
#include "reports/activity/listing_report.h"
#include "test_plant.h"
#include "whole_reads.h"

using activity::JobStatus;

namespace {

// Inserts one JOBLOG row with DESCRIPTION and "Desc" both 'Cards'. Dates, name and price are
// QVariants, so a test can pass none() to store a NULL instead of a value.
void job(const TestPlant& plant, const QString& number, int status, const QVariant& start,
         const QVariant& due, const QVariant& name = QStringLiteral("Alpha Press"),
         const QVariant& price = 100.0, const QString& csr = QStringLiteral("JS")) {
    plant.exec(
        "INSERT INTO JOBLOG (Job, Status, StartDate, DueDate, AcctName, DESCRIPTION, "
        "\"Desc\", EstCost, CSRCode) VALUES (?, ?, ?, ?, ?, 'Cards', 'Cards', ?, ?)",
        {number, status, start, due, name, price, csr});
}

// Reads the job picker's entries and keeps the first eight characters of each, the job number,
// since an entry reads like "00000002, Alpha Press: Cards". A failed read stops the whole test run
// through qFatal instead of comparing against an empty list.
QStringList jobsOf(const TestPlant& plant, JobStatus status, const activity::DateRange& range) {
    Database db = Database::open(plant.databaseFile());
    const auto entries = wholereads::activityJobs(db, {status, range.first, range.last});
    if (!entries) qFatal("%s", qPrintable(db.error().text));
    QStringList numbers;
    for (int row = 0; row < entries->size(); ++row) numbers << entries->at(row).left(8);
    return numbers;
}

// Reads the job listing the way the window does for the given filter. As in jobsOf, a database
// error ends the run with its text.
std::vector<listing::Job> listed(const TestPlant& plant, const listing::Filter& filter) {
    Database db = Database::open(plant.databaseFile());
    auto jobs = listing::jobs(db, filter);
    if (!jobs) qFatal("%s", qPrintable(db.error().text));
    return *jobs;
}

// Job numbers in the order given, so a sort or filter result can be compared as one list.
QStringList numbers(const std::vector<listing::Job>& jobs) {
    QStringList result;
    for (const auto& j : jobs) result << j.job;
    return result;
}

// Folder under the program folder where printAll leaves its PDF files, which the report tests
// count and read back.
QString printouts(const TestPlant& plant) {
    return QDir(plant.programFolder()).filePath(QStringLiteral("Printouts"));
}

constexpr double kMargin = 18;  // the printable area's corner on the PDF page

// Drops every whitespace character, so a heading is found whatever spacing the PDF text extraction
// puts between its letters or words.
QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A null QVariant typed as QString, so the bound value is stored as SQL NULL rather than as a
// text.
QVariant none() {
    return QVariant(QMetaType::fromType<QString>());
}

}  // namespace

// QTest runs each private slot as one test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestActivityListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jobPickerByStatusAndDates();
    void jobPickerReadInParts();
    void activityRowsLabourAndMaterial();
    void hoursToTheMinute_data();
    void hoursToTheMinute();
    void listingFilters();
    void listingSortsByValue();
    void listingSortsTextsAsFolded_data();
    void listingSortsTextsAsFolded();
    void listingCells();
    void activityReportPages();
    void listingReportPages();
};

void TestActivityListing::jobPickerByStatusAndDates() {
    TestPlant plant;
    job(plant, "00000001", 0, "2026-12-14", "2026-12-14");
    job(plant, "00000002", 1, "2026-12-01", "2026-12-31");
    job(plant, "00000003", 0, none(), none());  // no dates: listed
    job(plant, "00000004", 0, "1999-12-31", "2000-02-01");
    job(plant, "00000005", 0, "2026-02-01", "2081-01-01");
    job(plant, "00000006", 1, "2028-02-01", "2028-02-29", none());
    // Over the whole range, job 4 drops out because it starts on 1999-12-31, and job 5 because it
    // is due in 2081. Status 0 counts as open and 1 as closed.
    const auto all = activity::allDates();
    QCOMPARE(jobsOf(plant, JobStatus::Both, all),
             (QStringList{"00000001", "00000002", "00000003", "00000006"}));
    QCOMPARE(jobsOf(plant, JobStatus::Open, all), (QStringList{"00000001", "00000003"}));
    QCOMPARE(jobsOf(plant, JobStatus::Closed, all), (QStringList{"00000002", "00000006"}));
    const QDate today(2026, 12, 14);
    // Job 2 runs through 12/14 but starts on 12/01, before the range. A job is listed only when
    // its start and its due date both fall inside the range, or when it has no dates.
    QCOMPARE(jobsOf(plant, JobStatus::Both, {today, today}), (QStringList{"00000001", "00000003"}));
    // February 2028 is a leap month, so the month range ends on the 29th, which keeps job 6 (due
    // 2028-02-29) in the next list.
    QCOMPARE(activity::thisMonth(QDate(2028, 2, 10)).last, QDate(2028, 2, 29));
    QCOMPARE(jobsOf(plant, JobStatus::Both, activity::thisMonth(QDate(2028, 2, 10))),
             (QStringList{"00000003", "00000006"}));
    Database db = Database::open(plant.databaseFile());
    const auto entries = wholereads::activityJobs(db, {JobStatus::Closed, all.first, all.last});
    QVERIFY(entries);
    QCOMPARE(entries->size(), 2);
    QCOMPARE(entries->at(0), QStringLiteral("00000002, Alpha Press: Cards"));
    // Job 6 was stored with a NULL account name, which leaves nothing between the comma and the
    // colon.
    QCOMPARE(entries->at(1), QStringLiteral("00000006, : Cards"));
}

// The picker read a job a part, as a window reads a long list between its repaints: the same
// entries in job order, and jobs that other stations add or close between two parts listed as
// they are when their part is read.
void TestActivityListing::jobPickerReadInParts() {
    TestPlant plant;
    for (const char* number : {"00000001", "00000002", "00000004", "00000005"})
        job(plant, number, 0, none(), none());
    // The reader keeps its position and its entries between calls, so each readPart continues
    // after the last job it listed.
    activity::ActivityJobsReader reader(
        {JobStatus::Open, activity::allDates().first, activity::allDates().last});
    auto read = [&] {
        Database db = Database::open(plant.databaseFile());
        // A fresh Database is opened for every part, so rows written by plant.exec between parts
        // are seen by the next part. With 0 as the second argument, each part adds a single job.
        QVERIFY(reader.readPart(db, 0));
    };
    QStringList sizes;
    for (int part = 0; part < 2; ++part) {
        read();
        sizes << QString::number(reader.entries()->size());
    }
    QCOMPARE(sizes, (QStringList{"1", "2"}));   // a job a part
    job(plant, "00000003", 0, none(), none());  // after the last read: listed
    job(plant, "00000000", 0, none(), none());  // before it: the next reading lists it
    // Job 5 is closed before the part that would reach it is read, so the Open reader never lists
    // it.
    plant.exec("UPDATE JOBLOG SET Status = 1 WHERE Job = '00000005'");
    while (!reader.done()) read();
    QStringList numbers;
    for (int row = 0; row < reader.entries()->size(); ++row)
        numbers << reader.entries()->at(row).left(8);
    // 00000000 sorts before the position already reached, so this reader skips it. 00000003 falls
    // after it and lands between 2 and 4, and the closed 00000005 is absent.
    QCOMPARE(numbers, (QStringList{"00000001", "00000002", "00000003", "00000004"}));
    QCOMPARE(reader.entries()->at(2), QStringLiteral("00000003, Alpha Press: Cards"));
}

void TestActivityListing::activityRowsLabourAndMaterial() {
    TestPlant plant;
    const QString insert = QStringLiteral(
        "INSERT INTO MODA (DATE, EMPLID, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, OPCODE, MATLCODE, "
        "QTY) VALUES (?, '04', '07:00', '07:30', '00:30', ?, ?, ?, ?)");
    // A labour row has MATLCODE and QTY of 0, which the row shows as "---".
    plant.exec(insert, {"2026-12-14", "00012345", "02001", 0, 0});
    // A material row has no operation code, and its opcode cell shows "---".
    plant.exec(insert, {"2026-12-13", "00012345", none(), 12, 5});
    plant.exec(insert, {"2026-12-14", "00012345", "02002", 1234, 7});
    // Activity on another job, which must not appear among the rows for 00012345.
    plant.exec(insert, {"2026-12-14", "00099999", "02001", 0, 0});
    Database db = Database::open(plant.databaseFile());
    const auto rows = activity::activityRows(db, "00012345");
    QVERIFY(rows);
    QCOMPARE(rows->size(), size_t(3));
    const auto cells = [](const activity::ActivityRow& r) {
        return QStringList{r.emplId, r.dateText, r.start,    r.stop,
                           r.total,  r.matlCode, r.quantity, r.opCode};
    };
    // Rows come in date order, so the 12/13 row inserted second is first. Dates are written
    // MM/dd/yy.
    QCOMPARE(cells((*rows)[0]),
             (QStringList{"04", "12/13/26", "07:00", "07:30", "00:30", "12", "5", "---"}));
    QCOMPARE(cells((*rows)[1]),
             (QStringList{"04", "12/14/26", "07:00", "07:30", "00:30", "---", "---", "02001"}));
    // A row that carries a material code shows "---" for its operation, even though OPCODE 02002
    // was stored.
    QCOMPARE(cells((*rows)[2]).mid(5), (QStringList{"1234", "7", "---"}));
    // A job with no activity gives an empty vector, not a failed read.
    QVERIFY(activity::activityRows(db, "00000000")->empty());
}

void TestActivityListing::hoursToTheMinute_data() {
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    // Hours print as at least three digits, a colon and minutes rounded to the nearest minute. For
    // example, 2.999 h is 179.94 min, which rounds to 180 and prints as 003:00.
    QTest::newRow("0") << 0.0 << "000:00";
    QTest::newRow("1.5") << 1.5 << "001:30";
    QTest::newRow("7.25") << 7.25 << "007:15";
    QTest::newRow("7.1 rounds to the minute") << 7.1 << "007:06";
    QTest::newRow("2.999 rounds up") << 2.999 << "003:00";
    QTest::newRow("1234.5") << 1234.5 << "1234:30";
    QTest::newRow("negative keeps its sign") << -1.5 << "-001:30";
}

void TestActivityListing::hoursToTheMinute() {
    QFETCH(double, hours);
    QFETCH(QString, text);
    QCOMPARE(activity::hoursText(hours), text);
}

void TestActivityListing::listingFilters() {
    TestPlant plant;
    const QString longName = QStringLiteral("Riverside Community Hospital Foundation");
    job(plant, "00000001", 0, "2000-06-01", "2000-07-01", longName.left(25));
    job(plant, "00000002", 1, "2026-12-01", "2026-12-31", "alpha press");
    job(plant, "00000003", 0, none(), none(), none());
    job(plant, "00000004", 0, "2026-12-10", "2095-01-01");
    listing::Filter filter;
    // The default filter lists only open jobs and ignores dates, so job 4, due in 2095, and the
    // undated job 3 are both listed.
    QCOMPARE(numbers(listed(plant, filter)), (QStringList{"00000001", "00000003", "00000004"}));
    filter.status = JobStatus::Closed;
    QCOMPARE(numbers(listed(plant, filter)), QStringList{"00000002"});
    filter.status = JobStatus::Both;
    filter.client = longName;  // compared on the 25 characters JOBLOG keeps
    QCOMPARE(numbers(listed(plant, filter)), QStringList{"00000001"});
    filter.client = QStringLiteral("Alpha Press");  // by case, as stored
    QCOMPARE(numbers(listed(plant, filter)), QStringList{"00000004"});
    filter.client.clear();
    filter.useDates = true;
    // With dates on, 1999-01-01 to 2001-12-31 keeps job 1 and the undated job 3. Jobs 2 and 4
    // start in 2026 and drop out.
    filter.first = QDate(1999, 1, 1);  // full dates: 2000 lies after 1999
    filter.last = QDate(2001, 12, 31);
    QCOMPARE(numbers(listed(plant, filter)), (QStringList{"00000001", "00000003"}));
    // Status is still Both here, so closed job 2 is listed, while job 4 drops out because it is
    // due in 2095, after 2080-12-31.
    filter.first = QDate(2000, 1, 1);
    filter.last = QDate(2080, 12, 31);
    QCOMPARE(numbers(listed(plant, filter)), (QStringList{"00000001", "00000002", "00000003"}));
}

void TestActivityListing::listingSortsByValue() {
    std::vector<listing::Job> jobs(4);
    jobs[0].job = "00000001";
    jobs[0].price = 100;
    jobs[0].due = QDate(2027, 1, 5);
    jobs[1].job = "00000002";
    jobs[1].price = 20;
    jobs[1].due = QDate(2026, 12, 1);
    jobs[2].job = "00000003";
    jobs[2].price = 20;
    jobs[2].due = QDate(2026, 2, 1);
    // Job 4 has no price and no due date. The expected orders below put it first ascending and
    // last descending, so a missing value sorts before any value.
    jobs[3].job = "00000004";
    listing::Model model;
    model.setJobs(jobs);
    auto order = [&] { return numbers(model.jobs()); };
    QCOMPARE(order(), (QStringList{"00000001", "00000002", "00000003", "00000004"}));
    model.sort(listing::Price);
    QCOMPARE(order(), (QStringList{"00000004", "00000002", "00000003", "00000001"}));
    model.sort(listing::Price, Qt::DescendingOrder);
    QCOMPARE(order(), (QStringList{"00000001", "00000002", "00000003", "00000004"}));
    model.sort(listing::Due);
    QCOMPARE(order(), (QStringList{"00000004", "00000003", "00000002", "00000001"}));
    model.setJobs(jobs);  // new rows keep the chosen order
    QCOMPARE(order(), (QStringList{"00000004", "00000003", "00000002", "00000001"}));
    // After the Due sort, row 1 is job 3, whose date prints as MM/dd/yyyy. Row 3 is job 1, whose
    // price prints with a dollar sign and two decimals.
    QCOMPARE(model.data(model.index(1, listing::Due)).toString(), QStringLiteral("02/01/2026"));
    QCOMPARE(model.data(model.index(3, listing::Price)).toString(), QStringLiteral("$100.00"));
}

void TestActivityListing::listingSortsTextsAsFolded_data() {
    QTest::addColumn<QStringList>("numbers");
    // The repeated "a0001" and the mixed case check that texts equal after folding keep the order
    // they were listed in.
    QTest::newRow("short numbers") << QStringList{"b01",      "A0002", "a0001", "0000001",   "B1",
                                                  "00000010", "a0001", "Zz",    "\u00e90001"};
    QTest::newRow("a number past U+00FF")
        << QStringList{"b01", "A0002", "\u017e0001", "a0001", "B1", "a0001", "0000001"};
}

// Every text column in both directions orders as the folded texts compare, equal texts in the
// order listed: whether the numbers fit the quick key or not.
void TestActivityListing::listingSortsTextsAsFolded() {
    QFETCH(QStringList, numbers);
    std::vector<listing::Job> jobs;
    const QStringList words{"menus", "Cards", "cards", "Menus", "labels", "CARDS", "cards"};
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        listing::Job job;
        job.job = numbers[i];
        // Words are taken at different offsets for each column, so every column holds texts that
        // differ only in case as well as exact duplicates.
        job.client = words[i % words.size()] + u' ' + QString::number(i % 2);
        job.csr = words[(i + 3) % words.size()].left(2);
        job.desc = words[(i + 5) % words.size()];
        jobs.push_back(job);
    }
    for (int column : {listing::JobNo, listing::Client, listing::Csr, listing::Description})
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            std::vector<listing::Job> expected = jobs;
            // The expected order is a stable sort on case-folded cell texts. Descending swaps the
            // operands instead of negating, so equal texts still keep their input order.
            std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
                const QString x = listing::cellText(a, column).toCaseFolded();
                const QString y = listing::cellText(b, column).toCaseFolded();
                return order == Qt::AscendingOrder ? x < y : y < x;
            });
            listing::Model model;
            // The order is set before the jobs arrive, so setJobs has to apply it on its own.
            model.setOrder(column, order);
            model.setJobs(jobs);
            QStringList got, want;
            for (const auto& j : model.jobs()) got << j.job + u'/' + listing::cellText(j, column);
            for (const auto& j : expected) want << j.job + u'/' + listing::cellText(j, column);
            QCOMPARE(got, want);
        }
}

void TestActivityListing::listingCells() {
    listing::Job j;
    j.open = true;
    j.csr = "0";
    j.price = 1234.5;
    // The Open cell is the letter O or X right-aligned in four characters.
    QCOMPARE(listing::cellText(j, listing::Open), QStringLiteral("   O"));
    QCOMPARE(listing::cellText(j, listing::Csr), QString());
    QCOMPARE(listing::cellText(j, listing::Price), QStringLiteral("$1234.50"));
    QCOMPARE(listing::cellText(j, listing::Proof), QString());
    j.open = false;
    j.csr = "00";
    j.price.reset();
    QCOMPARE(listing::cellText(j, listing::Open), QStringLiteral("   X"));
    QCOMPARE(listing::cellText(j, listing::Csr), QStringLiteral("00"));
    QCOMPARE(listing::cellText(j, listing::Price), QString());
    // "<All>" turns into "All Clients", and any other client name is written as given.
    QCOMPARE(listing::subtitle("Open", "<All>", "01/01/2000", "12/31/2080"),
             QStringLiteral("Jobs Sorted by Open, for All Clients, with a Date Range of: "
                            "01/01/2000 To 12/31/2080"));
    QCOMPARE(
        listing::subtitle("Closed", "Alpha Press", "a", "b"),
        QStringLiteral("Jobs Sorted by Closed, for Alpha Press, with a Date Range of: a To b"));
}

void TestActivityListing::activityReportPages() {
    TestPlant plant;
    std::vector<activity::ActivityRow> rows(42);
    // Forty-two rows fill page 1 with 41 of them and leave E42 alone on page 2, as the checks on
    // E41 and E42 below show.
    for (int i = 0; i < 42; ++i) {
        rows[i].emplId = QStringLiteral("E%1").arg(i + 1);
        rows[i].dateText = "12/14/26";
        rows[i].matlCode = rows[i].quantity = "---";
        rows[i].opCode = "02001";
    }
    rows.back().opCode = "---";
    rows.back().matlCode = "1234";
    rows[0].matlCode = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    rows[0].quantity = QStringLiteral("123456789012345678901234");
    activity::activityReport(
        printer(), {activity::kActivityTitle, "00012345", "01/01/2000", "12/31/2080", {}},
        std::make_shared<const std::vector<activity::ActivityRow>>(rows), TestPlant::kNow)
        .printAll();
    const QStringList files = printout::pdfFiles(printouts(plant));
    QCOMPARE(files.size(), 1);
    QCOMPARE(printout::pageCount(files[0]), 2);
    const QString second = printout::text(files[0], 2);
    QVERIFY(second.contains(QStringLiteral("Page 2 of 2")));
    QVERIFY(withoutBlanks(second).contains(QStringLiteral("ACTIVITYREPORT--FILECONTENT")));
    QVERIFY(second.contains(QStringLiteral("E42")));
    QVERIFY(second.contains(QStringLiteral("1234")));
    QVERIFY(!second.contains(QStringLiteral("E41")));
    QVERIFY(printout::text(files[0], 1).contains(QStringLiteral("Page 1 of 2")));
    const printout::Word firstRow = printout::word(files[0], 2, QStringLiteral("E42"));
    // The first row of page 2 starts 178 points down the printable area plus the 18-point margin,
    // within 3 points.
    QVERIFY2(qAbs(firstRow.yMin - (178 + kMargin)) < 3, qPrintable(QString::number(firstRow.yMin)));
    // The x positions are the column edges on page 1. The band from 178 to 206 covers the first
    // data row, the one with the over-long texts.
    const QStringList crossing = printout::wordsCrossingColumns(
        files[0], 1, {42, 80, 140, 185, 245, 315, 400, 475, 551}, 178, 178 + 28);
    QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join("; ")));
    // The full first page keeps its last row above the bottom margin.
    const QStringList outside = printout::wordsOutsidePrintableArea(files[0]);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join("; ")));
}

void TestActivityListing::listingReportPages() {
    TestPlant plant;
    std::vector<listing::Job> jobs(35);
    for (int i = 0; i < 35; ++i) {
        jobs[i].open = true;
        // Job numbers are zero-padded to eight digits, so i = 0 gives "00000001" and i = 34 gives
        // "00000035".
        jobs[i].job = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        jobs[i].start = QDate(2026, 12, 1);
        jobs[i].client = QStringLiteral("Client %1").arg(i + 1);
        jobs[i].price = 5.0 * (i + 1);
    }
    jobs[0].client = QStringLiteral("Wonderfully Long Client Name For Printing");
    jobs[0].desc = QString(60, QLatin1Char('W'));
    jobs[0].csr = QStringLiteral("WWWW");
    jobs[1].price = 98765432.1;
    listing::listingReport(printer(), std::make_shared<const std::vector<listing::Job>>(jobs),
                           listing::subtitle("Open", "<All>", "01/01/2000", "12/31/2080"),
                           TestPlant::kNow)
        .printAll();
    const QStringList files = printout::pdfFiles(printouts(plant));
    QCOMPARE(files.size(), 1);
    QCOMPARE(printout::pageCount(files[0]), 2);
    // The page is landscape when its width, the first number of "w x h", is larger than its
    // height.
    QCOMPARE(printout::pageSize(files[0]).split(" x ").first().toDouble() >
                 printout::pageSize(files[0]).split(" x ").last().toDouble(),
             true);  // landscape
    const QString first = printout::text(files[0], 1);
    QVERIFY(withoutBlanks(first).contains(QStringLiteral("JOBLISTINGREPORT")));
    QVERIFY(first.contains(QStringLiteral("Page No. 1 of 2")));
    QVERIFY(first.contains(QStringLiteral("12/01/26")));
    QVERIFY(!first.contains(QStringLiteral("For Printing")));  // cut to its column
    QVERIFY(first.contains(QStringLiteral("$98765432.10")));   // a figure is never cut
    const QStringList crossing = printout::wordsCrossingColumns(
        files[0], 1, {21, 45, 90, 137, 182, 228, 274, 320, 463, 482, 686, 756}, 90, 90 + 28);
    QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join("; ")));
    const QString second = printout::text(files[0], 2);
    QVERIFY(second.contains(QStringLiteral("Page No. 2 of 2")));
    QVERIFY(second.contains(QStringLiteral("00000035")));
    // The head and the amounts end at the same right edge.
    const printout::Word head = printout::word(files[0], 2, QStringLiteral("Price"));
    const printout::Word amount = printout::word(files[0], 2, QStringLiteral("$175.00"));
    QVERIFY(std::abs(head.xMax - amount.xMax) < 3);
    const printout::Word row = printout::word(files[0], 2, QStringLiteral("00000035"));
    // On page 2, the lone job 35 starts 90 points down the printable area plus the margin, within
    // 2 points.
    QVERIFY2(qAbs(row.yMin - (90 + kMargin)) < 2, qPrintable(QString::number(row.yMin)));
}

QTEST_MAIN(TestActivityListing)
#include "test_activity_listing.moc"
