// The display alone: what it shows for a code taken without the database, and when it shows one,
// which marks the posting made from it provisional.

#include <QTest>

#include "station/station_shown.h"

class TestStationShown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A name of a code taken shows only while its code is the one shown with it: an employee
    // cut to the posting line's name field still is, a real name or another code's is not.
    void whenTheDisplayShowsACodeTakenWithoutTheDatabase_data() {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("employeeCode");
        QTest::addColumn<QStringList>("operation");  // code, description
        QTest::addColumn<bool>("provisional");
        const QStringList setup{"02001", "Setup"};
        QTest::newRow("names the plant gave") << "Ann Park"
                                              << "02" << setup << false;
        QTest::newRow("an employee taken") << "Employee 46"
                                           << "46" << setup << true;
        QTest::newRow("an employee taken, long code, cut") << "Employee 4612"
                                                           << "46123" << setup << true;
        QTest::newRow("another code's name") << "Employee 46"
                                             << "47" << setup << false;
        QTest::newRow("an operation taken")
            << "Ann Park"
            << "02" << QStringList{"03007", "Operation 03007"} << true;
        QTest::newRow("another operation's name")
            << "Ann Park"
            << "02" << QStringList{"03004", "Operation 03007"} << false;
        QTest::newRow("nothing shown") << ""
                                       << "" << QStringList{"", ""} << false;
    }
    void whenTheDisplayShowsACodeTakenWithoutTheDatabase() {
        QFETCH(QString, employee);
        QFETCH(QString, employeeCode);
        QFETCH(QStringList, operation);
        QFETCH(bool, provisional);
        const station::Display shown{"Press", {operation[0], operation[1]}, employee, employeeCode};
        QCOMPARE(shown.showsProvisional(), provisional);
    }

    // An operation taken shows under its department as the lists name it, or the department's
    // number from the code when they lack that too.
    void anOperationTakenShowsItsDepartment_data() {
        QTest::addColumn<QString>("lists");  // what the lists say of its department
        QTest::addColumn<QString>("department");
        QTest::newRow("listed") << "found"
                                << "Bindery";
        QTest::newRow("not listed") << "none"
                                    << "Department 03";
        QTest::newRow("no lists") << "failed"
                                  << "Department 03";
    }
    void anOperationTakenShowsItsDepartment() {
        QFETCH(QString, lists);
        QFETCH(QString, department);
        using Found = Found<lookups::DepartmentOperations>;
        const Found found = lists == "found"
                                ? Found(lookups::DepartmentOperations{"Bindery", {}, {}})
                            : lists == "none" ? Found::nothing()
                                              : Found::failure();
        station::Display shown{"Press", {"02001", "Setup"}, "Ann Park", "02"};
        shown.takeProvisionalOperation("03007", found);
        QCOMPARE(shown.department, department);
        QCOMPARE(shown.operation.code, "03007");
        QCOMPARE(shown.operation.description, "Operation 03007");
        QVERIFY(shown.showsProvisional());
        QCOMPARE(shown.employee, "Ann Park");
    }
};

QTEST_GUILESS_MAIN(TestStationShown)
#include "test_station_shown.moc"
