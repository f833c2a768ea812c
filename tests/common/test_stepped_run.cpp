// A run's messages wait for the step that asked for them to return, and the run waits for them:
// no step runs while a box is open, and no box opens inside a step. A box that closes or deletes
// the window ends the run there.

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "common/message_box.h"
#include "common/print_run.h"
#include "common/stepped_run.h"

namespace {

// A window running steps that each have a note or not, as the import's batches do.
class RunningWindow : public QWidget {
    QList<QStringList> notes_;  // the notes of each step to come

public:
    explicit RunningWindow(QList<QStringList> notesByStep)
        : notes_(std::move(notesByStep)),
          run(
              this, QStringLiteral("tmrRun"), 0, [this] { return step(); },
              [this](SteppedRun::Ending ending) {
                  events << (ending == SteppedRun::Ending::Done ? "done" : "cancelled");
              }) {}

    QStringList events;
    bool modalDuringAStep = false;
    SteppedRun run;

protected:
    void closeEvent(QCloseEvent* event) override {
        run.cancel();
        event->accept();
    }

private:
    bool step() {
        modalDuringAStep |= QApplication::activeModalWidget() != nullptr;
        const QStringList notes = notes_.takeFirst();
        events << QStringLiteral("step");
        for (const QString& note : notes)
            run.afterStep([this, note] {
                events << note;
                MessageBox::show(this, note);  // may close or delete this window
            });
        events << QStringLiteral("step returned");
        return !notes_.isEmpty();
    }
};

// Real modal boxes, each answered OK as it opens.
class RealBoxesAnswered {
    QTimer answer_;

public:
    RealBoxesAnswered() {
        answer_.setInterval(0);
        QObject::connect(&answer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        answer_.start();
    }
};

}  // namespace

class TestSteppedRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MessageBox::setTestMode(true); }

    void boxesOpenBetweenStepsAndHoldTheNextStep() {
        MessageBox::setTestMode(false);
        RealBoxesAnswered answer;
        RunningWindow window({{"first", "second"}, {}, {"third"}});
        window.show();
        window.run.start();
        QTRY_VERIFY(!window.run.running());
        QVERIFY(!window.modalDuringAStep);
        QCOMPARE(window.events,
                 (QStringList{"step", "step returned", "first", "second", "step", "step returned",
                              "step", "step returned", "third", "done"}));
    }

    // A box during which the window goes: the boxes after it are not shown, the run ends once.
    void aBoxThatEndsTheWindowEndsTheRun_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("window closed") << false;
        QTest::newRow("window deleted") << true;
    }
    void aBoxThatEndsTheWindowEndsTheRun() {
        QFETCH(bool, deleted);
        QPointer<RunningWindow> window = new RunningWindow({{"first", "second"}, {"never"}});
        window->show();
        QStringList shown;
        MessageBox::whenShown([&](const MessageBox::Shown& box) {
            shown << box.text;
            if (deleted)
                delete window.data();
            else
                window->close();
        });
        window->run.start();
        MessageBox::whenShown({});
        QCOMPARE(shown, QStringList{"first"});
        if (deleted) {
            QVERIFY(!window);
            return;
        }
        QCOMPARE(window->events, (QStringList{"step", "step returned", "first", "cancelled"}));
        QVERIFY(!window->findChild<QTimer*>("tmrRun")->isActive());
        window->run.tick();  // a tick already queued does nothing
        QCOMPARE(window->events.size(), 4);
        delete window.data();
    }

    // A report whose first reading step warns: the next step waits for the box to be answered,
    // and a box asked for after the run's end opens once, after it.
    void aPrintRunHoldsItsStepsWhileItsBoxIsUp() {
        MessageBox::setTestMode(false);
        RealBoxesAnswered answer;
        QWidget window;
        window.show();
        PrintRun run(&window);
        QStringList events;
        bool modalDuringAStep = false;
        auto step = [&](const QString& name, PrintRun::Read read, bool warns) {
            return [&, name, read, warns] {
                modalDuringAStep |= QApplication::activeModalWidget() != nullptr;
                events << name;
                if (warns)
                    run.afterStep([&, name] {
                        events << name + " warned";
                        MessageBox::show(&window, name);
                    });
                if (read == PrintRun::Read::Nothing)
                    run.afterRun([&] { events << QStringLiteral("after the run"); });
                return read;
            };
        };
        PrintRun::Report report;
        report.reading = {step("first", PrintRun::Read::Next, true),
                          step("second", PrintRun::Read::Next, true),
                          step("third", PrintRun::Read::Nothing, false)};
        run.start(std::move(report));
        QTRY_VERIFY(events.contains("after the run"));
        QVERIFY(!modalDuringAStep);
        QCOMPARE(events, (QStringList{"first", "first warned", "second", "second warned", "third",
                                      "after the run"}));
        QVERIFY(!run.running());
    }
};

QTEST_MAIN(TestSteppedRun)
#include "test_stepped_run.moc"
