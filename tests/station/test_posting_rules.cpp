// The station's posting rules on a display read as a value: no window, no database.

#include <QTest>

#include "station/posting/posting_rules.h"

using posting::Decision;
using Kind = posting::Decision::Kind;

namespace {

// A display that decides to Post. Each refusal row changes one field of it. Its five-digit job is
// posted as 00012345.
posting::Display pressCrewAtFolding() {
    return {"12345", "Bindery", "Folding", "03002", "Press Crew", "02", false};
}

// A plant whose only open job is 00012345 and whose only operation is 03002.
posting::PlantChecks plant(QStringList* asked = nullptr) {
    // Every job the plant is asked about is recorded in asked, so a test can prove that no lookup
    // was made.
    return {[asked](const QString& job) {
                if (asked) *asked << job;
                return job == QLatin1String("00012345");
            },
            [](const QString& code) { return code == QLatin1String("03002"); }, "99"};
}

}  // namespace

// This lets Display be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(posting::Display)

class TestPostingRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data() {
        QTest::addColumn<posting::Display>("shown");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("warning");
        // A row starts from the posting display, applies one change and expects a kind and a
        // warning. An empty warning means the kind shows none.
        auto row = [](const char* name, auto change, Kind kind, const QString& warning) {
            posting::Display shown = pressCrewAtFolding();
            change(shown);
            QTest::newRow(name) << shown << int(kind) << warning;
        };
        using D = posting::Display;
        row(
            "no department", [](D& d) { d.department.clear(); }, Kind::MissingPart,
            "You Are Missing the Department!!!");
        row(
            "no operation", [](D& d) { d.operation.clear(); }, Kind::MissingPart,
            "You Are Missing the Operation!!!");
        row(
            "no employee code", [](D& d) { d.employeeCode.clear(); }, Kind::MissingPart,
            "You Are Missing the Employee!!!");
        row(
            "employee placeholder", [](D& d) { d.employee = "xxxxx xxxxxx"; }, Kind::MissingPart,
            "You Are Missing the Employee!!!");
        row(
            "closed job", [](D& d) { d.job = "00012399"; }, Kind::NotActive,
            "Sorry, 00012399 Is Not Active.");
        row(
            "job number with a digit too many", [](D& d) { d.job = "100012345"; },
            Kind::NotAJobNumber, "");
        row(
            "start-up placeholders", [](D& d) { d.operation = "xxxxxxxxxx"; }, Kind::Placeholder,
            "");
        row(
            "operation code cut", [](D& d) { d.operationCode = "0300"; }, Kind::MissingPart,
            "You Are Missing the Operation!!!");
        row(
            "operation code of another box", [](D& d) { d.operationCode = "cboOperNum(Hide)"; },
            Kind::MissingPart, "You Are Missing the Operation!!!");
        row(
            "operation the plant lacks", [](D& d) { d.operationCode = "03999"; },
            Kind::UnknownOperation, "Sorry, Operation 03999 Not Found.");
        row(
            "operation with an emoji",
            [](D& d) {
                // The emoji takes two UTF-16 units, so this code is five units long like 03002. It
                // is reported as not found, quoted whole in the warning.
                d.operationCode =
                    "03\U0001F600"
                    "0";
            },
            Kind::UnknownOperation,
            "Sorry, Operation 03\U0001F600"
            "0 Not Found.");
    }
    void refusals() {
        QFETCH(posting::Display, shown);
        QFETCH(int, kind);
        QFETCH(QString, warning);
        const Decision decision = posting::decide(shown, plant());
        QCOMPARE(int(decision.kind), kind);
        QCOMPARE(decision.warning, warning);
    }

    void openJobIsPostedAsShown() {
        const Decision decision = posting::decide(pressCrewAtFolding(), plant());
        QCOMPARE(int(decision.kind), int(Kind::Post));
        QCOMPARE(decision.job, "00012345");
        // The time is fixed at 07:30 so the built line can be compared. It shows the padded job,
        // "department, operation", and the code last.
        PostingLine::Parts parts = decision.parts;
        parts.time = QTime(7, 30);
        QCOMPARE(PostingLine::build(parts),
                 "00012345 Press Crew    Bindery, Folding     07:30:00     03002");
        QVERIFY(!decision.endsShift);
    }

    // The reserved job and the second half of a shift event need no open job, and the plant is
    // not asked about them.
    void jobsPostedWithoutBeingOpen() {
        QStringList asked;
        posting::Display reserved = pressCrewAtFolding();
        // The reserved job and a shift event's job must both Post without calling the job check,
        // which asked proves by staying empty.
        reserved.job = "99999";
        QCOMPARE(int(posting::decide(reserved, plant(&asked)).kind), int(Kind::Post));
        posting::Display shiftEvent = pressCrewAtFolding();
        shiftEvent.job = "00000099";
        shiftEvent.shiftEvent = true;
        const Decision decision = posting::decide(shiftEvent, plant(&asked));
        QCOMPARE(int(decision.kind), int(Kind::Post));
        QVERIFY(decision.endsShift);
        QVERIFY(asked.isEmpty());
    }
};

// The rules need no window, so no GUI application object is created.
QTEST_GUILESS_MAIN(TestPostingRules)
#include "test_posting_rules.moc"
