// The defaults as the frame chose them, alone: which employee's code a posting takes when two
// share a name or the list was read again, and which entry a typed name is.

#include <QTest>

#include "station/defaults_chosen.h"

using pickers::EmployeeEntry;
using station::DefaultsChosen;

class TestDefaultsChosen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The chosen entry's code while it still holds that name; after a list read again, the
    // first entry of that name; with none left, the code chosen.
    void theDefaultEmployeesCode_data() {
        QTest::addColumn<QList<EmployeeEntry>>("readAgain");
        QTest::addColumn<QString>("code");
        QTest::newRow("the list as chosen")
            << QList<EmployeeEntry>{{"Lee Smith", "04"}, {"Lee Smith", "07"}} << "07";
        QTest::newRow("read again, the entry moved")
            << QList<EmployeeEntry>{{"Ann Park", "02"}, {"Lee Smith", "04"}} << "04";
        QTest::newRow("read again, the name gone")
            << QList<EmployeeEntry>{{"Ann Park", "02"}} << "07";
    }
    void theDefaultEmployeesCode() {
        QFETCH(QList<EmployeeEntry>, readAgain);
        QFETCH(QString, code);
        DefaultsChosen defaults;
        defaults.chooseEmployee({{"Lee Smith", "04"}, {"Lee Smith", "07"}}, 1);
        QCOMPARE(defaults.employeeCode(readAgain), code);
        defaults.forgetEmployee();
        QCOMPARE(defaults.chosen().employeeEntry, -1);
        QCOMPARE(defaults.employeeCode(readAgain), "");
    }

    // A department chosen anew has none of the old default operation; forgotten, none at all.
    void aNewDepartmentDropsTheOperation() {
        DefaultsChosen defaults;
        defaults.chooseDepartment("Bindery");
        defaults.knowDepartmentId("30");
        defaults.chooseOperation({"30001", "Stitching"});
        defaults.chooseDepartment("Press");
        QCOMPARE(defaults.chosen().operation.code, "");
        QCOMPARE(defaults.chosen().operation.description, "");
        defaults.forgetDepartment();
        QCOMPARE(defaults.chosen().department, "");
        QCOMPARE(defaults.chosen().departmentId, "");
    }

    // An exact name before one that differs in case; a name not listed is no entry.
    void aTypedNameIsTheListedEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("entry");
        QTest::newRow("exact") << "bindery" << 1;
        QTest::newRow("another case") << "PRESS" << 2;
        QTest::newRow("not listed") << "Shipping" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void aTypedNameIsTheListedEntry() {
        QFETCH(QString, typed);
        QFETCH(int, entry);
        QCOMPARE(DefaultsChosen::entryNamed({"Bindery", "bindery", "Press"}, typed), entry);
    }
};

QTEST_GUILESS_MAIN(TestDefaultsChosen)
#include "test_defaults_chosen.moc"
