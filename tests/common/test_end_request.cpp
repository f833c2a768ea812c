// A request to end the program from outside (a log-out's SIGTERM) is taken from the program's
// own event loop: arriving while a question's box waits in a nested loop, the box is asked to
// end first and the program ends after it, never from under the step that opened the box.

#include <signal.h>

#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "common/end_request.h"

class TestEndRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRequestDuringANestedLoopEndsAfterIt() {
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
        QTimer::singleShot(0, &program, [&] {
            QTimer::singleShot(0, &box, [] { ::raise(SIGTERM); });
            QTimer::singleShot(30000, &box, &QEventLoop::quit);  // a bound against a fault only
            box.exec();  // a question's box, waiting for its answer
            happened << QStringLiteral("the box's step went on");
        });
        QTimer::singleShot(30000, &program, &QEventLoop::quit);  // a bound against a fault only
        program.exec();
        QCOMPARE(happened,
                 QStringList({"box asked to end", "the box's step went on", "ended at level 1"}));
    }

    void aRequestFromTheProgramsLoopEndsAtOnce() {
        QEventLoop program;
        int ended = 0, interrupted = 0;
        endrequest::onEndRequest(
            [&] {
                ++ended;
                program.quit();
            },
            [&] { ++interrupted; });
        QTimer::singleShot(0, &program, [] { ::raise(SIGTERM); });
        QTimer::singleShot(30000, &program, &QEventLoop::quit);
        program.exec();
        QCOMPARE(ended, 1);
        QCOMPARE(interrupted, 0);
    }
};

QTEST_GUILESS_MAIN(TestEndRequest)
#include "test_end_request.moc"
