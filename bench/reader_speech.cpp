// What a real screen reader speaks of the station's refusals and order entry's saves: run by
// bench/orca_speaks.sh, which starts Orca with its speech written to its debug log. This program
// runs the station on the plant it is given, types and clicks through the X server (xdotool) as
// a clerk does, and after each step waits for the words in the log.
//
//   reader_speech <program folder>     (JT_ORCA_LOG names Orca's debug log)
//
// Exit status 0 when Orca spoke every step's words, 1 when it missed one, 2 when it could not run.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <functional>

#include "app/composition.h"
#include "app/running_station.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "orders/oe_input.h"
#include "station/window/wexbury1.h"

namespace {

// Orca answers within a second or two on a quiet machine; this only bounds a fault.
constexpr int kHearingMs = 30000;

// The program's own loop runs for `ms`: a reader's calls are answered as they come. (QTest's waits
// sleep between their rounds, and a reader makes dozens of calls for each event it takes.)
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > ms) return false;
        runFor(50);
    }
    return true;
}

// Typed or clicked through the X server while the program's loop runs on.
void xdotool(const QStringList& arguments) {
    QProcess typing;
    typing.start(QStringLiteral("xdotool"), arguments);
    runUntil([&] { return typing.state() == QProcess::NotRunning; }, kHearingMs);
}

// The window the X server gives the keys to is `window`, for the window manager as for Qt.
bool hasTheKeys(QWidget* window) {
    QProcess ask;
    ask.start(QStringLiteral("xdotool"), {"getactivewindow"});
    ask.waitForFinished();
    return window->isActiveWindow() &&
           ask.readAllStandardOutput().trimmed().toULongLong() == window->winId();
}

class OrcaLog {
public:
    explicit OrcaLog(const QString& path) : file_(path) {}
    // What Orca says from here on counts.
    void forget() { from_ = QFileInfo(file_.fileName()).size(); }
    // Waits until Orca has spoken `words` since the last forget(); the line it spoke, or empty.
    QString waitFor(const QString& words) {
        QString heard;
        runUntil(
            [&] {
                for (const QString& line : spokenSince())
                    if (line.contains(words)) heard = line;
                return !heard.isEmpty();
            },
            kHearingMs);
        return heard;
    }

private:
    QStringList spokenSince() {
        QStringList out;
        if (!file_.open(QIODevice::ReadOnly)) return out;
        file_.seek(from_);
        for (const QByteArray& line : file_.readAll().split('\n'))
            if (line.contains("SPEECH OUTPUT:")) out << QString::fromUtf8(line).trimmed();
        file_.close();
        return out;
    }
    QFile file_;
    qint64 from_ = 0;
};

// Edit, by its access key, once the job is shown; returns once the boxes are open. (A key typed
// while a reader still answers the one before may be lost in Qt 6.4's bridge.)
void edit(OEInput* orders) {
    runUntil([&] { return orders->txtJobNo->text() == u"00012345"; }, kHearingMs);
    xdotool({"key", "alt+e"});
    runUntil([&] { return !orders->txtQty->isReadOnly(); }, kHearingMs);
}

struct Step {
    const char* what;
    std::function<void()> act;
    QString words;
};

bool heard(OrcaLog& orca, const Step& step) {
    orca.forget();
    step.act();
    const QString line = orca.waitFor(step.words);
    std::printf("%-45s %s\n", step.what,
                line.isEmpty() ? qPrintable("NOT HEARD: " + step.words) : qPrintable(line));
    std::fflush(stdout);
    return !line.isEmpty();
}

void click(QWidget* control) {
    const QPoint at = control->mapToGlobal(control->rect().center());
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

}  // namespace

int main(int argc, char** argv) {
    QApplication program(argc, argv);
    if (argc < 2 || qEnvironmentVariableIsEmpty("JT_ORCA_LOG")) {
        std::fprintf(stderr, "usage: JT_ORCA_LOG=<Orca's debug log> reader_speech <folder>\n");
        return 2;
    }
    MessageBox::setTestMode(true);  // the mode's warning box answered, as its own tests do
    app::RunningStation running(QString::fromLocal8Bit(argv[1]));
    Wexbury1& station = running.window();
    station.startUp();
    station.show();
    if (!runUntil([&] { return hasTheKeys(&station); }, kHearingMs)) {
        std::fprintf(stderr, "the station window never got the keyboard\n");
        return 2;
    }
    OrcaLog orca(qEnvironmentVariable("JT_ORCA_LOG"));
    OEInput* orders = nullptr;
    const QList<Step> steps{
        {"the station refuses a badge of no one",
         [] {
             xdotool({"type", "--delay", "50", "77\n"});
         },
         QStringLiteral("Sorry, Employee 77 Not Found.")},
        {"order entry: Edit, then Alt+S",
         [&] {
             station.mnuIndividual->trigger();
             orders = ui::showWindow<OEInput>(app::orderEntrySession());
             if (!runUntil([&] { return hasTheKeys(orders); }, kHearingMs))
                 std::fprintf(stderr, "order entry never got the keyboard\n");
             runFor(1000);             // the reader reads the window first
             click(orders->txtJobNo);  // a job chosen by its number, then Edit and Save
             xdotool({"type", "--delay", "50", "12345\n"});
             edit(orders);
             xdotool({"key", "alt+s"});
         },
         QStringLiteral("Saved")},
        {"order entry: Edit, then a click on Save",
         [&] {
             edit(orders);
             runFor(1000);  // the reader reads the box the focus went to
             click(orders->Toolbar1->findChild<QToolButton*>("Save"));
         },
         QStringLiteral("Saved")},
    };
    int missed = 0;
    for (const Step& step : steps) {
        if (heard(orca, step)) continue;
        ++missed;
        QWidget* focused = QApplication::focusWidget();
        QStringList shown;
        for (const MessageBox::Shown& box : MessageBox::shown()) shown << box.text;
        std::printf("    the keys are with %s; messages shown: %s\n",
                    focused ? qPrintable(focused->objectName()) : "no control",
                    qPrintable(shown.join(" / ")));
    }
    if (orders) orders->close();
    station.close();
    return missed == 0 ? 0 : 1;
}
