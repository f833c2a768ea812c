// The daily listing from a month's activity file, the printed daily report and the activity
// report's page header.
#include <QRegularExpression>
#include <QTest>

#include "activity_fixture.h"
#include "common/database.h"
#include "common/printer.h"
#include "printout_check.h"
#include "reports/activity/activity_header.h"
#include "reports/activity/daily_listing.h"
#include "reports/activity/daily_report.h"
#include "test_plant.h"

namespace {

// The day the tests treat as today, 12/14/2026.
const QDate kDay(2026, 12, 14);

QString printouts(const TestPlant& plant) {
    return QDir(plant.programFolder()).filePath(QStringLiteral("Printouts"));
}

// Gives count rows whose job is three spaces plus the row number zero-padded to 8 digits, e.g. 5
// gives "   00000005". The other fields are fixed, with the employee and location already at the
// listing's widths of 13 and 20.
std::vector<daily::Row> manyRows(int count) {
    std::vector<daily::Row> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral("   %1").arg(i, 8, 10, QLatin1Char('0')), "Ann Bell     ",
                        "Press, Run          ", "07:00:00", "02001"});
    return rows;
}

// The report printed whole, as its window prints it a page a step.
void printDaily(std::vector<daily::Row> rows) {
    // The rows are handed over as a shared const vector. printAll runs every step of the stepped
    // print in one call.
    daily::dailyReport(printer(), std::make_shared<const std::vector<daily::Row>>(std::move(rows)),
                       "12/14/2026", TestPlant::kNow)
        .printAll();
}

// A month's file as stations fill it: days in order, some busier than others, day 10 without a
// posting; among them the damage a file meets (an empty line, a line cut short, a line naming no
// day, one longer than any posting).
QString busyMonth(const TestPlant& plant) {
    const QString folder = plant.dataFolder();
    QByteArray bytes;
    // Day d gets 40 + (d*37) % 90 lines. Day 1 gets 77 and day 3 gets 61. Day 21 gets 40 + 777 %
    // 90 = 97, so its i == 2 and i == 30 lines exist.
    for (int dayOfMonth = 1; dayOfMonth <= 31; ++dayOfMonth) {
        if (dayOfMonth == 10) continue;
        const QDate date(kDay.year(), kDay.month(), dayOfMonth);
        for (int i = 0; i < 40 + (dayOfMonth * 37) % 90; ++i) {
            // Among the 21st's lines, one of a station whose clock is behind (the 20th's) and one
            // of a station whose clock is ahead (the 22nd's).
            if (dayOfMonth == 21 && (i == 2 || i == 30))
                bytes += monthly::lineBytes(
                    date.addDays(i == 2 ? -1 : 1),
                    fixture::posting(QString::number(90000000 + i), "Ann Bell", "Press", "Run",
                                     QTime(i == 2 ? 23 : 0, 0), "02001"));
            // Each day's jobs are 10000000 + d*1000 + i, with times 7 seconds apart from 06:00.
            // Even i = 129 stays before 06:16.
            bytes += monthly::lineBytes(
                date,
                fixture::posting(QString::number(10000000 + dayOfMonth * 1000 + i), "Ann Bell",
                                 "Press", "Run", QTime(6, 0).addSecs(i * 7), "02001"));
        }
        // After day 15's lines come an empty line, a line cut short, a line with no day, and a
        // 700-character line.
        if (dayOfMonth == 15)
            bytes += "\r\n15 0001\r\nno day here\r\n" + QByteArray(700, 'x') + "\r\n";
    }
    QFile file(QDir(folder).filePath(monthly::fileName(kDay)));
    // Aborts the whole run if the file cannot be fully written, since every case built on it would
    // then mean nothing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return folder;
}

// Every line of the file that begins with the day's two digits, in the file's order: the day's
// postings as a reading of the whole month finds them.
QStringList wholeMonthsLinesOf(const QString& folder, const QDate& day) {
    // Reads the whole file, splits it at LF, and keeps lines whose first two bytes are the day as
    // dd, with any trailing CR dropped. It keys each line as job|time|op code from byte offsets 3,
    // 47 and 60. The cut-short "15 0001" line begins with 15, so day 15 expects it as "0001||".
    QFile file(QDir(folder).filePath(monthly::fileName(day)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (QByteArray line : file.readAll().split('\n')) {
        if (!line.startsWith(day.toString(QStringLiteral("dd")).toLatin1())) continue;
        if (line.endsWith('\r')) line.chop(1);
        out << QString::fromLatin1(line.mid(3, 8).trimmed() + '|' + line.mid(47, 8) + '|' +
                                   line.mid(60, 5));
    }
    return out;
}

// Strips all whitespace, so spaced-out titles such as "D A I L Y" can be matched as one word.
QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

}  // namespace

class TestDailyReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listingDate_data();
    void listingDate();
    void listsTheDayInPostingOrder();
    void aDayFromItsPartOfTheMonth_data();
    void aDayFromItsPartOfTheMonth();
    void listsTheFileCharactersAsWritten_data();
    void listsTheFileCharactersAsWritten();
    void monthWithoutFileCreatesNothing();
    void unreadableFileIsReported();
    void reportRowsSpellOutNames();
    void pagesOf44Rows_data();
    void pagesOf44Rows();
    void longTextsStayInTheirColumns();
    void activityHeaderPage();
    void activityHeaderWithoutJobRow();
};

void TestDailyReport::listingDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    QTest::newRow("full") << "12/14/2026" << kDay;
    // A two-digit year such as 26 reads as 2026. Three-digit years, 02/30, month 13 and empty text
    // all give no date.
    QTest::newRow("two-digit year") << "12/14/26" << kDay;
    QTest::newRow("no leading zeros") << "1/5/2024" << QDate(2024, 1, 5);
    QTest::newRow("half typed") << "12/1" << QDate();
    QTest::newRow("three-digit year") << "12/14/202" << QDate();
    QTest::newRow("no such day") << "02/30/2026" << QDate();
    QTest::newRow("month 13") << "13/01/2026" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDailyReport::listingDate() {
    QFETCH(QString, text);
    QFETCH(QDate, day);
    // value_or turns "no date" into the null QDate, so the rejected rows compare against QDate().
    QCOMPARE(daily::listingDate(text).value_or(QDate()), day);
}

void TestDailyReport::listsTheDayInPostingOrder() {
    TestPlant plant;
    const QString folder = plant.dataFolder();
    // The day before has a posting that must not appear, and the day after has none.
    fixture::post(folder, kDay.addDays(-1),
                  {fixture::posting("00012345", "Ann Bell", "Press", "Run", QTime(8, 0), "02001")});
    fixture::post(
        folder, kDay,
        {fixture::posting("00012345", "Ann Bell", "Press", "Run", QTime(9, 5, 7), "02001"),
         fixture::posting("00009005", "Ann Bell", "Time Clock", "Lunch", QTime(12, 0), "09001"),
         fixture::posting("00012399", "Christopher Montgomery", "Prepress Department", "Proofing",
                          QTime(7, 0), "01002")});
    const daily::Listing listing = daily::readListing(folder, kDay);
    QCOMPARE(listing.error, QString());
    QCOMPARE(listing.rows.size(), size_t(3));
    // Rows keep file order, not time order: 09:05:07 comes before 07:00:00. Jobs get three leading
    // spaces, the employee is cut or padded to 13 characters ("Christopher M"), and "Dept,
    // Operation" is padded to 20.
    const daily::Row& first = listing.rows[0];
    QCOMPARE(first.job, QStringLiteral("   00012345"));
    QCOMPARE(first.employee, QStringLiteral("Ann Bell     "));
    QCOMPARE(first.location, QStringLiteral("Press, Run          "));
    QCOMPARE(first.time, QStringLiteral("09:05:07"));
    QCOMPARE(first.opCode, QStringLiteral("02001"));
    QCOMPARE(listing.rows[1].job, QStringLiteral("   00009005"));
    QCOMPARE(listing.rows[2].employee, QStringLiteral("Christopher M"));
    QCOMPARE(listing.rows[2].time, QStringLiteral("07:00:00"));
    QCOMPARE(daily::readListing(folder, kDay.addDays(1)).rows.size(), size_t(0));
}

// A day is read from its own part of the month's file, and lists the lines a reading of the
// whole month finds: a day at the month's start, in its middle beside damaged lines, at its end,
// and days without a posting.
void TestDailyReport::aDayFromItsPartOfTheMonth_data() {
    QTest::addColumn<int>("dayOfMonth");
    QTest::newRow("the first") << 1;
    QTest::newRow("the second") << 2;
    QTest::newRow("the middle, beside damaged lines") << 15;
    QTest::newRow("the day after the damage") << 16;
    QTest::newRow("a day with a late line among the next day's") << 20;
    QTest::newRow("a day with lines of the days beside it") << 21;
    QTest::newRow("a day with an early line among the day before's") << 22;
    QTest::newRow("the last") << 31;
    QTest::newRow("a day without postings") << 10;
}

void TestDailyReport::aDayFromItsPartOfTheMonth() {
    QFETCH(int, dayOfMonth);
    TestPlant plant;
    const QString folder = busyMonth(plant);
    const QDate day(kDay.year(), kDay.month(), dayOfMonth);
    // The listing from the day's part of the file must equal the whole-month reading, line for
    // line and in order. That includes the stray lines dated the 20th and 22nd among the 21st's,
    // and it leaves only day 10 empty.
    const daily::Listing listing = daily::readListing(folder, day);
    QCOMPARE(listing.error, QString());
    QStringList listed;
    for (const daily::Row& row : listing.rows)
        listed << row.job.trimmed() + '|' + row.time + '|' + row.opCode;
    const QStringList expected = wholeMonthsLinesOf(folder, day);
    QCOMPARE(listed, expected);
    QCOMPARE(listed.isEmpty(), dayOfMonth == 10);
}

// The file is Windows-1252: plain letters, Latin-1's accented ones and the curly quotes and
// dashes only Windows-1252 has, each read back as the station wrote it.
void TestDailyReport::listsTheFileCharactersAsWritten_data() {
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("department");
    QTest::newRow("plain") << "Ann Bell" << "Press";
    QTest::newRow("accented") << QStringLiteral("Ren\u00E9e \u00C7el\u00EDk") << QStringLiteral("Pr\u00E9pa");
    QTest::newRow("curly quotes and a dash")
        << QStringLiteral("Zo\u00EB \u2018Bo\u2019 Ng") << QStringLiteral("Cut\u2013Fold");
}

void TestDailyReport::listsTheFileCharactersAsWritten() {
    QFETCH(QString, employee);
    QFETCH(QString, department);
    TestPlant plant;
    fixture::post(plant.dataFolder(), kDay,
                  {fixture::posting("00012345", employee, department, "Run", QTime(9, 5, 7),
                                    "02001")});
    const daily::Listing listing = daily::readListing(plant.dataFolder(), kDay);
    QCOMPARE(listing.rows.size(), size_t(1));
    // Each character read back must match what was posted, with the name cut or padded to 13 the
    // way the listing does it.
    QCOMPARE(listing.rows[0].employee, employee.leftJustified(13, u' ', true));
    QVERIFY2(listing.rows[0].location.startsWith(department + ", Run"),
             qPrintable(listing.rows[0].location));
    QCOMPARE(listing.rows[0].job, QStringLiteral("   00012345"));
}

void TestDailyReport::monthWithoutFileCreatesNothing() {
    TestPlant plant;
    // With no file for the month, the result is no rows and no error, and the read creates no
    // file.
    const daily::Listing listing = daily::readListing(plant.dataFolder(), QDate(2026, 11, 3));
    QVERIFY(listing.rows.empty());
    QCOMPARE(listing.error, QString());
    QVERIFY(!QFile::exists(plant.file("WX2611.dat")));
}

void TestDailyReport::unreadableFileIsReported() {
    TestPlant plant;
    // A folder with the month file's name cannot be read as a file. The error must name it, and no
    // rows come back.
    QDir(plant.dataFolder()).mkdir(QStringLiteral("WX2611.dat"));
    const daily::Listing listing = daily::readListing(plant.dataFolder(), QDate(2026, 11, 3));
    QVERIFY(listing.rows.empty());
    QVERIFY(listing.error.contains(QStringLiteral("WX2611.dat")));
}

void TestDailyReport::reportRowsSpellOutNames() {
    TestPlant plant;
    // The table rows set up gaps: department 03 has no name, 02001 has no description, 77001's
    // department has no row, and employee 07 has no name.
    plant.exec(
        "INSERT INTO DEPTS (DeptID, Dept) VALUES ('01', 'Prepress Department'), "
        "('02', 'Press'), ('03', NULL)");
    plant.exec(
        "INSERT INTO OPN (Opn, DeptID, OpCode, \"Desc\") VALUES "
        "('002', '01', '01002', 'Proofing'), ('001', '02', '02001', NULL), "
        "('001', '03', '03001', 'Fold'), ('001', '77', '77001', 'Orphan')");
    plant.exec(
        "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('07', NULL), "
        "('08', 'Christopher Montgomery'), ('09', 'Christopher Mason')");
    const std::vector<daily::Row> listed{
        {"   00012399", "Christopher M", "Prepress, Proofing  ", "07:00:00", "01002"},
        {"   00012345", "Ann Bell     ", "Press, Run          ", "09:00:00", "02001"},
        {"   00012345", "Ann Bell     ", "On-Screen Deletion  ", "09:10:00", "01002"},
        {"   00012345", "Ann Bell     ", "Bindery, Fold       ", "09:20:00", "03001"},
        {"   00012345", "Ann Bell     ", "Somewhere, Orphan   ", "09:30:00", "77001"},
        {"   00012345", "Ann Bell     ", "Gone, Gone          ", "09:40:00", "05001"}};
    Database db = Database::open(plant.databaseFile());
    const auto rows = daily::reportRows(db, listed);
    QVERIFY(rows);
    // Both Christopher rows share the 13-character "Christopher M", and the expected full name is
    // Montgomery. "Ann Bell" stays padded as listed.
    QCOMPARE((*rows)[0].employee, QStringLiteral("Christopher Montgomery"));
    QCOMPARE((*rows)[0].location, QStringLiteral("Prepress Department, Proofing"));
    QCOMPARE((*rows)[1].employee, QStringLiteral("Ann Bell     "));
    // Department 02 with no description gives just "Press". Department 03 with no name gives just
    // "Fold". The "On-Screen Deletion" text, a missing department row, and op code 05001, which
    // has no OPN row, all keep the listed location.
    QCOMPARE((*rows)[1].location, QStringLiteral("Press"));  // no description
    QCOMPARE((*rows)[2].location, QStringLiteral("On-Screen Deletion  "));
    QCOMPARE((*rows)[3].location, QStringLiteral("Fold"));                  // no department name
    QCOMPARE((*rows)[4].location, QStringLiteral("Somewhere, Orphan   "));  // no department row
    QCOMPARE((*rows)[5].location, QStringLiteral("Gone, Gone          "));  // no operation row
}

void TestDailyReport::pagesOf44Rows_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("one row") << 1 << 1;
    // At 44 rows a page, 44 rows fit on one page, 45 need two, and 88 still fit on two.
    QTest::newRow("44 rows") << 44 << 1;
    QTest::newRow("45 rows") << 45 << 2;
    QTest::newRow("88 rows") << 88 << 2;
}

void TestDailyReport::pagesOf44Rows() {
    QFETCH(int, rows);
    QFETCH(int, pages);
    TestPlant plant;
    std::vector<daily::Row> listed = manyRows(rows);
    // The last row's location is longer than its column and must not print in full.
    listed.back().location =
        QStringLiteral("Prepress Department Of The Plant, Very Long Operation");
    printDaily(listed);
    const QStringList files = printout::pdfFiles(printouts(plant));
    QCOMPARE(files.size(), 1);  // one run, one file
    QCOMPARE(printout::pageCount(files[0]), pages);
    const QString last = printout::text(files[0], pages);
    QVERIFY(withoutBlanks(last).contains(QStringLiteral("DAILYACTIVITYREPORT")));
    QVERIFY(last.contains(QStringLiteral("Page No. %1 of %1").arg(pages)));
    QVERIFY(last.contains(QStringLiteral("Report Date: 12/14/2026")));
    QVERIFY(last.contains(QStringLiteral("Job Activity Sorted in Order They Were Posted")));
    QVERIFY(last.contains(QStringLiteral("%1").arg(rows, 8, 10, QLatin1Char('0'))));
    QVERIFY(!last.contains(QStringLiteral("Very Long Operation")));  // cut to the column
    // The first job on the last page is row (pages-1)*44+1, e.g. 00000045 when there are two
    // pages.
    const printout::Word first = printout::word(
        files[0], pages, QStringLiteral("%1").arg((pages - 1) * 44 + 1, 8, 10, QLatin1Char('0')));
    QVERIFY(!first.text.isEmpty());
}

void TestDailyReport::longTextsStayInTheirColumns() {
    TestPlant plant;
    std::vector<daily::Row> rows = manyRows(2);
    rows[0].employee = QStringLiteral("Maximiliana Wolfeschlegelstein-Hausenberger");
    rows[0].location = QStringLiteral("Prepress Department Of The Plant, Very Long Operation");
    rows[0].opCode = QStringLiteral("0200199999999999999999999999999999");
    printDaily(rows);
    const QString pdf = printout::pdfFiles(printouts(plant)).value(0);
    QVERIFY(printout::text(pdf).contains(QStringLiteral("Maximiliana")));
    // On page 1, between y 108 and 136, no printed word may cross the given column edges, even
    // with an overlong name, location and op code.
    const QStringList crossing =
        printout::wordsCrossingColumns(pdf, 1, {21, 120, 230, 414, 500, 576}, 108, 108 + 28);
    QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join("; ")));

    // The activity report's job block: its values stay inside their boxes.
    const QString wide = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // Every text field is 47 W's, the widest capital, and the cost has eight digits before the
    // point, printed as $98,765,432.10.
    const activity::JobHeader header{98765432.1, "99999", wide, wide, wide,
                                     kDay,       kDay,    kDay, kDay, kDay};
    activity::PrintActivityHeader(printer(), {"T I T L E", "00012345", "a", "b", header},
                                  TestPlant::kNow);
    printer().EndDoc();
    // The daily report printed first, so the header's PDF is the second file.
    const QString block = printout::pdfFiles(printouts(plant)).value(1);
    QVERIFY(printout::text(block).contains(QStringLiteral("$98,765,432.10")));
    // The first line has the estimates' boxes in between; the lines below run to the box's edge.
    QStringList inBlock =
        printout::wordsCrossingColumns(block, 1, {95, 215, 280, 330, 391, 460, 551}, 87, 99);
    inBlock += printout::wordsCrossingColumns(block, 1, {95, 391, 460, 551}, 99, 147);
    QVERIFY2(inBlock.isEmpty(), qPrintable(inBlock.join("; ")));
}

void TestDailyReport::activityHeaderPage() {
    TestPlant plant;
    plant.exec(
        "INSERT INTO JOBLOG (Job, AcctName, Phone, \"Desc\", EstCost, EstHrs, StartDate, "
        "DueDate) VALUES ('00012345', 'Hollis Print Buyers', '(555) 310-0102', ?, "
        "1234.5, '2.5', '2026-02-03', '2026-02-20')",
        {QStringLiteral("A forty-seven character description of the job")});
    Database db = Database::open(plant.databaseFile());
    const auto header = activity::readJobHeader(db, QStringLiteral("00012345"));
    QVERIFY(header.found());
    const activity::HeaderPage page{
        QStringLiteral("A C T I V I T Y   R E P O R T  F O R   J O B   S H O W N"),
        QStringLiteral("00012345"), QStringLiteral("01/01/2000"), QStringLiteral("12/31/2080"),
        *header};
    QList<int> progress;
    activity::PrintActivityHeader(printer(), page, TestPlant::kNow,
                                  [&](int value) { progress << value; });
    printer().EndDoc();
    // The header reports progress as it prints, and 50 is reported twice.
    QCOMPARE(progress, (QList<int>{10, 30, 40, 50, 50, 60, 70}));
    const QStringList files = printout::pdfFiles(printouts(plant));
    QCOMPARE(files.size(), 1);
    const QString text = printout::text(files[0]).simplified();
    // EstHrs '2.5' prints as 002:30, EstCost 1234.5 as $1,234.50, and the ISO dates as MM/dd/yyyy.
    // The current date and time come from TestPlant::kNow.
    for (const char* expected :
         {"Current Date: 12/14/2026", "Current Time: 9:30:15",
          "with a Date Range of: 01/01/2000 to 12/31/2080", "Job No: 00012345", "Est $: $1,234.50",
          "Est Time: 002:30", "Start Date: 02/03/2026", "Due Date: 02/20/2026",
          "Hollis Print Buyers", "(555) 310-0102",
          "A forty-seven character description of the job"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    QVERIFY(withoutBlanks(text).contains(QStringLiteral("ACTIVITYREPORTFORJOBSHOWN")));
    // The large job number sits centred under the date line.
    const printout::Word big = printout::word(files[0], 1, QStringLiteral("00012345"));
    QVERIFY(big.yMax - big.yMin > 25);
    // The job number is more than 25 points tall, and its centre lies within 20 points of
    // (18+18+551)/2 = 293.5.
    QVERIFY(std::abs((big.xMin + big.xMax) / 2 - (18 + 18 + 551) / 2.0) < 20);
}

void TestDailyReport::activityHeaderWithoutJobRow() {
    TestPlant plant;
    Database db = Database::open(plant.databaseFile());
    // No JOBLOG row gives an empty header. The page still prints the job number and the Est Time
    // label, but no 000:00 value.
    const auto header = activity::readJobHeader(db, QStringLiteral("00099999"));
    QVERIFY(header.none());
    activity::PrintActivityHeader(
        printer(), {QStringLiteral("T I T L E"), "00099999", "a", "b", {}}, TestPlant::kNow);
    printer().EndDoc();
    const QString text = printout::text(printout::pdfFiles(printouts(plant)).front());
    QVERIFY(text.contains(QStringLiteral("Job No: 00099999")));
    QVERIFY(text.contains(QStringLiteral("Est Time:")));
    QVERIFY(!text.contains(QStringLiteral("000:00")));
}

QTEST_MAIN(TestDailyReport)
#include "test_daily_report.moc"
