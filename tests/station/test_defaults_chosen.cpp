// The defaults as the frame chose them, alone: which employee's code a posting takes when two
// share a name or the list was read again, and which entry a typed name is.

#include <QTest>

#include "station/defaults_chosen.h"
#include "station/station_defaults.h"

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
        QTest::newRow("read again, another in the entry's place")
            << QList<EmployeeEntry>{{"Lee Smith", "04"}, {"Ann Park", "02"}} << "04";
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

    // A department chosen anew has none of the old default operation, and the display shows it
    // without one; forgotten (a typed department refused), none at all, on the display neither.
    void aNewDepartmentDropsTheOperation() {
        DefaultsChosen defaults;
        station::Display shown;
        defaults.chooseDepartment("Bindery", shown);
        defaults.knowDepartmentId("30");
        defaults.chooseOperation({"30001", "Stitching"});
        shown.operation = defaults.chosen().operation;
        defaults.chooseDepartment("Press", shown);
        QCOMPARE(defaults.chosen().departmentId, "");  // until Press's own is read
        QCOMPARE(defaults.chosen().operation.code, "");
        QCOMPARE(defaults.chosen().operation.description, "");
        QCOMPARE(shown.department, "Press");
        QCOMPARE(shown.operation.code, "");
        QCOMPARE(shown.operation.description, "");
        defaults.forgetDepartment(shown);
        QCOMPARE(defaults.chosen().department, "");
        QCOMPARE(defaults.chosen().departmentId, "");
        QCOMPARE(shown.department, "");
    }

    // After a posting the display keeps nothing the defaults do not hold, then shows them all;
    // as the frame closes only its empty parts take theirs.
    void theDisplayTakesTheDefaults() {
        DefaultsChosen defaults;
        station::Display shown{"Press", {"02001", "Setup"}, "Ann Park", "02"};
        QVERIFY(!defaults.keepOnlyDefaults(shown));
        QCOMPARE(shown.department, "");
        QCOMPARE(shown.operation.code, "");
        QCOMPARE(shown.employee, "");
        QCOMPARE(shown.employeeCode, "");

        defaults.chooseDepartment("Bindery", shown);
        defaults.chooseOperation({"03004", "Stitching"});
        defaults.chooseEmployee({{"Lee Smith", "07"}}, 0);
        shown = {"Press", {"02001", "Setup"}, "Ann Park", "02"};
        QVERIFY(defaults.keepOnlyDefaults(shown));
        QCOMPARE(shown.department, "Press");  // the next step shows the defaults whole
        defaults.showAll(shown, "07");
        QCOMPARE(shown.department, "Bindery");
        QCOMPARE(shown.operation.code, "03004");
        QCOMPARE(shown.employee, "Lee Smith");
        QCOMPARE(shown.employeeCode, "07");

        // An employee refused: nobody shown, whatever was, under the defaults.
        shown = {"Press", {"02001", "Setup"}, "Ann Park", "02"};
        defaults.showNobody(shown);
        QCOMPARE(shown.department, "Bindery");
        QCOMPARE(shown.operation.code, "03004");
        QCOMPARE(shown.employee, "");
        QCOMPARE(shown.employeeCode, "");
    }

    // As the frame closes, only what the display shows empty takes its default; the employee is
    // the service's to show.
    void theFrameClosingFillsOnlyWhatIsEmpty_data() {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("filled");  // department, operation code
        QTest::newRow("both shown") << "Press"
                                    << "Setup" << QStringList{"Press", "02001"};
        QTest::newRow("no department") << ""
                                       << "Setup" << QStringList{"Bindery", "02001"};
        QTest::newRow("no operation") << "Press"
                                      << "" << QStringList{"Press", "03004"};
        QTest::newRow("neither") << ""
                                 << "" << QStringList{"Bindery", "03004"};
    }
    void theFrameClosingFillsOnlyWhatIsEmpty() {
        QFETCH(QString, department);
        QFETCH(QString, operation);
        QFETCH(QStringList, filled);
        DefaultsChosen defaults;
        station::Display shown;
        defaults.chooseDepartment("Bindery", shown);
        defaults.chooseOperation({"03004", "Stitching"});
        defaults.chooseEmployee({{"Lee Smith", "07"}}, 0);
        shown = {department, {operation.isEmpty() ? "" : "02001", operation}, "", ""};
        defaults.fillEmpty(shown);
        QCOMPARE((QStringList{shown.department, shown.operation.code}), filled);
        QCOMPARE(shown.employee, "");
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

    // The code the database gave names the operation, spelled as listed; while it is held, the
    // last listed of that description, in any case; a description the database says the
    // department lacks names none, however it is listed, and so does one listed nowhere.
    void anOperationIsTheListedOneOfItsCode_data() {
        QTest::addColumn<QString>("database");  // the code it gave, "none", or "held"
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("operation");  // code, description
        QTest::newRow("the code given, as listed") << "03004"
                                                   << "running" << QStringList{"03004", "Running"};
        QTest::newRow("the code given, not listed") << "03009"
                                                    << "Folding" << QStringList{"03009", "Folding"};
        QTest::newRow("held, the last of that description")
            << "held"
            << "MAKE READY" << QStringList{"03007", "Make Ready"};
        QTest::newRow("held, not listed") << "held"
                                          << "Folding" << QStringList{"", ""};
        QTest::newRow("none, though listed") << "none"
                                             << "Make Ready" << QStringList{"", ""};
    }
    void anOperationIsTheListedOneOfItsCode() {
        QFETCH(QString, database);
        QFETCH(QString, description);
        QFETCH(QStringList, operation);
        const QList<defaults::Operation> listed{
            {"03001", "Make Ready"}, {"03004", "Running"}, {"03007", "Make Ready"}};
        const Found<QString> code = database == "held"   ? Found<QString>::failure()
                                    : database == "none" ? Found<QString>::nothing()
                                                         : Found(database);
        const station::Operation named = DefaultsChosen::operationNamed(listed, code, description);
        QCOMPARE((QStringList{named.code, named.description}), operation);
    }

    // An employee is typed by name, or by code as the badge is scanned; a name comes first.
    // Blanks around it do not count; nothing typed is no entry and no refusal.
    void aTypedEmployeeIsTheirNameOrCode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("refused");
        QTest::newRow("name") << "Ann Park" << 1 << false;
        QTest::newRow("name in another case") << "ann park" << 1 << false;
        QTest::newRow("name with blanks") << " Ann Park  " << 1 << false;
        QTest::newRow("code") << "02" << 1 << false;
        QTest::newRow("code with blanks") << "02 " << 1 << false;
        QTest::newRow("a name that reads as a code") << "07" << 2 << false;
        QTest::newRow("neither") << "09" << -1 << true;
        QTest::newRow("empty") << "" << -1 << false;
        QTest::newRow("blanks") << "   " << -1 << false;
    }
    void aTypedEmployeeIsTheirNameOrCode() {
        QFETCH(QString, typed);
        QFETCH(int, entry);
        QFETCH(bool, refused);
        const QList<EmployeeEntry> employees{{"Lee Smith", "07"}, {"Ann Park", "02"}, {"07", "05"}};
        const auto taken = DefaultsChosen::employeeTyped(employees, typed);
        QCOMPARE(taken.entry, entry);
        QCOMPARE(taken.refused, refused);
    }

    // A department typed is the listed entry of that name, blanks around it aside; anything else
    // typed is refused, and nothing typed forgets the default without a word.
    void aTypedDepartmentIsItsListedEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("refused");
        QTest::newRow("listed") << "Press" << 1 << false;
        QTest::newRow("in another case, with blanks") << " press " << 1 << false;
        QTest::newRow("not listed") << "Shipping" << -1 << true;
        QTest::newRow("nothing") << "" << -1 << false;
        QTest::newRow("blanks") << "  " << -1 << false;
    }
    void aTypedDepartmentIsItsListedEntry() {
        QFETCH(QString, typed);
        QFETCH(int, entry);
        QFETCH(bool, refused);
        const auto taken = DefaultsChosen::departmentTyped({"Bindery", "Press"}, typed);
        QCOMPARE(taken.entry, entry);
        QCOMPARE(taken.refused, refused);
    }

    // A default refused names what was typed, or while the database is held and its list was
    // never read, says to choose again in a moment.
    void aRefusedDefaultSaysWhy_data() {
        QTest::addColumn<bool>("unreadWhileHeld");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not found")
            << false << "Sorry, Employee Pat Doe Not Found: Choose The Default From Its List.";
        QTest::newRow("held, unread")
            << true
            << "Sorry, The Database Is Busy: Choose The Default Employee Again In A Moment.";
    }
    void aRefusedDefaultSaysWhy() {
        QFETCH(bool, unreadWhileHeld);
        QFETCH(QString, refusal);
        QCOMPARE(DefaultsChosen::refusal("Employee", "Pat Doe", unreadWhileHeld), refusal);
    }
};

QTEST_GUILESS_MAIN(TestDefaultsChosen)
#include "test_defaults_chosen.moc"
