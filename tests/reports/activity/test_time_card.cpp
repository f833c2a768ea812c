// The time card's figures from time-clock rows, the stored query, the ranges and the hours text.
#include <QElapsedTimer>
#include <QTest>

#include "common/database.h"
#include "plant_zone.h"
#include "reports/activity/hours_text.h"
#include "reports/activity/time_card.h"
#include "station/posting/posting_rows.h"
#include "test_plant.h"

namespace {

// The op codes of the Lunch and Break operations that addShop files under department 09. Every
// query in this file passes them as the lunch and break codes.
const QString kLunch = QStringLiteral("09001");
const QString kBreak = QStringLiteral("09002");

// A shop with a press department, the time-clock codes, and employee 04 listed twice.
void addShop(const TestPlant& plant) {
    // Operation 88001 names department 88, which DEPTS lacks. The 2026-12-06 posting that uses it
    // shows that an operation without a department gives no row.
    plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('02', 'Press'), ('09', 'Time Clock')");
    plant.exec(
        "INSERT INTO OPN (Opn, DeptID, OpCode, \"Desc\") VALUES "
        "('001', '02', '02001', 'Run'), ('001', '09', '09001', 'Lunch'), "
        "('002', '09', '09002', 'Break'), ('001', '88', '88001', 'No department')");
    plant.exec("INSERT INTO CONCUR (recnum, OpCode) VALUES (1, '09001'), (2, '09002')");
    // Employee 04 appears twice, so the card must not double a day when it joins names;
    // figuresPerDay expects exactly one row. Employee 05 keeps postings apart from 04's.
    plant.exec(
        "INSERT INTO EMPLOYEES (EmplID, Name, Phone, SSN) VALUES "
        "('04', 'Maria Lopez', '555-284-1934', '900-21-4404'), "
        "('04', 'Maria Lopez', '555-284-1934', '900-21-4404'), "
        "('05', 'Tom Ito', '555-1', '900-00-0005')");
}

// Inserts one time-clock posting. By default it is a Run posting (02001) for employee 04 with zero
// ELAPSED. ELAPSED is the "hh:mm" length that lunch and break postings carry.
void moda(const TestPlant& plant, const QString& date, const QString& in, const QString& out,
          const QString& opCode = QStringLiteral("02001"),
          const QString& elapsed = QStringLiteral("00:00"),
          const QString& empl = QStringLiteral("04")) {
    plant.exec(
        "INSERT INTO MODA (DATE, EMPLID, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, OPCODE) "
        "VALUES (?, ?, ?, ?, ?, '00012345', ?)",
        {date, empl, in, out, elapsed, opCode});
}

// The days of the card's examples.
void addDays(const TestPlant& plant) {
    // Each day's time in is its earliest posting and time out its latest. For example, 2026-12-02
    // gives 7.0 and 15.5, so 8.5 hours attended.
    moda(plant, "2026-12-01", "07:30", "07:30");  // one posting
    moda(plant, "2026-12-02", "07:00", "07:00");  // a full day
    moda(plant, "2026-12-02", "15:30", "15:30");
    moda(plant, "2026-12-03", "07:00", "07:00");  // lunch and a break
    // Lunch and break count by their ELAPSED, not their times: 0.75 + 0.25 = 1.0 h. The pay for
    // 12-03 is therefore 15.5 - 7.0 - 1.0 = 7.75.
    moda(plant, "2026-12-03", "12:00", "12:00", kLunch, "00:45");
    moda(plant, "2026-12-03", "10:00", "10:00", kBreak, "00:15");
    moda(plant, "2026-12-03", "15:30", "15:30");
    moda(plant, "2026-12-04", "07:30", "07:30");  // still logged in
    // A log-out of 00:00 after a later log-in makes the card end the day at kStillLoggedInHours.
    moda(plant, "2026-12-04", "09:00", "00:00");
    moda(plant, "2026-12-05", "00:00", "00:00");  // a posting at 00:00:30
    moda(plant, "2026-12-05", "08:00", "08:00");
    // Day 12-06 has only postings whose operation is unknown or lacks a department, so it yields
    // no row at all.
    moda(plant, "2026-12-06", "07:00", "07:00", "77001");  // no such operation
    moda(plant, "2026-12-06", "08:00", "08:00", "88001");  // its department is missing
    // Only employee 05 posts on 12-07, so employee 04's December has five days, 1 to 5.
    moda(plant, "2026-12-07", "07:00", "07:00", "02001", "00:00", "05");
    moda(plant, "2023-03-01", "07:00", "07:00");  // after the old "<All>" end
    moda(plant, "2023-03-01", "09:00", "09:00");
}

// Builds a query for employee 04 with both time-clock codes. An invalid date leaves that side of
// the range open, as the 1980-with-no-end case and the argument-free calls show.
timecard::Query query(const QDate& first = {}, const QDate& last = {}) {
    return {QStringLiteral("04"), first, last, kLunch, kBreak};
}

// Each call opens its own Database on the plant file. A failed read aborts the run with the
// database's error text rather than yielding an empty list. Rows are sorted by date so tests can
// index them, e.g. rows[0] is the March day in daylightSavingDaysCountRealTime.
std::vector<timecard::Row> rowsOf(const TestPlant& plant, const timecard::Query& q) {
    Database db = Database::open(plant.databaseFile());
    auto rows = timecard::rows(db, q);
    if (!rows) qFatal("%s", qPrintable(db.error().text));
    std::sort(rows->begin(), rows->end(), [](auto& a, auto& b) { return a.date < b.date; });
    return *rows;
}

// Doubles print with six fixed decimals, so 7.75 becomes "7.750000" on both the card side and the
// view side. The two lists can then be compared as plain text.
QString figures(const QVariantList& row) {
    QStringList texts;
    for (const QVariant& value : row)
        texts << (value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'f', 6)
                                                      : value.toString());
    return texts.join(u' ');
}

// The stored query's rows as a program reading it gets them, sorted.
QStringList storedQueryRows(Database& db) {
    // The first two columns, date and employee, stay as read. Every figure column is turned into a
    // double before formatting, so it prints like the card's doubles whether the view stores it as
    // integer, real or text.
    QStringList rows;
    auto view = db.select(
        "SELECT DATE, EMPLID, TIMEIN, TIMEOUT, ATTEND, LUNCH, BREAKS, PAYTOT FROM TimeClock");
    // A failed select returns a single marker entry. The caller's comparison then fails instead of
    // dereferencing an empty view.
    if (!view) return {"not read"};
    while (view->next()) {
        QVariantList row;
        for (int column = 0; column < 8; ++column)
            row << (column < 2 ? view->value(column) : QVariant(view->value(column).toDouble()));
        rows << figures(row);
    }
    // Sorted because the view's row order is not fixed.
    rows.sort();
    return rows;
}

// Every row of the stored query "TimeClock" as the card counts it, read by another program: the
// times it starts and ends the day at, the hours attended, lunch, breaks and paid. A program on a
// machine in another zone reads the same.
void checkStoredQueryCountsAlike(const TestPlant& plant) {
    // An empty string from SaveTimeClockQuery means the view was saved. The card side is then read
    // with an empty employee and no dates, so it covers every employee on every day.
    Database db = Database::open(plant.databaseFile());
    QCOMPARE(timecard::SaveTimeClockQuery(db), QString());
    const auto card = timecard::rows(db, {{}, {}, {}, kLunch, kBreak});
    QVERIFY(card);
    QStringList fromCard;
    for (const timecard::Row& r : *card)
        fromCard << figures(
            {r.date, r.emplId, r.timeIn, r.timeOut, r.attend, r.lunch, r.breaks, r.payTotal});
    fromCard.sort();
    {
        auto q = db.select("SELECT length(sql) FROM sqlite_master WHERE name = 'TimeClock'");
        q->next();
        qWarning() << "VIEWLEN" << q->value(0);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 50; ++i) {
            Database d = Database::open(plant.databaseFile());
            d.select("SELECT 1 FROM MODA LIMIT 1");
        }
        qWarning() << "OPEN50" << t.elapsed();
    }
    QCOMPARE(storedQueryRows(db), fromCard);
    // The zone object stays in scope to the end of the function. The second connection is opened
    // and read while it is in effect, and must give the very same rows.
    const PlantZone elsewhere("Australia/Lord_Howe");
    Database reader = Database::open(plant.databaseFile());
    QCOMPARE(storedQueryRows(reader), fromCard);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with a _data partner runs once for each row
// that the partner adds.
class TestTimeCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figuresPerDay_data();
    void figuresPerDay();
    void rangeAndEmployeeRestrict();
    void storedQueryAnswersAlike();
    void totalsRoundOnce();
    void ranges_data();
    void ranges();
    void hoursText_data();
    void hoursText();
    void dateBoxesAndSsn();
    void daylightSavingDaysCountRealTime();
    void timesTheClocksSkipOrRepeat_data();
    void timesTheClocksSkipOrRepeat();
    void repeatedHourCountsByTheInstant_data();
    void repeatedHourCountsByTheInstant();
};

// Times are decimal hours, so 7.5 is 07:30. The still-logged-in row ends at kStillLoggedInHours
// and, with no lunch, pays that minus the 7.5 start.
void TestTimeCard::figuresPerDay_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::addColumn<double>("lunch");
    QTest::addColumn<double>("breaks");
    QTest::addColumn<double>("pay");
    QTest::newRow("one posting at 07:30") << "2026-12-01" << 7.5 << 7.5 << 0.0 << 0.0 << 0.0;
    QTest::newRow("07:00 to 15:30") << "2026-12-02" << 7.0 << 15.5 << 0.0 << 0.0 << 8.5;
    QTest::newRow("lunch and break") << "2026-12-03" << 7.0 << 15.5 << 0.75 << 0.25 << 7.75;
    QTest::newRow("still logged in") << "2026-12-04" << 7.5 << timecard::kStillLoggedInHours << 0.0
                                     << 0.0 << timecard::kStillLoggedInHours - 7.5;
    QTest::newRow("posting at midnight") << "2026-12-05" << 0.0 << 8.0 << 0.0 << 0.0 << 8.0;
}

void TestTimeCard::figuresPerDay() {
    QFETCH(QString, date);
    TestPlant plant;
    addShop(plant);
    addDays(plant);
    const QDate day = QDate::fromString(date, Qt::ISODate);
    // First and last are the same day, so the range includes both ends.
    const auto rows = rowsOf(plant, query(day, day));
    QCOMPARE(rows.size(), size_t(1));  // employee 04 is listed twice, counted once
    const timecard::Row& row = rows.front();
    QCOMPARE(row.name, QStringLiteral("Maria Lopez"));
    QFETCH(double, in);
    QFETCH(double, out);
    QFETCH(double, lunch);
    QFETCH(double, breaks);
    QFETCH(double, pay);
    QCOMPARE(row.timeIn, in);
    QCOMPARE(row.timeOut, out);
    // On these days attended equals out minus in. None of them crosses a clock change;
    // daylightSavingDaysCountRealTime shows where the two differ.
    QCOMPARE(row.attend, row.timeOut - row.timeIn);
    QCOMPARE(row.lunch, lunch);
    QCOMPARE(row.breaks, breaks);
    QCOMPARE(row.payTotal, pay);
}

void TestTimeCard::rangeAndEmployeeRestrict() {
    TestPlant plant;
    addShop(plant);
    addDays(plant);
    // Days whose postings name no operation of an existing department have no row.
    QCOMPARE(rowsOf(plant, query(QDate(2026, 12, 6), QDate(2026, 12, 6))).size(), size_t(0));
    // Five rows: days 1 to 5. Day 6 has no valid operation, and day 7 belongs to employee 05.
    QCOMPARE(rowsOf(plant, query(QDate(2026, 12, 1), QDate(2026, 12, 31))).size(), size_t(5));
    // No end: everything from the first day on, 2023 included.
    QCOMPARE(rowsOf(plant, query(QDate(1980, 1, 1))).size(), size_t(6));
    // A range whose first day is after its last day gives no rows; the dates are not swapped.
    QCOMPARE(rowsOf(plant, query(QDate(2026, 12, 3), QDate(2026, 12, 2))).size(), size_t(0));
    timecard::Query everyone = query(QDate(2026, 12, 7), QDate(2026, 12, 7));
    everyone.emplId.clear();
    // Clearing the employee number drops the employee filter. Only employee 05 posted on 12-07.
    QCOMPARE(rowsOf(plant, everyone).front().name, QStringLiteral("Tom Ito"));
    // Without break codes nothing counts as lunch.
    timecard::Query noCodes = query(QDate(2026, 12, 3), QDate(2026, 12, 3));
    noCodes.lunchCode.clear();
    noCodes.breakCode.clear();
    // Pay is then 15.5 - 7.0 = 8.5, because the 0.75 and 0.25 are no longer subtracted.
    QCOMPARE(rowsOf(plant, noCodes).front().payTotal, 8.5);
    // A quote in the employee number is a value like any other.
    timecard::Query odd = query();
    odd.emplId = QStringLiteral("0'");
    // The quote causes no error, since rowsOf would abort on one. It simply matches no employee.
    QCOMPARE(rowsOf(plant, odd).size(), size_t(0));
}

void TestTimeCard::storedQueryAnswersAlike() {
    TestPlant plant;
    addShop(plant);
    addDays(plant);
    // An earlier version's view, counting by the wall clock, gives way.
    plant.exec("CREATE VIEW TimeClock AS SELECT DATE, EMPLID FROM MODA");
    Database db = Database::open(plant.databaseFile());
    // The first call replaces the two-column view created above. The second leaves the view in
    // place, and the next check confirms that TimeClock is the only view.
    QCOMPARE(timecard::SaveTimeClockQuery(db), QString());
    QCOMPARE(timecard::SaveTimeClockQuery(db), QString());  // kept when present
    QCOMPARE(plant.column("SELECT name FROM sqlite_master WHERE type = 'view'"),
             QStringList{"TimeClock"});
    const auto expected = rowsOf(plant, query());
    // The view's figures are joined to text inside SQL. The card's figures below are bound into
    // the same concatenation, so SQLite turns both sides into text the same way.
    QStringList fromView = plant.column(
        "SELECT DATE || ' ' || ATTEND || ' ' || LUNCH || ' ' || BREAKS || ' ' || PAYTOT "
        "FROM TimeClock WHERE EMPLID = '04' ORDER BY DATE");
    QStringList fromStatement;
    for (const auto& r : expected)
        fromStatement << plant
                             .column("SELECT ? || ' ' || ? || ' ' || ? || ' ' || ? || ' ' || ?",
                                     {r.date, r.attend, r.lunch, r.breaks, r.payTotal})
                             .front();
    QCOMPARE(fromView, fromStatement);
    // Then compares every employee's rows, all columns, through the view.
    checkStoredQueryCountsAlike(plant);
}

void TestTimeCard::totalsRoundOnce() {
    std::vector<timecard::Row> rows(3);
    rows[0].attend = rows[0].payTotal = 0.1;
    rows[1].attend = rows[1].payTotal = 0.2;
    rows[2].attend = timecard::kStillLoggedInHours - 7;
    rows[2].payTotal = 0.7;
    const timecard::Totals totals = timecard::SumTimeCardTotals(rows);
    QCOMPARE(activity::FormatHours(totals.attended, 3, 0), QStringLiteral("017:18"));
    QCOMPARE(activity::FormatHours(totals.payable, 3, 0), QStringLiteral("001:00"));
}

// Choices 0 to 8 are all, today, yesterday, this week, last week, this month, last month, this
// year and last year. Weeks run Sunday to Saturday. "This" ranges stop at today, while "last"
// ranges are whole. Single-day choices print one MM/dd/yyyy date, and "all" prints nothing.
void TestTimeCard::ranges_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    const QDate sunday(2026, 12, 13), saturday(2026, 12, 19);
    QTest::newRow("all") << sunday << 0 << "";
    QTest::newRow("today") << sunday << 1 << "12/13/2026";
    QTest::newRow("yesterday") << sunday << 2 << "12/12/2026";
    QTest::newRow("this week on a Sunday") << sunday << 3 << "12/13/2026 - 12/13/2026";
    QTest::newRow("last week on a Sunday") << sunday << 4 << "12/06/2026 - 12/12/2026";
    QTest::newRow("this week on a Saturday") << saturday << 3 << "12/13/2026 - 12/19/2026";
    QTest::newRow("this month") << saturday << 5 << "12/01/2026 - 12/19/2026";
    // In January, last month falls in the previous year. In a leap year, February ends on the
    // 29th.
    QTest::newRow("last month in January") << QDate(2027, 1, 15) << 6 << "12/01/2026 - 12/31/2026";
    QTest::newRow("last month in a leap March")
        << QDate(2028, 3, 31) << 6 << "02/01/2028 - 02/29/2028";
    QTest::newRow("this year") << saturday << 7 << "01/01/2026 - 12/19/2026";
    QTest::newRow("last year") << saturday << 8 << "01/01/2025 - 12/31/2025";
}

void TestTimeCard::ranges() {
    QFETCH(int, choice);
    QFETCH(QDate, today);
    QFETCH(QString, text);
    const timecard::Range range = timecard::rangeFor(choice, today);
    QCOMPARE(timecard::rangeText(choice, range), text);
    // "All" starts at 1980-01-01 with no end. The same open range covers the 2023 day in
    // rangeAndEmployeeRestrict.
    if (choice == 0) {
        QCOMPARE(range.first, QDate(1980, 1, 1));
        QVERIFY(!range.last.isValid());
    }
}

// Units are 0 hours, 1 minutes and 2 days, and the hours field is padded to three digits. Values
// round to the nearest minute: 7.3 h is 438 min, so 007:18. 2.9999999 h is 179.999994 min, which
// rounds to 003:00 and not 002:60. 1000 h outgrows the padding and prints in full. Unit 7 prints
// zero.
void TestTimeCard::hoursText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("7.5 h") << 7.5 << 0 << "007:30";
    QTest::newRow("zero") << 0.0 << 0 << "000:00";
    QTest::newRow("123.25 h") << 123.25 << 0 << "123:15";
    QTest::newRow("0.2 h") << 0.2 << 0 << "000:12";
    QTest::newRow("7.3 h rounds") << 7.3 << 0 << "007:18";
    QTest::newRow("7.1 h rounds") << 7.1 << 0 << "007:06";
    QTest::newRow("a hair under 3 h") << 2.9999999 << 0 << "003:00";
    QTest::newRow("still logged in from 06:00")
        << timecard::kStillLoggedInHours - 6 << 0 << "018:00";
    QTest::newRow("1000 h") << 1000.0 << 0 << "1000:00";
    QTest::newRow("negative") << -1.5 << 0 << "-001:30";
    QTest::newRow("minutes") << 90.0 << 1 << "001:30";
    QTest::newRow("days") << 0.5 << 2 << "012:00";
    QTest::newRow("unknown unit") << 5.0 << 7 << "000:00";
}

void TestTimeCard::hoursText() {
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(QString, text);
    QCOMPARE(activity::FormatHours(value, 3, unit), text);
}

void TestTimeCard::dateBoxesAndSsn() {
    // An empty box gives a present but invalid date, meaning no bound. A month of 13 or the
    // untouched mask gives nullopt, so callers can tell an empty box from a bad one.
    QCOMPARE(timecard::parseDateBox("12/14/2026"), std::optional<QDate>(QDate(2026, 12, 14)));
    QCOMPARE(timecard::parseDateBox(""), std::optional<QDate>(QDate()));
    QCOMPARE(timecard::parseDateBox("13/01/2026"), std::nullopt);
    QCOMPARE(timecard::parseDateBox("__/__/____"), std::nullopt);
    // Only the last four characters are kept; an empty number stays empty.
    QCOMPARE(timecard::maskedSsn("900-21-4404"), QStringLiteral("***-**-4404"));
    QCOMPARE(timecard::maskedSsn(""), QString());
}

// The .moc include supplies the meta-object code for the Q_OBJECT class declared in this file.
// Slot bodies defined after it still belong to the same translation unit.
QTEST_MAIN(TestTimeCard)
#include "test_time_card.moc"

// A shift of 2 h 01 min from 00:59 spans the change of the clocks: it reads 04:00 on the spring
// day and 02:00 on the autumn day.
void TestTimeCard::daylightSavingDaysCountRealTime() {
    // In this zone, 2026-03-08 skips 02:00 to 03:00 and 2026-11-01 repeats 01:00 to 02:00. So
    // 00:59 to 04:00 reads 3:01 but lasts 2:01, and 00:59 to 02:00 reads 1:01 but lasts 2:01.
    // Attended and pay count the real time; timeIn and timeOut keep the wall clock.
    const PlantZone zone("America/New_York");
    TestPlant plant;
    addShop(plant);
    moda(plant, "2026-03-08", "00:59", "00:59");
    moda(plant, "2026-03-08", "04:00", "04:00");
    moda(plant, "2026-11-01", "00:59", "00:59");
    moda(plant, "2026-11-01", "02:00", "02:00");
    moda(plant, "2026-11-02", "00:59", "00:59");  // an ordinary day
    moda(plant, "2026-11-02", "03:00", "03:00");
    const auto rows = rowsOf(plant, query());
    QCOMPARE(rows.size(), size_t(3));
    for (const timecard::Row& row : rows) {
        QCOMPARE(activity::hoursText(row.attend), "002:01");
        QCOMPARE(activity::hoursText(row.payTotal), "002:01");
    }
    QCOMPARE(activity::hoursText(rows[0].timeOut - rows[0].timeIn), "003:01");  // as the clock read
    QCOMPARE(activity::hoursText(rows[1].timeOut - rows[1].timeIn), "001:01");
    checkStoredQueryCountsAlike(plant);
}

// A time in the hour the clocks skip (a hand correction, a station in another zone) is the zone's
// next valid instant; a log-out in the hour they repeat is its second occurrence; no figure is
// ever below zero.
void TestTimeCard::timesTheClocksSkipOrRepeat_data() {
    // 02:30 on 03-08 becomes 03:00 EDT, 30 minutes after 01:30 EST. Two times in the skipped hour
    // both become 03:00, giving zero. A 0.75 h lunch against a 0.5 h day leaves pay at zero, not
    // negative.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("lunch");
    QTest::addColumn<QString>("attend");
    QTest::addColumn<QString>("pay");
    QTest::newRow("out in the skipped hour") << "2026-03-08"
                                             << "01:30"
                                             << "02:30"
                                             << ""
                                             << "000:30"
                                             << "000:30";
    QTest::newRow("both in the skipped hour") << "2026-03-08"
                                              << "02:10"
                                              << "02:40"
                                              << ""
                                              << "000:00"
                                              << "000:00";
    QTest::newRow("lunch longer than the day") << "2026-03-08"
                                               << "01:30"
                                               << "02:30"
                                               << "00:45"
                                               << "000:30"
                                               << "000:00";
    // Log-in takes the first 01:xx and log-out the second. 00:30 EDT to 01:30 EST is 2 h, and
    // 01:10 EDT to 01:50 EST is 1 h 40 min.
    QTest::newRow("out in the repeated hour") << "2026-11-01"
                                              << "00:30"
                                              << "01:30"
                                              << ""
                                              << "002:00"
                                              << "002:00";
    QTest::newRow("both in the repeated hour") << "2026-11-01"
                                               << "01:10"
                                               << "01:50"
                                               << ""
                                               << "001:40"
                                               << "001:40";
}

void TestTimeCard::timesTheClocksSkipOrRepeat() {
    QFETCH(QString, date);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, lunch);
    const PlantZone zone("America/New_York");
    TestPlant plant;
    addShop(plant);
    const QString empl = QStringLiteral("05");
    // Log-in and log-out carry the same time on each posting, as in addDays. The lunch posting
    // sits at the log-in time and carries the lunch length in ELAPSED.
    moda(plant, date, in, in, QStringLiteral("02001"), QStringLiteral("00:00"), empl);
    moda(plant, date, out, out, QStringLiteral("02001"), QStringLiteral("00:00"), empl);
    if (!lunch.isEmpty()) moda(plant, date, in, in, kLunch, lunch, empl);
    const auto rows = rowsOf(plant, {empl, {}, {}, kLunch, kBreak});
    QCOMPARE(rows.size(), size_t(1));
    QTEST(activity::hoursText(rows[0].attend), "attend");
    QTEST(activity::hoursText(rows[0].payTotal), "pay");
    checkStoredQueryCountsAlike(plant);
}

// Postings in the hour the clocks repeat, as the station stamps them: the day runs from its
// earliest instant to its latest, whatever their wall-clock times say. Chicago, 2026-11-01: 01:00
// to 01:59 is CDT from 06:00 UTC, then CST from 07:00 UTC.
void TestTimeCard::repeatedHourCountsByTheInstant_data() {
    // 06:59:42 UTC reads 01:59 CDT and 07:00:18 UTC reads 01:00 CST. Time in is then 01:59 and
    // time out 01:00, yet 36 s passed, which rounds to 000:01.
    QTest::addColumn<QStringList>("postings");  // UTC, in the order they were made
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("attend");
    QTest::newRow("36 s apart across the change") << QStringList{"06:59:42", "07:00:18"} << "01:59"
                                                  << "01:00"
                                                  << "000:01";
    QTest::newRow("both before the change") << QStringList{"06:10:00", "06:50:00"} << "01:10"
                                            << "01:50"
                                            << "000:40";
    QTest::newRow("both after it") << QStringList{"07:10:00", "07:50:00"} << "01:10"
                                   << "01:50"
                                   << "000:40";
    // 06:50 UTC is 01:50 CDT and 07:10 UTC is 01:10 CST. The earlier instant is the in time even
    // though its wall clock is later, giving 20 minutes.
    QTest::newRow("the later wall clock first") << QStringList{"06:50:00", "07:10:00"} << "01:50"
                                                << "01:10"
                                                << "000:20";
    QTest::newRow("after the change, then after the hour")
        << QStringList{"07:10:00", "08:30:00"} << "01:10"
        << "02:30"
        << "001:20";
    QTest::newRow("before the change, then after the hour")
        << QStringList{"06:50:00", "08:30:00"} << "01:50"
        << "02:30"
        << "001:40";
    QTest::newRow("before the hour, then before the change")
        << QStringList{"05:30:00", "06:20:00"} << "00:30"
        << "01:20"
        << "000:50";
}

void TestTimeCard::repeatedHourCountsByTheInstant() {
    QFETCH(QStringList, postings);
    const PlantZone zone("America/Chicago");
    TestPlant plant;
    addShop(plant);
    for (const QString& utc : postings) {
        // The wall-clock minute goes into both time columns. TIMESTAMP stores the exact instant as
        // an OLE automation date, and the card orders the postings by that instant.
        const QDateTime at = PlantZone::readingAt(QDate(2026, 11, 1), utc);
        const QString minute = at.toString("hh:mm");
        plant.exec(
            "INSERT INTO MODA (DATE, EMPLID, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, "
            "OPCODE, TIMESTAMP) VALUES ('2026-11-01', '05', ?, ?, '00:00', '00012345', "
            "'02001', ?)",
            {minute, minute, postingrows::oleAutomationDate(at)});
    }
    const auto rows = rowsOf(plant, {"05", {}, {}, kLunch, kBreak});
    QCOMPARE(rows.size(), size_t(1));
    // A width of 2 prints the time of day as hh:mm. Pay must equal attended here because no lunch
    // or break is posted.
    QTEST(activity::hoursText(rows[0].timeIn, 2), "in");
    QTEST(activity::hoursText(rows[0].timeOut, 2), "out");
    QTEST(activity::hoursText(rows[0].attend), "attend");
    QTEST(activity::hoursText(rows[0].payTotal), "attend");
    checkStoredQueryCountsAlike(plant);
}
