// The kept postings as the station counts them, alone: why they wait, when the title must say
// something new, and what it says.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "station/posting/posting.h"
#include "station/station_kept.h"

using station::KeptPostings;
using station::Tone;

namespace {

posting::Result keptResult(int count, bool busy, const QString& reason = {}, bool behind = false) {
    posting::Result result;
    result.kept = true;
    result.pendingCount = count;
    result.databaseBusy = busy;
    result.waitingReason = reason;
    result.behindKept = behind;
    return result;
}

posting::Replay replayOf(int waiting, bool busy) {
    posting::Replay replay;
    replay.waiting.resize(waiting);
    if (busy) {
        replay.failure.failure = posting::Failure::Database;
        replay.failure.dbError = DbError{kDbBusy, QStringLiteral("database is locked")};
    }
    return replay;
}

}  // namespace

class TestStationKept : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One kept behind postings already waiting waits for what keeps them: it changes neither
    // the reason nor the log's word for it.
    void aPostingKeptBehindOthersWaitsForTheirReason() {
        KeptPostings kept;
        kept.kept(keptResult(1, true));
        kept.kept(keptResult(2, false, {}, true));
        QCOMPARE(kept.count(), 2);
        QVERIFY(kept.keptWhileBusy());
        QCOMPARE(kept.whyKept(keptResult(3, false, {}, true)), "Database busy: ");
        QCOMPARE(kept.whyKept(keptResult(3, false, "disk full\r\n")),
                 "Not yet saved (disk full): ");
        QCOMPARE(kept.whyKept(keptResult(3, false)), "Not yet saved: ");
        kept.recorded();
        QCOMPARE(kept.count(), 0);
        QVERIFY(!kept.waitingCaption());
    }

    // The title says what keeps them: busy only while the database is, a file's reason in a
    // refusal's colour.
    void theTitleSaysWhatKeepsThem_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("one, busy")
            << 1 << true << ""
            << "Database busy: 1 posting kept, saved when it is free" << Tone::Kept;
        QTest::newRow("two, busy")
            << 2 << true << ""
            << "Database busy: 2 postings kept, saved when it is free" << Tone::Kept;
        QTest::newRow("not busy") << 1 << false << ""
                                  << "1 posting kept, not yet saved: tried again soon"
                                  << Tone::Kept;
        QTest::newRow("a file's reason")
            << 3 << false << "No space\r\nleft"
            << "3 postings kept, NOT saved: No space left" << Tone::Refusal;
    }
    void theTitleSaysWhatKeepsThem() {
        QFETCH(int, count);
        QFETCH(bool, busy);
        QFETCH(QString, reason);
        QFETCH(QString, caption);
        QFETCH(Tone, tone);
        KeptPostings kept;
        kept.kept(keptResult(count, busy, reason));
        const auto shown = kept.waitingCaption();
        QVERIFY(shown);
        QCOMPARE(shown->text, caption);
        QCOMPARE(shown->tone, tone);
    }

    // Tried again, the title changes only when something it says did.
    void aReplayChangesTheTitleOnlyWhenItMust() {
        KeptPostings kept;
        kept.kept(keptResult(2, true));
        QVERIFY(!kept.replayed(replayOf(2, true), false));
        QVERIFY(kept.replayed(replayOf(2, true), true));
        QVERIFY(kept.replayed(replayOf(1, true), false));
        QVERIFY(kept.replayed(replayOf(1, false), false));
        QVERIFY(!kept.keptWhileBusy());
        QVERIFY(kept.replayed(replayOf(0, false), false));
        QVERIFY(!kept.waitingCaption());
    }

    // What was set aside in the station's folder (here the damaged lines of the open postings)
    // is read from there, and told as changed only when it did.
    void whatWasSetAsideIsReadFromTheFolder() {
        QTemporaryDir folder;
        const pending::Plant plant{{}, folder.filePath("jobtrack.db")};
        KeptPostings kept;
        QVERIFY(!kept.readSetAside(folder.path(), plant));
        QVERIFY(!kept.anySetAside());
        QFile damaged(folder.filePath("LogFile-damaged-20260302-120000.txt"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("a damaged line\r\n");
        damaged.close();
        QVERIFY(kept.readSetAside(folder.path(), plant));
        QVERIFY(!kept.readSetAside(folder.path(), plant));
        QVERIFY(!kept.waitingCaption());
        QCOMPARE(kept.damagedLinesCaption()->text,
                 "Damaged lines of LogFile.Dat set aside: see "
                 "LogFile-damaged-20260302-120000.txt");
        kept.forget();
        QVERIFY(kept.anySetAside());
    }
};

QTEST_GUILESS_MAIN(TestStationKept)
#include "test_station_kept.moc"
