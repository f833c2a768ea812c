/*
 * Tests the window-free rules behind shift events: the countdown text and its run-out, the judging
 * of a typed entry, and the event chosen from a dialog caption. It also tests the defaults lookups
 * that read a department's id, its operations and an operation's code by description from the
 * plant database. The shift rules are called directly with data rows, and the defaults lookups get
 * their own Database opened on a TestPlant's file, so no window or timer takes part.
 */
#include <QTest>

#include "common/database.h"
#include "station/shift_events.h"
#include "station/station_defaults.h"
#include "test_plant.h"

class TestShiftRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Elapsed milliseconds go in: 1000 shows 5, 6000 shows 0, and only 7000, reading -1, counts as
    // run out.
    void countdownCountsFiveToZeroThenRunsOut_data() {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("runOut");
        QTest::newRow("first tick") << 1000 << "Timer Countdown:  5" << false;
        QTest::newRow("sixth tick") << 6000 << "Timer Countdown:  0" << false;
        QTest::newRow("seventh tick") << 7000 << "Timer Countdown: -1" << true;
    }
    void countdownCountsFiveToZeroThenRunsOut() {
        QFETCH(int, elapsed);
        QFETCH(QString, label);
        QFETCH(bool, runOut);
        QCOMPARE(shift::countdownText(elapsed), label);
        QCOMPARE(shift::countdownRunOut(elapsed), runOut);
    }

    // Empty and all-zero entries mean nothing was entered. Only a found employee is handed over,
    // and any other number is refused.
    void entryMustBeAnEmployeesCode_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("judged");
        const int nothing = int(shift::Entry::Nothing), refused = int(shift::Entry::Refused);
        QTest::newRow("empty") << "" << nothing;
        QTest::newRow("zero") << "0" << nothing;
        QTest::newRow("double zero") << "00" << nothing;
        QTest::newRow("employee") << "04" << int(shift::Entry::HandOver);
        QTest::newRow("one digit") << "4" << refused;
        QTest::newRow("three digits of another employee") << "041" << refused;
        QTest::newRow("nobody's code") << "77" << refused;
        // The database held and no list read: the station's scan answers it.
        QTest::newRow("a code nothing can look up now") << "55" << int(shift::Entry::HandOver);
    }
    void entryMustBeAnEmployeesCode() {
        QFETCH(QString, entry);
        QFETCH(int, judged);
        auto employee = [](const QString& code) {
            return code == "55" ? Found<Present>::failure() : foundIf(code == "04");
        };
        QCOMPARE(int(shift::judgeEntry(entry, employee)), judged);
    }

    // The shift dialog gives Start or End by caption and no event for an empty caption, while the
    // lunch dialog treats an empty caption as a break.
    void dialogCaptionChoosesTheEvent_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("code");
        const int start = int(shift::Dialog::StartShift), lunch = int(shift::Dialog::GotoLunch);
        QTest::newRow("start") << start << "Start Shift"
                               << "Start";
        QTest::newRow("end") << start << "End Shift"
                             << "End";
        QTest::newRow("neither") << start << ""
                                 << "none";
        QTest::newRow("lunch") << lunch << "Go To Lunch"
                               << "Lunch";
        QTest::newRow("break") << lunch << "Go On Break"
                               << "Break";
        QTest::newRow("no caption is a break") << lunch << ""
                                               << "Break";
    }
    void dialogCaptionChoosesTheEvent() {
        QFETCH(int, dialog);
        QFETCH(QString, caption);
        QFETCH(QString, code);
        QCOMPARE(shift::eventOf(shift::Dialog(dialog), caption).value_or("none"), code);
    }

    // A department is found by exact name, and its operations come back in code order, a NULL
    // description read as an empty string. An operation code is found by description without
    // regard to case.
    void defaultOperationsComeFromTheDefaultDepartment() {
        TestPlant plant(true);
        plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('07', 'Bindery')");
        plant.exec(
            "INSERT INTO OPN (Opn, DeptID, OpCode, [Desc]) VALUES ('007', '03', '03007', "
            "NULL), ('008', '03', '03008', 'Stitching')");
        Database db = Database::open(plant.databaseFile());
        QCOMPARE(defaults::departmentId(db, "Bindery").value_or("none"), QStringLiteral("03"));
        // The name lookup is case-sensitive: "bindery" finds nothing.
        QCOMPARE(defaults::departmentId(db, "bindery").value_or("none"), QStringLiteral("none"));
        QStringList codes, descriptions;
        for (const auto& operation : defaults::departmentOperations(db, "03")) {
            codes << operation.code;
            descriptions << operation.description;
        }
        QCOMPARE(codes, QStringList({"03001", "03002", "03003", "03004", "03005", "03006", "03007",
                                     "03008"}));
        QCOMPARE(descriptions.at(6), QString());
        // The last of two operations sharing a description wins; case does not matter.
        QCOMPARE(defaults::operationCode(db, "03", "stitching").value_or("none"),
                 QStringLiteral("03008"));
        QCOMPARE(defaults::operationCode(db, "03", "Running").value_or("none"),
                 QStringLiteral("none"));
        // An empty department id finds no code even for a known description.
        QCOMPARE(defaults::operationCode(db, "", "Stitching").value_or("none"),
                 QStringLiteral("none"));
    }
};

QTEST_MAIN(TestShiftRules)
#include "test_shift_rules.moc"
