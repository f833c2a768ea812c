// The lists a station answers from, alone, on a demo plant: read, kept while another program
// holds the database, kept in the station's folder and taken back from there.

#include <QTemporaryDir>
#include <QTest>

#include "common/program_state.h"
#include "database_holder.h"
#include "station/lists_as_read.h"
#include "station/station_lists.h"
#include "test_plant.h"
#include "whole_reads.h"

using station::StationLists;
using station::Unread;

namespace {

struct OnPlant {
    OnPlant() {
        programState().LocalDataPath = plant.dataFolder();  // where the log is written
        timeout = Database::busyTimeoutMs();
        Database::setBusyTimeoutMs(100);
    }
    ~OnPlant() { Database::setBusyTimeoutMs(timeout); }
    pending::Plant thePlant() const { return wholereads::plantOf(plant.databaseFile()); }
    TestPlant plant{true};
    int timeout = 0;
};

}  // namespace

class TestStationLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A code the source lacks leaves the one the station posts now; the shift job follows the
    // shift information code.
    void breakCodesKeepWhatTheSourceLacks() {
        StationLists lists;
        lists.takeBreakCodes({"09001", "09002", "09003", "09004", "9005"});
        lists.takeBreakCodes({"", "09012", "", "", ""});
        QCOMPARE(lists.breakCodeOf("Lunch"), "09001");
        QCOMPARE(lists.breakCodeOf("Break"), "09012");
        QCOMPARE(lists.breakCodeOf("Start"), "09003");
        QCOMPARE(lists.breakCodeOf("End"), "09004");
        QCOMPARE(lists.shiftJob(), "0009005");
        lists.forget();
        QCOMPARE(lists.breakCodeOf("Lunch"), "");
        QCOMPARE(lists.shiftJob(), "");
    }

    // Read while another program holds the database, each list stays as it was and is noted
    // unread; read once it is free, it is taken and the note goes.
    void aHeldDatabaseKeepsEachList() {
        OnPlant on;
        StationLists lists;
        Unread unread;
        QVERIFY(lists.readJobs(on.plant.databaseFile(), unread) &&
                lists.readDepartments(on.plant.databaseFile(), unread) &&
                lists.readEmployees(on.plant.databaseFile(), unread));
        const QStringList jobs = lists.openJobs();
        QVERIFY(!jobs.isEmpty() && !lists.departments().isEmpty() && !lists.employees().isEmpty() &&
                lists.shopCodes());
        {
            const DatabaseHolder other(on.plant.databaseFile());
            QVERIFY(!lists.readJobs(on.plant.databaseFile(), unread));
            QVERIFY(!lists.readDepartments(on.plant.databaseFile(), unread));
            QVERIFY(!lists.readEmployees(on.plant.databaseFile(), unread));
        }
        QVERIFY(unread.jobs && unread.departments && unread.employees && !unread.breakCodes);
        QCOMPARE(lists.openJobs(), jobs);
        const qsizetype employees = lists.employees().size();
        on.plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('97', 'New Hire')");
        QVERIFY(lists.readEmployees(on.plant.databaseFile(), unread));
        QVERIFY(!unread.employees);
        QCOMPARE(lists.employees().size(), employees + 1);
    }

    // A job the database holds open joins the list in order, once.
    void aMissingOpenJobJoinsInOrder() {
        OnPlant on;
        StationLists lists;
        Unread unread;
        lists.readJobs(on.plant.databaseFile(), unread);
        const QString first = lists.openJobs().first();
        QVERIFY(lists.addOpenJob("00000001"));
        QVERIFY(!lists.addOpenJob("00000001"));
        QCOMPARE(lists.openJobs().first(), "00000001");
        QCOMPARE(lists.openJobs().value(1), first);
    }

    // Kept in the station's folder while nothing is unread, and taken back once by a station
    // that could not read them, never by one that could.
    void listsKeptAreTakenBackOnce() {
        OnPlant on;
        StationLists read;
        Unread none;
        read.readDepartments(on.plant.databaseFile(), none);
        read.readEmployees(on.plant.databaseFile(), none);
        read.takeBreakCodes({"09001", "09002", "09003", "09004", "9005"});
        Unread unreadBreakCodes;
        unreadBreakCodes.breakCodes = true;
        read.keepAsRead(on.plant.dataFolder(), on.thePlant(), unreadBreakCodes);
        QVERIFY(!station::keptLists(on.plant.dataFolder(), on.thePlant()));
        read.keepAsRead(on.plant.dataFolder(), on.thePlant(), none);

        StationLists answering;
        QVERIFY(!answering.takeAsLastRead(on.plant.dataFolder(), on.thePlant(), none));
        Unread all;
        all.breakCodes = all.departments = all.employees = true;
        QVERIFY(answering.takeAsLastRead(on.plant.dataFolder(), on.thePlant(), all));
        QCOMPARE(answering.employees().size(), read.employees().size());
        QCOMPARE(answering.departments(), read.departments());
        QCOMPARE(answering.shiftJob(), "0009005");
        QVERIFY(!answering.takeAsLastRead(on.plant.dataFolder(), on.thePlant(), all));
    }

    // Only the station's own folder changed: the lists as read are written there though they
    // are the ones written to the old folder; lists read from another plant are not.
    void theListsFollowToANewStationFolder() {
        OnPlant on;
        StationLists read;
        Unread none;
        read.readDepartments(on.plant.databaseFile(), none);
        read.readEmployees(on.plant.databaseFile(), none);
        read.readFrom(on.thePlant().path);
        read.keepAsRead(on.plant.dataFolder(), on.thePlant(), none);
        QTemporaryDir newFolder, otherFolder;
        read.keepInNewFolder(newFolder.path(), on.thePlant(), none);
        const auto kept = station::keptLists(newFolder.path(), on.thePlant());
        QVERIFY(kept);
        QCOMPARE(kept->employees.size(), read.employees().size());
        read.readFrom(on.plant.dataFolder() + "/another.dud");
        read.keepInNewFolder(otherFolder.path(), on.thePlant(), none);
        QVERIFY(!station::keptLists(otherFolder.path(), on.thePlant()));
    }

    // The employee list answers a badge with the others whose names the files hold alike.
    void namesakesAreFoundInTheList() {
        OnPlant on;
        on.plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('98', ?), ('99', ?)",
                      {"Pat Namesake Senior", "Pat Namesake Junior"});
        StationLists lists;
        Unread unread;
        lists.readEmployees(on.plant.databaseFile(), unread);
        const auto employee = lists.employeeFromList("98");
        QVERIFY(employee);
        QCOMPARE(employee->name, "Pat Namesake Senior");
        QCOMPARE(employee->namesakeCodes, QStringList{"99"});
        QVERIFY(!lists.employeeFromList("97"));
        QCOMPARE(lists.codesNamedAs("Pat Namesake Junior"), (QStringList{"98", "99"}));
    }

    // A name taken without a badge is refused when the files hold it for two employees, naming
    // the code given first when it is one of theirs, else the first listed; a name one employee
    // holds is taken, and so is none, though two employees on file have none.
    void aNameTwoEmployeesShareIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");  // its start; empty: taken
        const QString both = "Sorry, Employees %1 Are Both \"Pat Namesake\"";
        QTest::newRow("one employee's") << "Lee Alone"
                                        << "96" << QString();
        QTest::newRow("blank") << "   "
                               << "" << QString();
        QTest::newRow("nothing") << ""
                                 << "93" << QString();
        QTest::newRow("the code given first") << "Pat Namesake Junior"
                                              << "99" << both.arg("99 And 98");
        QTest::newRow("no code: the first listed") << "Pat Namesake Junior"
                                                   << "" << both.arg("98 And 99");
        QTest::newRow("another's code: the first listed") << "Pat Namesake Senior"
                                                          << "96" << both.arg("98 And 99");
    }
    void aNameTwoEmployeesShareIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        OnPlant on;
        on.plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('93', ''), ('94', ' '), "
            "('96', ?), ('98', ?), ('99', ?)",
            {"Lee Alone", "Pat Namesake Senior", "Pat Namesake Junior"});
        StationLists lists;
        Unread unread;
        QVERIFY(lists.readEmployees(on.plant.databaseFile(), unread));
        const QString said = lists.namesakeRefusal(name, code);
        QVERIFY2(refusal.isEmpty() ? said.isEmpty() : said.startsWith(refusal), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(TestStationLists)
#include "test_station_lists.moc"
