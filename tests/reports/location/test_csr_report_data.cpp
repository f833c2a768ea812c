/*
 * Checks how the CSR report data is read from a small plant: which jobs each mode takes, how jobs
 * group under CSR names and sort within a group, how locations and null fields come out in the
 * fixed-width lines, and that a table that cannot be read gives no report. Each test builds its
 * own TestPlant and seeds departments and salesmen through seed. It then reads the whole report
 * with load, which opens the database, loads the location names and stops the run on a failed
 * read. jobsOf and groupNames reduce the results to plain lists of job numbers and group names so
 * QCOMPARE can check them.
 */
#include <QTest>

#include "common/database.h"
#include "location_fixture.h"
#include "reports/location/csr_report_data.h"
#include "reports/location/csr_report_pages.h"
#include "reports/location/location_names.h"
#include "whole_reads.h"

using namespace location;
using namespace location::csr;
using fixture::addJob;
using fixture::addRow;
using fixture::day;

namespace {

// The salesmen include two spellings of one name that differ only in case, two IDs that carry the
// same exact name, and one ID whose name is NULL, so grouping by name and the fallback group can
// be tested.
void seed(const TestPlant& plant) {
    fixture::addBindery(plant);
    plant.exec(
        "INSERT INTO SALESMEN (SLSID, SLSNAME) VALUES ('12', 'ana Beltran'),"
        " ('JS', 'Julie Sorensen'), ('14', 'Ana Beltran'), ('15', NULL),"
        " ('16', 'Ana Beltran')");
}

// qFatal ends the whole test run when the read fails, so only tests whose plant is readable call
// load; the failing case calls wholereads::csrReport directly.
CsrReport load(const TestPlant& plant, Mode mode) {
    Database db = Database::open(plant.databaseFile());
    const auto names = LocationNames::load(db);
    auto report = wholereads::csrReport(db, mode, *names);
    if (!report) qFatal("report not read");
    return *report;
}

// Takes any list of CsrJob, such as a report's jobs or the jobs of one group.
template <typename Jobs>
QStringList jobsOf(const Jobs& jobs) {
    QStringList out;
    for (const CsrJob& j : jobs) out << j.job;
    return out;
}

QStringList groupNames(const QList<CsrGroup>& groups) {
    QStringList out;
    for (const CsrGroup& g : groups) out << g.name();
    return out;
}

}  // namespace

class TestCsrReportData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Jobs get status i % 2, so the even-numbered jobs are 0 and the odd ones 1: Open returns the
    // even three, Closed the odd three and Both all six. The rowid change shows the jobs come in
    // table storage order, not in job-number order.
    void modesTakeOpenClosedOrBoth() {
        TestPlant plant;
        seed(plant);
        for (int i = 1; i <= 6; ++i)
            addJob(plant,
                   {QStringLiteral("0000000%1").arg(i), day(2027, 1, 1), day(2027, 1, 9), i % 2});
        // A row the table holds below rowid 1 (moved there by hand) is read first, as listed.
        plant.exec("UPDATE JOBLOG SET rowid = -1 WHERE Job = '00000006'");
        QCOMPARE(jobsOf(load(plant, Mode::Open).jobs),
                 QStringList({"00000006", "00000002", "00000004"}));
        QCOMPARE(jobsOf(load(plant, Mode::Closed).jobs),
                 QStringList({"00000001", "00000003", "00000005"}));
        QCOMPARE(load(plant, Mode::Both).jobs.size(), 6);
        QCOMPARE(subtitle(Mode::Closed),
                 QString("Closed Job Listings Sorted in Order They Were Posted"));
    }

    void csrNamesGroupWithoutRegardToCase() {
        TestPlant plant;
        seed(plant);
        // Each CSRCode is set after the insert so that an empty code, a NULL code, codes with no
        // SALESMEN row (0, 00, 99) and code 15, whose name is NULL, can all be tried.
        const struct {
            const char* job;
            QVariant csr;
        } jobs[] = {{"00000009", "JS"},       {"00000008", "12"}, {"00000007", ""},
                    {"00000006", "0"},        {"00000005", "00"}, {"00000004", "99"},
                    {"00000003", QVariant()}, {"00000002", "14"}, {"00000001", "15"},
                    {"00000010", "16"}};
        for (const auto& j : jobs) {
            addJob(plant, {j.job, day(2027, 1, 1), day(2027, 1, 9)});
            plant.exec("UPDATE JOBLOG SET CSRCode = ? WHERE Job = ?", {j.csr, j.job});
        }
        const CsrReport report = load(plant, Mode::Both);
        // "ana" and "Ana" sort as equal and keep their reading order; each change of the exact
        // name starts a group. Two CSRs of one name share theirs.
        QCOMPARE(groupNames(report.groups), QStringList({"ana Beltran", "Ana Beltran",
                                                         "Julie Sorensen", "No CSR Assigned..."}));
        // Codes 14 and 16 carry the same exact name, so their jobs share the second group, in
        // job-number order.
        QCOMPARE(jobsOf(report.groups[1].jobs), QStringList({"00000002", "00000010"}));
        // Every job without a named CSR (empty, NULL, unknown codes and the NULL-named code 15)
        // falls into the last group, sorted by job number.
        QCOMPARE(jobsOf(report.groups[3].jobs), QStringList({"00000001", "00000003", "00000004",
                                                             "00000005", "00000006", "00000007"}));
        // The filter is trimmed and compared with case: "  Ana " keeps only the capitalised group,
        // "julie" keeps nothing, and a filter of blanks keeps all four groups.
        QCOMPARE(groupNames(filteredGroups(report.groups, "  Ana ")), QStringList({"Ana Beltran"}));
        QCOMPARE(groupNames(filteredGroups(report.groups, "julie")), QStringList());
        QCOMPARE(filteredGroups(report.groups, "   ").size(), 4);
    }

    // Numbers with letters of either case, signs between the capitals and the small letters, a
    // number that begins another, and letters beyond ASCII: ordered as the report compares them,
    // with the small letters.
    void jobsOfAGroupByNumberWithoutRegardToCase() {
        TestPlant plant;
        seed(plant);
        for (const char* job :
             {"b1", "A0000001", "_0000001", "b", "\u00c92", "a0000002", "\u00e91", "00000001"})
            addJob(plant, {QString::fromUtf8(job), day(2027, 1, 1), day(2027, 1, 9)});
        // Comparing the lowercased text gives this order: '_' sorts after the digits and before
        // the letters, A0000001 and a0000002 fall in number order, b comes before b1, and é1 comes
        // before É2 because both start with é once lowercased.
        const CsrReport report = load(plant, Mode::Both);
        QCOMPARE(report.groups.size(), 1);
        QCOMPARE(jobsOf(report.groups[0].jobs),
                 QStringList({"00000001", "_0000001", "A0000001", "a0000002", "b", "b1",
                              QString::fromUtf8("\u00e91"), QString::fromUtf8("\u00c92")}));
    }

    // Job 2 has no due date and has its account, description, phone, cost and hours set to NULL;
    // job 1 gets a phone, a cost and hours so the wide line can be checked.
    void locationsAndNullFields() {
        TestPlant plant;
        seed(plant);
        addJob(plant, {"00000001", day(2027, 1, 1), day(2027, 1, 9)});
        addJob(plant, {"00000002", day(2027, 1, 1), QVariant()});
        addJob(plant, {"00000003", day(2027, 1, 1), day(2027, 1, 9)});
        plant.exec(
            "UPDATE JOBLOG SET AcctName = NULL, \"Desc\" = NULL, Phone = NULL,"
            " EstCost = NULL, EstHrs = NULL WHERE Job = '00000002'");
        plant.exec(
            "UPDATE JOBLOG SET Phone = '(555) 310-0121', EstCost = 1234.5, EstHrs = '12'"
            " WHERE Job = '00000001'");
        // Code 03009 has no OPN row, so job 3's location keeps only the department. Job 1's later
        // row has OrderBy 1 and is passed over as a stock row, which leaves 03002 as its location.
        // Job 2's only row has OrderBy 0 and is not read as a location, so job 2 shows as not
        // started.
        addRow(plant, "00000001", day(2027, 1, 2), "03002");
        addRow(plant, "00000003", day(2027, 1, 2), "03009");
        addRow(plant, "00000001", day(2027, 1, 3), "AB12", 1);   // the stock row passes over
        addRow(plant, "00000002", day(2027, 1, 3), "03002", 0);  // not a location row here
        const CsrReport report = load(plant, Mode::Both);
        const CsrJob& first = report.jobs[0];
        QCOMPARE(first.location, QString("Bindery, Fold"));
        QCOMPARE(first.line(false).size(), 136);
        QCOMPARE(first.line(true).size(), 170);
        QCOMPARE(first.line(true).mid(135, 14), QString("(555) 310-0121"));
        QCOMPARE(first.line(true).mid(150, 10), QString("1234.5    "));
        QCOMPARE(costText(first.estCost), QString("$1,234.50"));
        QCOMPARE(hoursText(first.estHrs), QString("12.0"));
        const CsrJob& empty = report.jobs[1];
        QCOMPARE(empty.location, QString("Job Not Started     "));
        QCOMPARE(empty.acctName, QString());
        QCOMPARE(empty.phone, QString("-----"));
        QCOMPARE(costText(empty.estCost), QString("$0.00"));
        QCOMPARE(hoursText(empty.estHrs), QString("0.0"));
        // With its NULL fields, job 2's portrait line is blank at offsets 18 to 25.
        QCOMPARE(empty.line(false).mid(18, 8), QString(8, ' '));
        QCOMPARE(report.jobs[2].location, QString("Bindery, "));
        // An operation code with no OPN row does not count as a lookup failure.
        QCOMPARE(report.lookupFailures, 0);
    }

    // A job due before today is past due and one due today is not. A job with no due date counts
    // as past due.
    void pastDueMarkBeforeToday() {
        CsrJob job;
        const QDate today(2026, 12, 14);
        job.due = today.addDays(-1);
        QVERIFY(job.pastDue(today));
        job.due = today;
        QVERIFY(!job.pastDue(today));
        job.due = QDate();
        QVERIFY(job.pastDue(today));
    }

    // The record number is padded to three digits and grows past that width rather than being cut:
    // 2 prints as 002 and 1201 as 1201.
    void recordNumbersBeyondNineHundredNinetyEight() {
        QCOMPARE(csrLine("Julie", 2, "00000001"),
                 QString("Julie                    002  00000001"));
        QCOMPARE(csrLine("Julie", 1201, "00001200"),
                 QString("Julie                    1201  00001200"));
    }

    // With SALESMEN renamed away the read fails, and wholereads::csrReport returns a false result
    // instead of a report.
    void aTableThatCannotBeReadIsAnError() {
        TestPlant plant;
        plant.exec("ALTER TABLE SALESMEN RENAME TO OLD_SALESMEN");
        Database db = Database::open(plant.databaseFile());
        QVERIFY(!wholereads::csrReport(db, Mode::Both, *LocationNames::load(db)));
    }
};

QTEST_MAIN(TestCsrReportData)
#include "test_csr_report_data.moc"
