// The keyboard on an X display without a window manager, as many shop-floor stations run: nobody
// but the program moves the keyboard from a window it closes to another. Keys are typed through
// the X server (xdotool) and go to the window that has the X focus, or nowhere. Run through
// tests/support/desktop_session.sh --no-window-manager --no-screen-reader (a screen reader's bridge
// hands every key to the accessibility bus and back, in an order of its own).

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <functional>
#include <utility>

#include "common/event_log.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "database_holder.h"
#include "station/window/frm_path.h"
#include "station_driver.h"

namespace {

// A bound for a fault, not a pace: every wait ends at the answer.
constexpr int kSettleMs = 60000;

// The window the X server gives the keys to.
WId focusedXWindow() {
    QProcess ask;
    ask.start(QStringLiteral("xdotool"), {"getwindowfocus"});
    ask.waitForFinished();
    return ask.readAllStandardOutput().trimmed().toULongLong();
}

bool hasTheKeyboard(QWidget* window) {
    return window->isVisible() && window->winId() == focusedXWindow();
}

// The pointer where no window of the program lies: a key the X server gives to no window in
// particular (its focus on the screen's root) then reaches none.
void pointerAwayFromThePrograms() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QPoint corner : {screen.bottomRight(), screen.bottomLeft(), screen.topRight()}) {
        bool covered = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            covered = covered || (w->isVisible() && w->frameGeometry().contains(corner));
        if (covered) continue;
        QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(corner.x()),
                                                      QString::number(corner.y())});
        return;
    }
    QFAIL("the program covers every corner of the screen");
}

// Keys typed `paceMs` apart, as a scanner types them; returns once the last was typed.
class Typist {
public:
    void type(const QStringList& keys, int paceMs) {
        started_ = true;
        typing_.start(QStringLiteral("xdotool"),
                      QStringList{"key", "--delay", QString::number(paceMs)} + keys);
    }
    bool started() const { return started_; }
    bool done() const { return typing_.state() == QProcess::NotRunning; }

private:
    QProcess typing_;
    bool started_ = false;
};

// Runs `then` as `window` hides.
class WhenHidden : public QObject {
public:
    WhenHidden(QWidget* window, std::function<void()> then) : then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && then_) std::exchange(then_, nullptr)();
        return false;
    }

private:
    std::function<void()> then_;
};

QStringList keysOf(const QStringList& codes) {
    QStringList keys;
    for (const QString& code : codes) {
        for (const QChar c : code) keys << QString(c);
        keys << QStringLiteral("Return");
    }
    return keys;
}

}  // namespace

class TestBareDisplayKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("runs on an X display: desktop_session.sh --no-window-manager "
                  "--no-screen-reader");
    }

    // File > Path's Continue pressed from the keyboard, a scanner's codes typed from the moment
    // its window goes, or right behind the Return, a few milliseconds apart, while the station
    // checks the plant another program holds: each code reaches the scan box, and the posting
    // they make is kept and then recorded.
    void codesTypedAfterContinueReachTheScanBox_data() {
        QTest::addColumn<bool>("behindTheReturn");  // else from the moment the window goes
        QTest::newRow("typed as the window goes") << false;
        QTest::newRow("typed right behind the Return") << true;
    }
    void codesTypedAfterContinueReachTheScanBox() {
        QFETCH(bool, behindTheReturn);
        StartedStation started;
        auto& [plant, running, station] = started;
        const QString stationFolder = plant.programFolder() + "/Station";
        QDir().mkpath(stationFolder);
        station.show();
        station.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(hasTheKeyboard(&station), kSettleMs);
        DatabaseHolder other(plant.databaseFile());
        station.mnuPath->trigger();
        frmPath* window = ui::findWindow<frmPath>();
        QVERIFY(window);
        window->Text2->setPlainText(stationFolder);
        window->cmdPath->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(hasTheKeyboard(window) && window->cmdPath->hasFocus(), kSettleMs);
        pointerAwayFromThePrograms();

        const QStringList codes = keysOf({"02", "03004", "00012345"});
        Typist scanner;
        const WhenHidden continued(window, [&] {
            if (!behindTheReturn) scanner.type(codes, 20);
        });
        if (behindTheReturn)
            scanner.type(QStringList{"Return"} + codes, 2);
        else
            QProcess::execute(QStringLiteral("xdotool"), {"key", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(scanner.started() && scanner.done(), kSettleMs);
        QTRY_COMPARE_WITH_TIMEOUT(programState().LocalDataPath, stationFolder, kSettleMs);
        const QString log = QDir(stationFolder).filePath(eventlog::kFileName);
        auto logged = [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(logged().contains("posting kept in Pending.Dat"),
                                  qPrintable("the codes were lost:\n" + logged()), kSettleMs);
        QVERIFY2(!logged().contains("Scan refused"), qPrintable(logged()));

        other.release();
        station.Timer1_Timer();
        QCOMPARE(plant.column("SELECT JOB || ' ' || EMPLID || ' ' || OPCODE FROM MODA"),
                 QStringList{"00012345 02 03004"});
    }
};

QTEST_MAIN(TestBareDisplayKeys)
#include "test_bare_display_keys.moc"
