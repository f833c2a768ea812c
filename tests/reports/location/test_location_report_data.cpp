/*
 * Checks the location report's data layer: department and operation name lookups, schedule
 * arithmetic, reading each job with its last location row, and the page and drawing values a
 * printed report uses. Database tests seed a fresh TestPlant, open its file with Database::open
 * and load LocationNames before resolving any texts. The schedule and drawing checks need no
 * database and run tables of cases instead. Reading is checked two ways, in one call and a part at
 * a time, and both must give the same jobs.
 */
#include <QTest>

#include "common/database.h"
#include "location_fixture.h"
#include "reports/location/csr_report_data.h"
#include "reports/location/location_names.h"
#include "reports/location/location_report_data.h"
#include "reports/location/location_report_pages.h"
#include "reports/location/schedule.h"
#include "whole_reads.h"

using namespace location;
using fixture::addJob;
using fixture::addRow;
using fixture::day;

namespace {

// Seeds names with deliberate gaps: department 01 is stored padded with blanks but looked up as
// "Bindery", 02 has a NULL name, 07001 has no department row, and 03001 has a NULL description.
void seedNames(const TestPlant& plant) {
    plant.exec(
        "INSERT INTO DEPTS (DeptID, Dept) VALUES ('01', '  Bindery  '), ('02', NULL),"
        " ('03', 'Press')");
    plant.exec(
        "INSERT INTO OPN (DeptID, OpCode, \"Desc\") VALUES ('01', '01003', 'Fold'),"
        " ('02', '02001', 'Run'), ('03', '03001', NULL), ('07', '07001', 'Pack')");
}

// Aborts the whole run with qFatal when loading gives nothing, because every check after it needs
// the names.
LocationNames namesOf(const TestPlant& plant) {
    Database db = Database::open(plant.databaseFile());
    auto names = LocationNames::load(db);
    if (!names) qFatal("names not read");
    return *names;
}

// Keeps the schedule cases in one month so spans read as plain day counts, for example jan(1) to
// jan(11) is 10 days.
QDate jan(int d) {
    return QDate(2027, 1, d);
}

}  // namespace

class TestLocationReportData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A window lookup joins department and operation only when both are found. A missing
    // department or operation row leaves the bare code without failing, a NULL stored name marks
    // it failed, and a code not in department form such as "AB12-1" comes back unchanged.
    void windowLookupTakesTheFoundNamesOrLeavesTheCode() {
        TestPlant plant;
        seedNames(plant);
        const LocationNames names = namesOf(plant);
        const WindowLookup fold = names.forWindow("01003");
        QCOMPARE(fold.text, QString("Bindery, Fold"));
        QCOMPARE(fold.department.value(), QString("Bindery"));
        QCOMPARE(fold.operation.value(), QString("Fold"));
        QVERIFY(fold.found && !fold.failed);

        const WindowLookup noDept = names.forWindow("07001");
        QCOMPARE(noDept.text, QString("07001"));
        QVERIFY(!noDept.department && !noDept.failed);

        const WindowLookup noOper = names.forWindow("01005");
        QCOMPARE(noOper.text, QString("01005"));
        QCOMPARE(noOper.department.value(), QString("Bindery"));
        QVERIFY(!noOper.failed);

        QVERIFY(names.forWindow("02001").failed);  // department without a name
        const WindowLookup nullDesc = names.forWindow("03001");
        QVERIFY(nullDesc.failed);
        QCOMPARE(nullDesc.text, QString("03001"));
        QCOMPARE(names.forWindow("AB12-1").text, QString("AB12-1"));
    }

    // The CSR lookup joins whatever it found around ", " and leaves missing parts empty: 07001 has
    // no department row and gives ", Pack", 08001 gives ", ". A NULL operation description (03001)
    // still gives "Press, ", and only the NULL department name in 02001 fails and falls back to
    // the code.
    void csrLookupJoinsWhateverWasFound() {
        TestPlant plant;
        seedNames(plant);
        const LocationNames names = namesOf(plant);
        const struct {
            const char* code;
            const char* text;
            bool failed;
        } cases[] = {{"01003", "Bindery, Fold", false}, {"01005", "Bindery, ", false},
                     {"07001", ", Pack", false},        {"08001", ", ", false},
                     {"03001", "Press, ", false},       {"02001", "02001", true}};
        for (const auto& c : cases) {
            const CsrLookup lookup = names.forCsrReport(c.code);
            QCOMPARE(lookup.text, QString(c.text));
            QCOMPARE(lookup.failed, c.failed);
        }
    }

    // Percentage is elapsed days over the start-to-due span: with a span of 10, jan(6) gives 50,
    // and Dec 31 is one day early and gives -10. Days late count from the due date, so jan(14)
    // against jan(11) gives 3. When due is on or before the start, the percentage is 0 but
    // lateness still counts, and an invalid start gives 0 for both.
    void percentageAndDaysLate() {
        const struct {
            QDate start, due, at, today;
            int percentage, daysLate;
        } cases[] = {
            {jan(1), jan(11), jan(6), jan(9), 50, 0},
            {jan(1), jan(11), jan(8), jan(9), 70, 0},
            {jan(1), jan(11), jan(9), jan(11), 80, 0},
            {jan(1), jan(11), jan(11), jan(14), 100, 3},
            {jan(1), jan(11), jan(12), jan(14), 110, 3},
            {jan(1), jan(11), QDate(2026, 12, 31), jan(2), -10, 0},
            {jan(1), jan(9), jan(2), jan(2), 12, 0},  // 12.5 rounds to even
            {jan(1), jan(1), jan(5), jan(1), 0, 0},   // due on the start date
            {jan(1), jan(1), jan(5), jan(3), 0, 2},
            {jan(5), jan(1), jan(5), jan(3), 0, 2},  // due before the start
            {QDate(2031, 3, 1), QDate(2031, 3, 11), QDate(2031, 3, 6), QDate(2031, 3, 2), 50, 0},
            {QDate(), jan(11), jan(6), jan(14), 0, 0},  // no schedule
        };
        for (const auto& c : cases) {
            QCOMPARE(schedule::percentage(c.start, c.due, c.at), c.percentage);
            QCOMPARE(schedule::daysLate(c.start, c.due, c.today), c.daysLate);
        }
    }

    // The span and the bar count at least one day, so a row on the start date shows "1 of 10" and
    // 10%, and a due date before the start gives a span of 1. With a span of 8, day 1 gives 12%.
    // In the long case the caption shows 251 of 250 while the percent and the bar stop at the
    // span.
    void windowProgressCountsAtLeastOneDay() {
        const struct {
            QDate start, due, row;
            const char* caption;
            int span, bar;
        } cases[] = {
            {jan(1), jan(11), jan(6), "5 of 10 Days - 50% Complete", 10, 5},
            {jan(1), jan(11), jan(12), "Job Overdue!!", 10, 10},
            {jan(1), jan(11), jan(1), "1 of 10 Days - 10% Complete", 10, 1},
            {jan(5), jan(1), jan(6), "1 of 1 Days - 100% Complete", 1, 1},
            {jan(5), jan(5), jan(7), "Job Overdue!!", 1, 1},
            {jan(1), jan(9), jan(2), "1 of 8 Days - 12% Complete", 8, 1},
            {QDate(2026, 1, 1), QDate(2026, 1, 1).addDays(250), QDate(2026, 1, 1).addDays(251),
             "251 of 250 Days - 100% Complete", 250, 250},
        };
        for (const auto& c : cases) {
            const auto result = schedule::windowProgress(c.start, c.due, c.row);
            QVERIFY(result.valid);
            QCOMPARE(result.progress.caption, QString(c.caption));
            QCOMPARE(result.progress.span, c.span);
            QCOMPARE(result.progress.barValue, c.bar);
        }
        // An invalid start date makes the whole result invalid rather than a zero bar.
        QVERIFY(!schedule::windowProgress(QDate(), jan(1), jan(1)).valid);
    }

    // Jobs come back in stored order: 5, 2, 3 and 4. Rows added with the extra argument 1 or 2 are
    // not taken as the location row. Job 3 has only such a row, so its code is empty and its
    // location date equals its start.
    void everyJobWithItsLastLocationRow() {
        TestPlant plant;
        seedNames(plant);
        addJob(plant, {"00000005", day(2027, 1, 1), day(2027, 1, 11), 1});
        addJob(plant, {"00000002", day(2027, 1, 1), day(2027, 1, 11)});
        addJob(plant, {"00000003", day(2027, 1, 1), day(2027, 1, 11)});
        addJob(plant, {"00000004", QVariant(), QVariant()});
        // Stored order decides, not the dates; rows of other jobs in between change nothing.
        addRow(plant, "00000005", day(2027, 1, 9), "01003");
        addRow(plant, "00000002", day(2027, 1, 3), "01003");
        // This row is stored after job 5's jan(9) row, so it is taken: jan(6) gives 50%, not 80%,
        // and jan(14) is 3 days past the jan(11) due date.
        addRow(plant, "00000005", day(2027, 1, 6), "01005", 0);
        addRow(plant, "00000005", day(2027, 1, 7), "AB12", 1);
        addRow(plant, "00000005", day(2027, 1, 7), "500", 2);
        addRow(plant, "00000003", day(2027, 1, 7), "AB12", 1);
        addRow(plant, "00000004", day(2027, 1, 7), "03001");

        Database db = Database::open(plant.databaseFile());
        auto jobs = wholereads::reportJobs(db, jan(14));
        QVERIFY(jobs);
        QCOMPARE(jobs->size(), 4);
        const ReportJob& closed = (*jobs)[0];
        QCOMPARE(closed.job, QString("00000005"));
        QCOMPARE(closed.locationCode, QString("01005"));
        QCOMPARE(closed.locationDate, jan(6));
        QCOMPARE(closed.percentage, 50);
        QCOMPARE(closed.daysLate, 3);
        QCOMPARE((*jobs)[1].locationCode, QString("01003"));
        QCOMPARE((*jobs)[1].percentage, 20);
        const ReportJob& stockOnly = (*jobs)[2];
        QVERIFY(stockOnly.locationCode.isEmpty());
        QCOMPARE(stockOnly.locationDate, jan(1));
        QCOMPARE(stockOnly.percentage, 0);
        const ReportJob& undated = (*jobs)[3];
        QVERIFY(!undated.start.isValid());
        QCOMPARE(undated.percentage, 0);
        QCOMPARE(undated.daysLate, 0);

        // The count of 1 matches the one lookup that fails, 03001. Job 5's 01005 has no operation
        // row, so it keeps its code without counting.
        QCOMPARE(resolveLocationTexts(*jobs, *LocationNames::load(db)), 1);
        QCOMPARE((*jobs)[0].locationText, QString("01005"));
        QCOMPARE((*jobs)[1].locationText, QString("Bindery, Fold"));
        QCOMPARE((*jobs)[2].locationText, QString());
        QCOMPARE((*jobs)[3].locationText, QString("03001"));  // operation without a name
    }

    // Texts shared by several jobs and texts of one job each come back as stored, accents and
    // all, whether read at once or a part at a time; a shared location is named for every job.
    void eachJobKeepsItsOwnTexts() {
        TestPlant plant;
        seedNames(plant);
        // Exercises doubled quotes, NULL CSR code and description, accented text, an empty account
        // name and a job number with a letter in it. The expected lines show NULLs read back as
        // empty strings.
        plant.exec(
            "INSERT INTO JOBLOG (Job, Status, AcctName, CSRCode, \"Desc\") VALUES"
            " ('00000001', 0, 'O''Brien & Sons', 'JS', 'Café menus, ½ fold'),"
            " ('00000002', 0, 'O''Brien & Sons', NULL, NULL),"
            " ('00000003', 1, 'Zoë Ltd', 'JS', 'Letterheads 2 colours, 500 sheets, numbered'),"
            " ('0000004a', 0, '', 'MK', 'Notepads')");
        addRow(plant, "00000001", day(2027, 1, 3), "01003");
        addRow(plant, "00000003", day(2027, 1, 4), "01003");
        addRow(plant, "0000004a", day(2027, 1, 5), "03001");
        const QStringList expected = {
            "JS|00000001|O'Brien & Sons|Café menus, ½ fold|01003|Bindery, Fold",
            "|00000002|O'Brien & Sons|||",
            "JS|00000003|Zoë Ltd|Letterheads 2 colours, 500 sheets, numbered|01003|Bindery, Fold",
            "MK|0000004a||Notepads|03001|03001"};
        // Joins every field with '|' so that one list comparison covers all the texts of every
        // job.
        const auto lines = [](const ReportJobs& jobs) {
            QStringList out;
            for (const ReportJob& j : jobs)
                out << QStringList{j.csrCode, j.job,          j.acctName,
                                   j.desc,    j.locationCode, j.locationText}
                           .join(u'|');
            return out;
        };
        Database db = Database::open(plant.databaseFile());
        const auto names = LocationNames::load(db);
        auto whole = wholereads::reportJobs(db, jan(14));
        QVERIFY(whole && names);
        resolveLocationTexts(*whole, *names);
        QCOMPARE(lines(*whole), expected);

        // Reads until the reader reports done, then takes the jobs it gathered and resolves them
        // with the same names as the whole read.
        ReportJobsReader reader(jan(14));
        while (!reader.done()) QVERIFY(reader.readPart(db, 0));
        ReportJobs parts = reader.take();
        resolveLocationTexts(parts, *names);
        QCOMPARE(lines(parts), expected);
        // Replaces each resolved name with its code, so job 1's "Bindery, Fold" becomes "01003".
        useCodesAsLocationTexts(parts);
        QCOMPARE(parts[0].locationText, QString("01003"));
    }

    // Keys the jobs by number, so the checks do not depend on the order the demo data comes back
    // in.
    void theDemoPlantHasJobsOnTheWayAndLate() {
        TestPlant plant(true);
        QVERIFY(fixture::loadDemoActivity(plant));
        Database db = Database::open(plant.databaseFile());
        auto jobs = wholereads::reportJobs(db, TestPlant::kNow.date());
        QVERIFY(jobs);
        QHash<QString, ReportJob> byJob;
        for (const ReportJob& j : *jobs) byJob.insert(j.job, j);
        QCOMPARE(byJob.size(), 20);
        QCOMPARE(byJob["00012344"].locationCode, QString("02002"));
        QCOMPARE(byJob["00012344"].daysLate, 4);
        QCOMPARE(byJob["00012345"].locationCode, QString("02002"));  // not its stock rows
        QVERIFY(byJob["00012345"].percentage > 0);
        QVERIFY(byJob["00012350"].locationCode.isEmpty());
        QCOMPARE(byJob["00012340"].percentage, 100);
    }

    // A report read a part at a time (the database let go between parts) gives the jobs the
    // whole read gives, and a job another station adds between two parts is read with them.
    void readInPartsAsInOneGo() {
        TestPlant plant;
        // Builds 2500 jobs numbered 00100001 to 00102500 with a recursive query: Status 1 on every
        // third, 40 client names and 7 CSR codes. This is enough to force the readers into several
        // parts.
        plant.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
            "INSERT INTO JOBLOG (Job, Status, StartDate, DueDate, AcctName, CSRCode) "
            "SELECT printf('%08d', 100000 + i), i % 3 = 0, '2027-01-01', '2027-01-11', "
            "'Client ' || (i % 40), 'C' || (i % 7) FROM n");
        Database db = Database::open(plant.databaseFile());
        const auto names = LocationNames::load(db);
        QVERIFY(names);
        ReportJobsReader jobs(jan(14));
        csr::CsrReportReader report(csr::Mode::Both, *names);
        int parts = 0;
        // Both readers advance in step, each only until it is done. The job inserted after the
        // first part must still appear in both, and parts > 2 proves the read really was split.
        for (; !jobs.done() || !report.done(); ++parts) {
            QVERIFY(jobs.done() || jobs.readPart(db, 0));
            QVERIFY(report.done() || report.readPart(db, 0));
            if (parts == 0)
                plant.exec(
                    "INSERT INTO JOBLOG (Job, Status, AcctName) "
                    "VALUES ('00999999', 0, 'Late Client')");
        }
        QVERIFY(parts > 2);
        const auto whole = wholereads::reportJobs(db, jan(14));
        QVERIFY(whole);
        // The job added mid-read is stored last, so the whole read also ends with it.
        QCOMPARE((*whole)[whole->size() - 1].job, QStringLiteral("00999999"));
        QStringList wholeJobs, partJobs;
        for (const ReportJob& job : *whole) wholeJobs << job.job + job.acctName + job.csrCode;
        for (const ReportJob& job : jobs.take()) partJobs << job.job + job.acctName + job.csrCode;
        QCOMPARE(partJobs, wholeJobs);
        const auto wholeReport = wholereads::csrReport(db, csr::Mode::Both, *names);
        QVERIFY(wholeReport);
        // Counting starts at 1 because the call that finally returns true also builds a group.
        int groupParts = 1;
        while (!report.groupPart(0)) ++groupParts;
        const csr::CsrReport partReport = report.take();
        QCOMPARE(groupParts, partReport.groups.size());  // a group a part
        QCOMPARE(partReport.groups.size(), wholeReport->groups.size());
        // Comparing key, size and last job per group catches a group that was split or merged
        // differently across parts.
        for (qsizetype g = 0; g < partReport.groups.size(); ++g) {
            QCOMPARE(partReport.groups[g].key, wholeReport->groups[g].key);
            QCOMPARE(partReport.groups[g].jobs.size(), wholeReport->groups[g].jobs.size());
            QCOMPARE(partReport.groups[g].jobs.last().job, wholeReport->groups[g].jobs.last().job);
        }
    }

    void aTableThatCannotBeReadIsAnError() {
        TestPlant plant;
        // Renaming JOBLOG makes the read fail: the reader returns nothing and the error is left on
        // the Database.
        plant.exec("ALTER TABLE JOBLOG RENAME TO JOBLOG_OLD");
        Database db = Database::open(plant.databaseFile());
        QVERIFY(!wholereads::reportJobs(db, jan(1)));
        QVERIFY(db.error().isError());
    }

    // Pages hold 34 jobs, rounded up: 35 needs 2 pages and 40000 / 34 = 1176.5 needs 1177.
    void pagesOfThirtyFourJobs() {
        QCOMPARE(reportPages(0), 0);
        QCOMPARE(reportPages(33), 1);
        QCOMPARE(reportPages(34), 1);
        QCOMPARE(reportPages(35), 2);
        QCOMPARE(reportPages(68), 2);
        QCOMPARE(reportPages(40000), 1177);  // no 16-bit limit
    }

    // The cases pin the colour borders: 110 is red, 100 and 66 are yellow, 65 and 1 are blue, and
    // 0 or below is left unfilled.
    void statusSquareAndScheduleBar() {
        QCOMPARE(statusSquare(110).colour, QColor(255, 0, 0));
        QVERIFY(statusSquare(110).filled);
        QCOMPARE(statusSquare(66).colour, QColor(255, 255, 0));
        QCOMPARE(statusSquare(100).colour, QColor(255, 255, 0));
        QCOMPARE(statusSquare(65).colour, QColor(0, 0, 255));
        QCOMPARE(statusSquare(1).colour, QColor(0, 0, 255));
        QVERIFY(!statusSquare(0).filled);
        QVERIFY(!statusSquare(-10).filled);

        // The bar ends fit 545 plus 1.28 points per percent in whole points: 50% gives 609 and
        // 100% gives 673. A late job with no location code instead ends at 585, unfilled, with the
        // not-started mark and no "!".
        const struct {
            int percentage, daysLate;
            const char* code;
            double end;
            const char* status;
            bool filled, mark;
        } cases[] = {
            {50, 0, "01003", 609, "50% Complete", true, false},
            {80, 0, "01003", 647, "80% Complete", true, false},
            {66, 0, "01003", 629, "66% Complete", true, false},
            {65, 0, "01003", 628, "65% Complete", true, false},
            {0, 0, "", 545, "Not Started", true, false},
            {-20, 0, "01003", 545, "Not Started", true, false},  // never drawn leftwards
            {100, 3, "01003", 673, " 3 Days Late!", true, false},
            {0, 3, "", 585, " 3 Days Late", false, true},
        };
        for (const auto& c : cases) {
            ReportJob job;
            job.percentage = c.percentage;
            job.daysLate = c.daysLate;
            job.locationCode = c.code;
            const ScheduleBar bar = scheduleBar(job);
            QCOMPARE(bar.end, c.end);
            QCOMPARE(bar.status, QString(c.status));
            QCOMPARE(bar.filled, c.filled);
            QCOMPARE(bar.notStartedMark, c.mark);
        }
    }
};

QTEST_MAIN(TestLocationReportData)
#include "test_location_report_data.moc"
