// The station's title alone: the refusal that scrolls, the codes a busy refusal names, and which
// caption stands when nothing scrolls.

#include <QTest>

#include "station/station_title.h"

using station::Caption;
using station::StationTitle;
using station::Tone;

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
};

QTEST_GUILESS_MAIN(TestStationTitle)
#include "test_station_title.moc"
