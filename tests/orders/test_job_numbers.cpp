/*
 * Tests jobnumbers, which hands out job numbers from the MAXJOB counter row and stores each number
 * there at once. takeNext adds one to the counter's leading number and skips numbers a job holds
 * in JOBLOG, MODA, JOB or JOBARCH. It refuses with a message when the counter cannot be read, the
 * holders cannot be asked or the eight-digit range is used up. giveBack returns a dropped number
 * only while it is still the counter's value and unheld, and revisedNumber, storeCounter and
 * readCounter cover setting the counter by hand.
 */
#include <QTest>

#include "archive/archive_tables.h"
#include "orders/job_numbers.h"
#include "test_plant.h"

namespace {

// A plant whose counter holds `counter` (no row at all when nullopt) and these jobs.
struct Counter {
    // plant is constructed before this body runs, even though it is declared below, so the inserts
    // can use it; the values go in as bound parameters.
    explicit Counter(const std::optional<QString>& counter, const QStringList& jobs = {}) {
        if (counter) plant.exec("INSERT INTO MAXJOB (JOB) VALUES (?)", {*counter});
        for (const QString& job : jobs) plant.exec("INSERT INTO JOBLOG (Job) VALUES (?)", {job});
    }
    // Ordered by rowid, so with several counter rows the first one inserted comes first.
    QStringList stored() const { return plant.column("SELECT JOB FROM MAXJOB ORDER BY rowid"); }
    TestPlant plant;
};

}  // namespace

class TestJobNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The counter's leading number plus one, rounded and padded; what follows it is not read.
    void theNextNumberFollowsTheCounter_data() {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("next");
        QTest::newRow("padded") << "00001002"
                                << "00001003";
        QTest::newRow("short") << "7"
                               << "00000008";
        QTest::newRow("999") << "00000999"
                             << "00001000";
        // Only the leading number is read and the trailing A is ignored, so 1500 plus one gives
        // 00001501.
        QTest::newRow("letters after") << "0001500A"
                                       << "00001501";
        // 12.5 plus one is 13.5, and rounding half to even gives 14, padded to 00000014.
        QTest::newRow("half to even") << "12.5"
                                      << "00000014";
    }
    void theNextNumberFollowsTheCounter() {
        QFETCH(QString, counter);
        QFETCH(QString, next);
        Counter c(counter);
        const jobnumbers::Taken taken = jobnumbers::takeNext(c.plant.databaseFile());
        QVERIFY2(taken.ok(), qPrintable(taken.failure));
        QCOMPARE(taken.number, next);
        // before reports the counter text as it stood, unpadded and unrounded.
        QCOMPARE(taken.before, counter);
    }

    void takingStoresTheNumberAtOnce() {
        Counter c(QStringLiteral("00000999"));
        const jobnumbers::Taken taken = jobnumbers::takeNext(c.plant.databaseFile());
        QVERIFY2(taken.ok(), qPrintable(taken.failure));
        QCOMPARE(taken.number, QStringLiteral("00001000"));
        // The counter row already holds the number handed out, so the next call continues from it.
        QCOMPARE(c.stored(), QStringList{"00001000"});
        QCOMPARE(jobnumbers::takeNext(c.plant.databaseFile()).number, QStringLiteral("00001001"));
    }

    void aNumberAJobHoldsIsSkipped() {
        Counter c(QStringLiteral("00000005"), {"00000006", "00000007", "00000009"});
        // 6 and 7 are held, so 8 is given; 9 is held too, so the next call gives 10 and the
        // counter ends there.
        QCOMPARE(jobnumbers::takeNext(c.plant.databaseFile()).number, QStringLiteral("00000008"));
        QCOMPARE(jobnumbers::takeNext(c.plant.databaseFile()).number, QStringLiteral("00000010"));
        QCOMPARE(c.stored(), QStringList{"00000010"});
    }

    // A number lives on in activity rows and in the archive after its header is gone.
    void aNumberHeldAnywhereIsSkipped() {
        Counter c(QStringLiteral("00000005"));
        Database db = Database::open(c.plant.databaseFile());
        QVERIFY(archive::CreateJobArchive(db));
        c.plant.exec("INSERT INTO MODA (JOB) VALUES ('00000006')");
        c.plant.exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code) "
            "VALUES ('00000007', '2026-12-01', '04', '08:00:00', '09:00:00', '100')");
        c.plant.exec("INSERT INTO JOBARCH (JOB) VALUES ('00000008')");
        // 6 sits in MODA, 7 in JOB and 8 in JOBARCH, so 9 is the first number that none of them
        // holds.
        QCOMPARE(jobnumbers::takeNext(c.plant.databaseFile()).number, QStringLiteral("00000009"));
        for (const char* table : {"JOB", "MODA", "JOBARCH"}) {  // each look-up is a seek
            // In SQLite's EXPLAIN QUERY PLAN output, column 3 is the detail text, which says USING
            // when an index or key serves the lookup and only SCAN when every row is read; so each
            // table needs an index on Job.
            auto plan = db.select(
                QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM %1 WHERE Job = ?").arg(table),
                {QStringLiteral("00000006")});
            QVERIFY(plan && plan->next());
            QVERIFY2(plan->value(3).toString().contains("USING"),
                     qPrintable(plan->value(3).toString()));
        }
    }

    // A new job dropped gives its number back to the counter, unless a job came to hold it
    // meanwhile or its holders cannot be asked.
    void aNumberGoesBackOnlyWhenNoJobHoldsIt_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("counter");
        // Each row runs one statement between taking 6 and giving it back and names the counter
        // expected after; giveBack reports true only when the counter returns to 5.
        QTest::newRow("nothing") << ""
                                 << "00000005";
        QTest::newRow("a job holds it") << "INSERT INTO MODA (JOB) VALUES ('00000006')"
                                        << "00000006";
        QTest::newRow("its holders cannot be asked")
            << "CREATE VIEW JOBARCH AS SELECT Job FROM NoSuchTable"
            << "00000006";
        // Once the counter has moved past 6, giving 6 back would undo another take, so the counter
        // stays.
        QTest::newRow("another number taken since") << "UPDATE MAXJOB SET JOB = '00000007'"
                                                    << "00000007";
    }
    void aNumberGoesBackOnlyWhenNoJobHoldsIt() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, counter);
        Counter c(QStringLiteral("00000005"));
        const jobnumbers::Taken taken = jobnumbers::takeNext(c.plant.databaseFile());
        QCOMPARE(taken.number, QStringLiteral("00000006"));
        if (!meanwhile.isEmpty()) c.plant.exec(meanwhile);
        QCOMPARE(jobnumbers::giveBack(c.plant.databaseFile(), taken), counter == "00000005");
        QCOMPARE(c.stored(), QStringList{counter});
    }

    void onlyTheFirstRowCounts() {
        Counter c(QStringLiteral("00000020"));
        c.plant.exec("INSERT INTO MAXJOB (JOB) VALUES ('00000500')");
        // Only the first counter row is read and raised; the second row's 500 is left as it was.
        QCOMPARE(jobnumbers::takeNext(c.plant.databaseFile()).number, QStringLiteral("00000021"));
        QCOMPARE(c.stored(), QStringList({"00000021", "00000500"}));
    }

    void aCounterThatCannotGiveANumberIsRefused_data() {
        QTest::addColumn<std::optional<QString>>("counter");
        QTest::addColumn<QStringList>("jobs");
        QTest::addColumn<QString>("message");
        const QString fix = "\nSet the last job number under \"Change Job Number Start\" first.";
        QTest::newRow("no row") << std::optional<QString>() << QStringList()
                                << "No job number can be taken: the job number counter (table "
                                   "MAXJOB) holds no row." +
                                       fix;
        // Empty text, letters and a negative number all count as not a job number; the quoted text
        // is exactly what the row held.
        QTest::newRow("empty") << std::optional<QString>("") << QStringList()
                               << "No job number can be taken: the job number counter (table "
                                  "MAXJOB) holds \"\", which is not a job number." +
                                      fix;
        QTest::newRow("letters") << std::optional<QString>("ABC") << QStringList()
                                 << "No job number can be taken: the job number counter (table "
                                    "MAXJOB) holds \"ABC\", which is not a job number." +
                                        fix;
        QTest::newRow("negative") << std::optional<QString>("-5") << QStringList()
                                  << "No job number can be taken: the job number counter (table "
                                     "MAXJOB) holds \"-5\", which is not a job number." +
                                         fix;
        const QString usedUp =
            "No job number can be taken: the numbers after \"%1\" up to "
            "99999999, the largest eight-digit job number, are used up.\nSet "
            "the job number counter back under \"Change Job Number Start\".";
        // At 99999999 no eight-digit number follows, and at 99999998 the only one left is held by
        // a job, so both are used up; the message names the counter's value.
        QTest::newRow("at the top")
            << std::optional<QString>("99999999") << QStringList() << usedUp.arg("99999999");
        QTest::newRow("the last one taken") << std::optional<QString>("99999998")
                                            << QStringList{"99999999"} << usedUp.arg("99999998");
    }
    void aCounterThatCannotGiveANumberIsRefused() {
        QFETCH(std::optional<QString>, counter);
        QFETCH(QStringList, jobs);
        QFETCH(QString, message);
        Counter c(counter, jobs);
        const QStringList before = c.stored();
        const jobnumbers::Taken taken = jobnumbers::takeNext(c.plant.databaseFile());
        QVERIFY(!taken.ok());
        // A refusal gives an empty number and leaves every counter row as it was.
        QCOMPARE(taken.number, QString());
        QCOMPARE(taken.failure, message);
        QCOMPARE(c.stored(), before);
    }

    // A number whose holders cannot be asked (a table of the plant's own, broken) is not given:
    // the counter stays, and the refusal says what the database found.
    void aNumberWhoseHoldersCannotBeAskedIsNotGiven() {
        Counter c(QStringLiteral("00000005"));
        c.plant.exec("CREATE VIEW JOBARCH AS SELECT Job FROM NoSuchTable");
        const jobnumbers::Taken taken = jobnumbers::takeNext(c.plant.databaseFile());
        QVERIFY(!taken.ok());
        // The refusal carries the database's own error description after the common prefix.
        QVERIFY2(taken.failure.startsWith("No job number can be taken: The database lacks a "
                                          "table or column"),
                 qPrintable(taken.failure));
        QCOMPARE(c.stored(), QStringList{"00000005"});
    }

    void aBrokenDatabaseIsTold() {
        const jobnumbers::Taken taken = jobnumbers::takeNext("/nonexistent/DOVovu.dud");
        QVERIFY(!taken.ok());
        QVERIFY(taken.failure.startsWith("No job number can be taken: "));
    }

    void revisedNumber_data() {
        QTest::addColumn<QString>("typed");
        // An expected 0 stands for a refusal, which value_or maps the empty optional to; 0 itself
        // is refused, so no row is ambiguous.
        QTest::addColumn<qint64>("number");  // 0: refused
        // Only plain digits from 1 to 99999999 are accepted, with blanks around them trimmed.
        // Signs, commas, points, exponents, hex prefixes, blanks inside and nine digits are
        // refused.
        QTest::newRow("plain") << "1000" << qint64(1000);
        QTest::newRow("blanks around") << " 950\t" << qint64(950);
        QTest::newRow("largest") << "99999999" << qint64(99999999);
        QTest::newRow("letters after") << "1500A" << qint64(0);
        QTest::newRow("hexadecimal") << "&H10" << qint64(0);
        QTest::newRow("blank inside") << "9 50" << qint64(0);
        QTest::newRow("thousands comma") << "12,500" << qint64(0);
        QTest::newRow("exponent and junk") << "1e3x" << qint64(0);
        QTest::newRow("whole with point") << "12.0" << qint64(0);
        QTest::newRow("sign") << "+7" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-5" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("fraction") << "12.5" << qint64(0);
        QTest::newRow("nine digits") << "100000000" << qint64(0);
    }
    void revisedNumber() {
        QFETCH(QString, typed);
        QFETCH(qint64, number);
        QCOMPARE(jobnumbers::revisedNumber(typed).value_or(0), number);
    }

    void storingTheCounterPadsAndAddsAMissingRow() {
        Counter c(QStringLiteral("00000950"));
        QVERIFY(!jobnumbers::storeCounter(c.plant.databaseFile(), 7).isError());
        // storeCounter replaces the counter with the number padded to eight digits.
        QCOMPARE(c.stored(), QStringList{"00000007"});
        QCOMPARE(jobnumbers::readCounter(c.plant.databaseFile()).stored,
                 std::optional<QString>("00000007"));

        Counter none(std::nullopt);
        // With no counter row, readCounter gives no value and storeCounter adds the row.
        QCOMPARE(jobnumbers::readCounter(none.plant.databaseFile()).stored, std::nullopt);
        QVERIFY(!jobnumbers::storeCounter(none.plant.databaseFile(), 12345678).isError());
        QCOMPARE(none.stored(), QStringList{"12345678"});
    }
};

QTEST_MAIN(TestJobNumbers)
#include "test_job_numbers.moc"
