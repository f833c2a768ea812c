/*
 * Runs the joblog, lookups and categories functions against a fresh TestPlant database and checks
 * the rows they leave. The job helper builds a JobRecord whose account number holds an apostrophe,
 * and callers pass names with both quote kinds, so the writes also handle quoting. The tests cover
 * adding a job only once, saving just the changed fields, the optional Invoiced column, a row the
 * database refuses, exact lookup by job number, deleting one header row, code look-ups and
 * category edits.
 */
#include <QTest>

#include "orders/code_lookups.h"
#include "orders/job_log.h"
#include "orders/product_categories.h"
#include "test_plant.h"

namespace {

JobRecord job(const QString& number, const QString& name) {
    JobRecord r;
    r.Job = number;
    r.StartDate = "2026-12-14";
    r.DueDate = "2027-01-05";
    r.AcctNo = "O'NEIL";
    r.AcctName = name;
    r.Phone = "555-0100";
    r.QuoteNo = "";
    r.EstCost = 12.5;
    r.Desc = "Cards";
    r.Desc2 = "";
    r.QTY = 100;
    r.Status = 0;
    r.DueTime = "17:00:00";
    r.DESCRIPTION = "Cards";
    r.DataEntry = 0;
    r.PrintStatus = 0;
    return r;
}

}  // namespace

class TestJobLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A change writes what differs from the row as read: the closed flag set elsewhere stays.
    void saveAddsThenChangesOneRow() {
        TestPlant plant;
        const QString file = plant.databaseFile();
        QVERIFY(joblog::addJob(file, job("00001011", "Ann's \"Best\" Bakery")).ok());
        // A second add with the same number is held rather than written, and the table keeps one
        // row.
        QVERIFY(joblog::addJob(file, job("00001011", "Twice")).held);
        const std::optional<JobRecord> read = joblog::loadJob(file, "00001011");
        QVERIFY(read);
        // Status is changed behind the read copy; because only fields that differ from the read
        // copy are written, this 1 is expected to survive the save.
        plant.exec("UPDATE JOBLOG SET Status = 1 WHERE Job = '00001011'");
        JobRecord changed = *read;
        changed.AcctName = "Ann's Bakery";
        // An invalid QVariant stores a null quantity.
        changed.QTY = QVariant();
        QCOMPARE(joblog::saveChanges(file, *read, changed).status, RowEdit::Status::Written);
        QCOMPARE(plant.rowCount("JOBLOG"), 1);
        const std::optional<JobRecord> stored = joblog::loadJob(file, "00001011");
        QVERIFY(stored);
        QCOMPARE(stored->AcctName.toString(), QStringLiteral("Ann's Bakery"));
        QCOMPARE(stored->AcctNo.toString(), QStringLiteral("O'NEIL"));
        QCOMPARE(stored->Status.toInt(), 1);
        QVERIFY(stored->QTY.isNull());
        QVERIFY(stored->ProofDate.isNull());
        QCOMPARE(stored->EstCost.toDouble(), 12.5);
        QCOMPARE(joblog::countJobs(file), std::optional<int>(1));
    }

    void theOptionalInvoicedColumnIsWrittenWhereItExists() {
        TestPlant plant;
        plant.exec("ALTER TABLE JOBLOG ADD COLUMN Invoiced INTEGER DEFAULT 1");
        QVERIFY(joblog::addJob(plant.databaseFile(), job("00000001", "A")).ok());
        // addJob writes 0 into Invoiced when the column exists, overriding the column's default of
        // 1.
        QCOMPARE(plant.column("SELECT Invoiced FROM JOBLOG"), QStringList{"0"});
    }

    void aRefusedRowIsReported() {
        TestPlant plant;
        JobRecord wrong = job("00000001", "A");
        // With 256 characters in Phone, the database is expected to refuse the insert, report an
        // error and keep no row.
        wrong.Phone = QString(256, '5');
        const joblog::Added added = joblog::addJob(plant.databaseFile(), wrong);
        QVERIFY(!added.ok() && added.error.isError());
        QCOMPARE(plant.rowCount("JOBLOG"), 0);
    }

    void jobsAreListedAndFoundExactly() {
        TestPlant plant;
        plant.exec("INSERT INTO JOBLOG (Job) VALUES ('00000012'), ('1234'), ('00000007')");
        // The expected list keeps the order of insertion rather than sorting.
        QCOMPARE(joblog::jobNumbers(plant.databaseFile()),
                 QStringList({"00000012", "1234", "00000007"}));
        // loadJob matches the stored text exactly: the unpadded 1234 is found and its padded form
        // is not.
        QVERIFY(!joblog::loadJob(plant.databaseFile(), "00001234"));
        QVERIFY(joblog::loadJob(plant.databaseFile(), "1234"));
        // A database that cannot be opened gives no count rather than zero.
        QCOMPARE(joblog::countJobs("/nonexistent/DOVovu.dud"), std::nullopt);
    }

    void deleteRemovesOnlyThatJobsRow() {
        // The plant built with true already holds a JOBLOG row for this job, since the delete
        // below removes exactly one; the MODA and JOB rows added here must survive it.
        TestPlant plant(true);
        const QString file = plant.databaseFile();
        plant.exec("INSERT INTO MODA (JOB, EMPLID) VALUES ('00012346', '04')");
        plant.exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code) VALUES "
            "('00012346', '2026-12-14', '04', '09:00:00', '09:00:00', '03004')");
        const int before = plant.rowCount("JOBLOG");
        const joblog::Deleted deleted = joblog::deleteJob(file, "00012346");
        QCOMPARE(deleted.rows, 1);
        QVERIFY(!deleted.error.isError());
        QCOMPARE(plant.rowCount("JOBLOG"), before - 1);
        QCOMPARE(plant.column("SELECT count(*) FROM MODA WHERE JOB = '00012346'"),
                 QStringList{"1"});
        QCOMPARE(plant.column("SELECT count(*) FROM JOB WHERE Job = '00012346'"), QStringList{"1"});
        QCOMPARE(joblog::deleteJob(file, "00012346").rows, 0);
        // A number made of quotes and OR, which would match every row if pasted into SQL text,
        // deletes nothing.
        QCOMPARE(joblog::deleteJob(file, "\" OR \"\" = \"").rows, 0);
        QCOMPARE(plant.rowCount("JOBLOG"), before - 1);
    }

    void lookUpsFindTheirRowAndListEveryCode() {
        TestPlant plant(true);
        const QString file = plant.databaseFile();
        const lookups::Result stock = lookups::lookUp(file, lookups::kStock, "1404");
        QCOMPARE(stock.found.row(),
                 std::optional<QStringList>(QStringList{"14pt C2S Cover White"}));
        QCOMPARE(stock.codes.first(), QStringLiteral("1001"));
        // The customer code matches regardless of case, and the found row holds the name and then
        // the phone.
        const lookups::Result customer = lookups::lookUp(file, lookups::kCustomers, "cobaltbr");
        QCOMPARE(customer.found.row(), std::optional<QStringList>(QStringList{
                                           "Cobalt Brewing Company", "(555) 442-9015"}));
        QVERIFY(lookups::lookUp(file, lookups::kCsrs, "ZZ").found.none());
        QVERIFY(lookups::lookUp(file, lookups::kProducts, "").found.none());
        QCOMPARE(lookups::lookUp(file, lookups::kCsrs, "MK").found.row(),
                 std::optional<QStringList>(QStringList{"Mark Kowalski"}));
        // codes lists every code in the table, whatever was looked up.
        QCOMPARE(lookups::lookUp(file, lookups::kProducts, "01").codes.size(),
                 plant.rowCount("PROD"));
    }

    void categoriesByTheirCode() {
        TestPlant plant;
        const QString file = plant.databaseFile();
        QVERIFY(!categories::add(file, {"07", "Kid's \"Big\" Books"}).isError());
        QVERIFY(!categories::add(file, {"02", "Labels"}).isError());
        // A second category with an existing code is refused.
        QVERIFY(categories::add(file, {"02", "Twice"}).isError());
        const Category shown{"07", "Kid's \"Big\" Books"};
        QCOMPARE(categories::change(file, shown, {"08", "Books"}).status, RowEdit::Status::Written);
        // Changing again from the stale shown row finds no row with code 07 and reports Gone
        // instead of writing.
        QCOMPARE(categories::change(file, shown, {"09", "Gone"}).status, RowEdit::Status::Gone);
        QCOMPARE(categories::readAll(file).rows.size(), 2);
        QCOMPARE(categories::listText(categories::readAll(file).rows.first()),
                 QStringLiteral("08: Books"));
        // remove takes a list of codes and deletes each listed row.
        QVERIFY(!categories::remove(file, {"08", "02"}).isError());
        QCOMPARE(plant.rowCount("PROD"), 0);
        QCOMPARE(plant.column("SELECT DataEntry FROM PROD"), QStringList());
    }
};

QTEST_MAIN(TestJobLog)
#include "test_job_log.moc"
