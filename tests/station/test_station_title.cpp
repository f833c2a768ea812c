// The station's title alone: the refusal that scrolls, the codes a busy refusal names, and which
// caption stands when nothing scrolls.

#include <QTemporaryDir>
#include <QTest>

#include "common/event_log.h"
#include "common/program_state.h"
#include "station/posting/posting_rules.h"
#include "station/station_title.h"

using station::Caption;
using station::StationTitle;
using station::Tone;

namespace {

// The station's log, in a folder of its own for the test.
struct Logged {
    Logged() { programState().LocalDataPath = folder.path(); }
    QString text() const {
        QFile log(eventlog::filePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    QTemporaryDir folder;
};

}  // namespace

Q_DECLARE_METATYPE(std::optional<station::Caption>)

class TestStationTitle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each refusal is news: a new warning count, the refusal's tone, shown without control
    // characters.
    void aRefusalScrollsInTheTitle() {
        StationTitle title;
        QCOMPARE(title.title().caption, QString::fromLatin1(station::kStationTitle));
        title.scroll("Sorry, 12\t34 Is Not A Valid Code.");
        title.scroll("Sorry, 12\t34 Is Not A Valid Code.");
        QVERIFY(title.warningScrolls());
        QCOMPARE(title.warning(), "Sorry, 1234 Is Not A Valid Code.");
        QCOMPARE(title.title().caption, title.warning());
        QCOMPARE(title.title().tone, Tone::Refusal);
        QCOMPARE(title.title().warning, 2);
    }

    // The warning and four blanks turn one character a step; coming round, it starts again and
    // says so once.
    void theWarningTurnsAndComesRound() {
        StationTitle title;
        title.scroll("AB");
        QCOMPARE(title.turnWarning().shown, "B    A");
        QCOMPARE(title.turnWarning().shown, "    AB");
        for (int turn = 3; turn <= 6; ++turn) QVERIFY(!title.turnWarning().cameRound);
        const StationTitle::Turn round = title.turnWarning();
        QVERIFY(round.cameRound);
        QCOMPARE(round.shown, "AB    ");
        title.endWarningScroll();
        title.scroll("AB");
        QCOMPARE(title.turnWarning().shown, "B    A");
    }

    // Codes refused as busy in a row are named together while the warning scrolls; anything
    // in between (another refusal, the scroll stopped) starts the list again.
    void busyRefusalsNameTheCodesInARow_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("warning");
        QTest::newRow("in a row") << ""
                                  << "Scan 02, 03004 Again";
        QTest::newRow("another refusal") << "refusal"
                                         << "Scan 03004 Again";
        QTest::newRow("the scroll stopped") << "stopped"
                                            << "Scan 03004 Again";
        QTest::newRow("the title cleared") << "cleared"
                                           << "Scan 03004 Again";
    }
    void busyRefusalsNameTheCodesInARow() {
        QFETCH(QString, between);
        QFETCH(QString, warning);
        StationTitle title;
        title.scrollBusyRefusal("02");
        QVERIFY(title.busyRefusalScrolls());
        if (between == "refusal") title.scroll("Sorry, Employee 19 Not Found.");
        if (between == "stopped") title.stopWarningScroll();
        if (between == "cleared") title.clear();
        title.scrollBusyRefusal("03004");
        QVERIFY(title.warning().contains(warning));
        QVERIFY(title.busyRefusalShown());
    }

    // A busy refusal is known as shown only while the title shows it: whatever replaces it (the
    // station's caption after a posting, a missing part, the warning forgotten) ends that.
    void aBusyRefusalIsShownUntilReplaced_data() {
        QTest::addColumn<QString>("after");
        for (const char* after : {"caption", "missing part", "forgotten", "cleared"})
            QTest::newRow(after) << QString::fromLatin1(after);
    }
    void aBusyRefusalIsShownUntilReplaced() {
        QFETCH(QString, after);
        StationTitle title;
        title.scrollBusyRefusal("02");
        QVERIFY(title.busyRefusalShown());
        if (after == "caption") title.showStation(std::nullopt, std::nullopt);
        if (after == "missing part") title.showMissingPart("You Are Missing the Operation!!!");
        if (after == "forgotten") title.forgetWarning();
        if (after == "cleared") title.clear();
        QVERIFY(!title.busyRefusalShown());
        QVERIFY(!title.busyRefusalScrolls());
    }

    // A part missing stops the scroll and keeps the title's colour.
    void aMissingPartStandsStill() {
        StationTitle title;
        title.set("Database busy: employee 46 taken", Tone::Kept);
        title.showMissingPart("You Are Missing the Employee!!!");
        QVERIFY(!title.warningScrolls());
        QCOMPARE(title.title().caption, "You Are Missing the Employee!!!");
        QCOMPARE(title.title().tone, Tone::Kept);
        QCOMPARE(title.title().warning, 1);
    }

    // Postings waiting or set aside come first, then what start-up found, then damaged lines,
    // then the station's own caption.
    void theStationsCaptionGivesWay_data() {
        QTest::addColumn<std::optional<Caption>>("waiting");
        QTest::addColumn<QString>("finding");
        QTest::addColumn<std::optional<Caption>>("damaged");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Tone>("tone");
        const Caption kept{"1 posting kept", Tone::Kept};
        const Caption damaged{"Damaged lines", Tone::Refusal};
        const QString station = QString::fromLatin1(station::kStationTitle);
        QTest::newRow("nothing") << std::optional<Caption>{} << "" << std::optional<Caption>{}
                                 << station << Tone::Plain;
        QTest::newRow("kept over all") << std::optional(kept) << "Path not set"
                                       << std::optional(damaged) << "1 posting kept" << Tone::Kept;
        QTest::newRow("a finding over damaged lines")
            << std::optional<Caption>{} << "Path not set" << std::optional(damaged)
            << "Path not set" << Tone::Refusal;
        QTest::newRow("damaged lines") << std::optional<Caption>{} << "" << std::optional(damaged)
                                       << "Damaged lines" << Tone::Refusal;
    }
    void theStationsCaptionGivesWay() {
        QFETCH(std::optional<Caption>, waiting);
        QFETCH(QString, finding);
        QFETCH(std::optional<Caption>, damaged);
        QFETCH(QString, caption);
        QFETCH(Tone, tone);
        StationTitle title;
        title.keepFindingCaption(finding);
        title.showStation(waiting, damaged);
        QCOMPARE(title.title().caption, caption);
        QCOMPARE(title.title().tone, tone);
    }

    // Cleared, the title drops what start-up found with the refusal.
    void clearingDropsTheFinding() {
        StationTitle title;
        title.keepFindingCaption("Path not set");
        title.scroll("Sorry");
        title.clear();
        QVERIFY(!title.warningScrolls());
        title.showStation({}, {});
        QCOMPARE(title.title().caption, QString::fromLatin1(station::kStationTitle));
    }

    // A code the station does not read is refused with the reason, three beeps, and the log
    // keeps what was typed (what a scanner sent beside printable characters as <hex>).
    void anUnreadCodeIsRefusedWithItsReason_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("typed");
        QTest::newRow("short") << "123"
                               << "Sorry, 123 Is Not A Valid Code."
                               << "123";
        QTest::newRow("long, by its start") << "1234567890123"
                                            << "Sorry, 123456789012... Is Not A Valid Code."
                                            << "1234567890123";
        QTest::newRow("a control character")
            << "12\t34"
            << "Sorry, 1234 Holds A Control Character: Scan It Again."
            << "12<09>34";
        QTest::newRow("nothing but one") << "\x1b"
                                         << "Sorry, The Code Holds A Control Character: Scan It "
                                            "Again."
                                         << "<1b>";
    }
    void anUnreadCodeIsRefusedWithItsReason() {
        QFETCH(QString, code);
        QFETCH(QString, warning);
        QFETCH(QString, typed);
        const Logged log;
        StationTitle title;
        QCOMPARE(title.refuseUnreadCode(code), 3);
        QCOMPARE(title.warning(), warning);
        QVERIFY(title.warningScrolls());
        QVERIFY2(log.text().contains(
                     QStringLiteral("Scan refused: %1 (typed: %2)\r\n").arg(warning, typed)),
                 qPrintable(log.text()));
    }

    // A part missing stands still after a hundred beeps; an employee missing while a busy
    // refusal still scrolls is that refusal's: the job joins the codes it names, beeped as it.
    void aMissingEmployeeJoinsTheBusyRefusal_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("caption");
        const QString employee = QString::fromLatin1(posting::kMissingEmployee);
        const QString operation = "You Are Missing the Operation!!!";
        const QString joined = "Sorry, The Database Is Busy: Scan 02, 00012345 Again In A Moment.";
        QTest::newRow("after a busy refusal") << "busy" << employee << 103 << joined;
        QTest::newRow("the busy refusal stopped") << "stopped" << employee << 100 << employee;
        QTest::newRow("another part") << "busy" << operation << 100 << operation;
        QTest::newRow("after another refusal") << "refused" << employee << 100 << employee;
        QTest::newRow("nothing before") << "" << employee << 100 << employee;
    }
    void aMissingEmployeeJoinsTheBusyRefusal() {
        QFETCH(QString, before);
        QFETCH(QString, missing);
        QFETCH(int, beeps);
        QFETCH(QString, caption);
        const Logged log;
        StationTitle title;
        if (!before.isEmpty()) QCOMPARE(title.refuseWhileBusy("02"), 3);
        if (before == "stopped") title.stopWarningScroll();
        if (before == "refused")
            QCOMPARE(title.refuseScan("Sorry, Employee 19 Not Found.", "19"), 3);
        QCOMPARE(title.warnMissingPart(missing, "00012345"), beeps);
        QCOMPARE(title.title().caption, caption);
        QCOMPARE(title.warningScrolls(), beeps > 100);
        QCOMPARE(log.text().contains("Scan refused: " + missing + " (typed: 00012345)"),
                 beeps == 100);
    }

    // A code taken without the database is said in the title, as postings kept are, and logged.
    void aCodeTakenWithoutTheDatabaseIsSaid() {
        const Logged log;
        StationTitle title;
        title.noteProvisional("employee 46");
        QCOMPARE(title.title().caption,
                 "Database busy: employee 46 taken, checked when the posting is saved");
        QCOMPARE(title.title().tone, Tone::Kept);
        QVERIFY(log.text().contains("The database is held and employee 46 is not in it"));
    }
};

QTEST_GUILESS_MAIN(TestStationTitle)
#include "test_station_title.moc"
