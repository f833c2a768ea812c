// A request to end the program from outside (a log-out's SIGTERM) is taken from the program's
// own event loop: arriving while a question's box waits in a loop of its own, also one the
// start-up opened before the program's loop began, the box is asked to end first and the program
// ends after it, never from under the step that opened the box.

#include <signal.h>

#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "common/end_request.h"

namespace {

// A question's box: a loop of its own, ended by `interrupt` (or, against a fault, after 30 s).
void waitInABox(QEventLoop& box, QStringList& happened) {
    QTimer::singleShot(30000, &box, &QEventLoop::quit);
    box.exec();
    happened << QStringLiteral("the box's step went on");
}

}  // namespace

class TestEndRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first request of the run comes in the first row.
    void aRequestEndsOnlyFromTheProgramsLoop_data() {
        QTest::addColumn<bool>("duringStartUp");
        QTest::newRow("a box in the program's loop") << false;
        QTest::newRow("a box the start-up opened") << true;
    }
    void aRequestEndsOnlyFromTheProgramsLoop() {
        QFETCH(bool, duringStartUp);
        QEventLoop program, box;
        QStringList happened;
        endrequest::onEndRequest(
            [&] {
                happened << QStringLiteral("ended at level %1")
                                .arg(QThread::currentThread()->loopLevel());
                program.quit();
            },
            [&] {
                happened << QStringLiteral("box asked to end");
                box.quit();
            });
        const auto askAndSignal = [&] {
            QTimer::singleShot(0, &box, [] { ::raise(SIGTERM); });
            waitInABox(box, happened);
        };
        if (duringStartUp)
            askAndSignal();
        else
            QTimer::singleShot(0, &program, askAndSignal);
        QTimer::singleShot(30000, &program, &QEventLoop::quit);  // a bound against a fault only
        endrequest::runProgramLoop([&] { return program.exec(); });
        QCOMPARE(happened,
                 QStringList({"box asked to end", "the box's step went on", "ended at level 1"}));
    }

    // A request holds for the rest of the run (the cases above come in the order one run could
    // meet them): here the loop's start and the signal may each end it.
    void aRequestFromTheProgramsLoopEndsWithoutInterrupting() {
        QEventLoop program;
        QList<int> endedAt;
        int interrupted = 0;
        endrequest::onEndRequest(
            [&] {
                endedAt << QThread::currentThread()->loopLevel();
                program.quit();
            },
            [&] { ++interrupted; });
        QTimer::singleShot(0, &program, [] { ::raise(SIGTERM); });
        QTimer::singleShot(30000, &program, &QEventLoop::quit);
        endrequest::runProgramLoop([&] { return program.exec(); });
        QVERIFY(!endedAt.isEmpty());
        QCOMPARE(endedAt, QList<int>(endedAt.size(), 1));
        QCOMPARE(interrupted, 0);
    }
};

QTEST_GUILESS_MAIN(TestEndRequest)
#include "test_end_request.moc"
