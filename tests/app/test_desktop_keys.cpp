// The keyboard and the screen reader where their faults live: the program on a real X display
// under a window manager, keys typed through the X server (xdotool), and what a screen reader is
// told read back from the accessibility bus. Run through tests/support/desktop_session.sh.

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/composition.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "customers/frm_csr.h"
#include "import/frm_qb_cust_import.h"
#include "orders/frm_job_data.h"
#include "reports/location/frm_csr_rpt.h"
#include "setup/master/frm_oper.h"
#include "setup/sheets/frm_op_sheet.h"
#include "station_driver.h"
#include "window_presses.h"

namespace {

// How long to wait for the window manager's or the bus's answer before calling it lost: a bound
// for a fault, not a pace; every wait ends at the answer.
constexpr int kSettleMs = 60000;

// Keys typed through the X server, as a keyboard types them: they go to the window that has the
// X focus, or nowhere. Returns at once; the keys follow `paceMs` apart. A first key "type:TEXT"
// types the text first, before returning.
int g_typing = 0;  // typists still at work
void typeLater(const QStringList& keys, int paceMs) {
    if (!keys.isEmpty() && keys.first().startsWith(u"type:")) {  // a text, then the keys
        QProcess::execute(
            QStringLiteral("xdotool"),
            {"type", "--delay", QString::number(qMax(paceMs, 12)), keys.first().mid(5)});
        if (keys.size() > 1) typeLater(keys.mid(1), paceMs);
        return;
    }
    auto* typing = new QProcess(qApp);
    ++g_typing;
    QObject::connect(typing, &QProcess::finished, typing, [typing] {
        --g_typing;
        typing->deleteLater();
    });
    typing->start(QStringLiteral("xdotool"),
                  QStringList{"key", "--delay", QString::number(paceMs)} + keys);
}

void type(const QStringList& keys) {
    QProcess::execute(QStringLiteral("xdotool"), QStringList{"key"} + keys);
}

// The window the X server gives the keys to, as the window manager set it.
WId activeXWindow() {
    QProcess ask;
    ask.start(QStringLiteral("xdotool"), {"getactivewindow"});
    ask.waitForFinished();
    return ask.readAllStandardOutput().trimmed().toULongLong();
}

bool programWindowActive() {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() && active->winId() == activeXWindow();
}

// Once a modal window (a box, a file dialog) is up and active, `then` runs.
void whenModalActive(std::function<void()> then) {
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, then] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activeWindow() != modal || !programWindowActive()) return;
        watch->deleteLater();
        then();
    });
    watch->start(20);
}

// The window a key typed now reaches, or none. A key typed while an earlier one is closing its
// window may go down with it: a live keyboard takes one of a few.
QWidget* windowTakingKeys() {
    struct Probe : QObject {
        QPointer<QWidget> reached;
        bool arrived = false;
        bool eventFilter(QObject* receiver, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(receiver);  // not the window system's window
            if (!arrived && widget && event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
                arrived = true;
                reached = widget->window();
            }
            return false;
        }
    } probe;
    qApp->installEventFilter(&probe);
    for (int attempt = 0; attempt < 3 && !probe.arrived; ++attempt) {
        type({"Shift_L"});  // a key no window acts on
        if (QTest::qWaitFor([&probe] { return probe.arrived; }, kSettleMs / 3)) break;
    }
    return probe.reached;
}

// The window the first press of `key` reached, while the witness stands.
struct KeyWitness : QObject {
    explicit KeyWitness(int key) : key_(key) { qApp->installEventFilter(this); }
    QPointer<QWidget> reached;
    QString reachedName;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!reached && widget && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == key_) {
            reached = widget->window();
            reachedName = reached->metaObject()->className();
        }
        return false;
    }

private:
    int key_;
};

// What the listening client heard: one line per event, "event, role, name, checked".
struct Heard {
    QString event, role, name;
    bool checked = false;
};

class Listener {
public:
    Listener() : file_(qEnvironmentVariable("JT_ATSPI_LOG")) {}
    bool listening() const { return QFile::exists(file_.fileName()); }
    void forget() { since_ = QFileInfo(file_.fileName()).size(); }
    QList<Heard> heard() {
        QList<Heard> out;
        if (!file_.open(QIODevice::ReadOnly)) return out;
        file_.seek(since_);
        for (const QByteArray& line : file_.readAll().split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() == 4)
                out.append({QString::fromUtf8(f[0]), QString::fromUtf8(f[1]),
                            QString::fromUtf8(f[2]), f[3] == "1"});
        }
        file_.close();
        return out;
    }
    QStringList focused() {
        QStringList names;
        for (const Heard& h : heard())
            if (h.event.startsWith(u"object:state-changed:focused"))
                names << h.name + (h.checked ? QStringLiteral("+") : QString());
        return names;
    }

private:
    QFile file_;
    qint64 since_ = 0;
};

}  // namespace

class TestDesktopKeys : public QObject {
    Q_OBJECT
    StartedStation* started_ = nullptr;
    Listener bus_;

    // `window`'s `button` clicked, and `keys` typed `paceMs` apart once its box is up and has
    // the X focus; returns when the box is gone and the typist done.
    void answerItsBox(QWidget* window, const QString& button, const QStringList& keys, int paceMs,
                      QPointer<QWidget>* box = nullptr) {
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow() && programWindowActive(), kSettleMs);
        whenModalActive([keys, paceMs, box] {
            if (box) *box = QApplication::activeModalWidget();
            typeLater(keys, paceMs);
        });
        auto* press = window->findChild<QPushButton*>(button);
        QVERIFY(press && press->isVisible() && press->isEnabled());
        bool answered = false;  // the click's box ran its loop and the click returned
        QTimer::singleShot(0, press, [press, &answered] {
            press->click();
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, kSettleMs);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY_WITH_TIMEOUT(g_typing == 0, kSettleMs);
    }

    // The next key typed reaches `expected`.
    void verifyKeysReach(QWidget* expected, const QString& at) {
        QTRY_VERIFY2_WITH_TIMEOUT(programWindowActive(), qPrintable("no window active" + at),
                                  kSettleMs);
        QWidget* reached = windowTakingKeys();
        QVERIFY2(reached, qPrintable("the keyboard is dead" + at));
        QVERIFY2(reached == expected,
                 qPrintable(QStringLiteral("the keys went to %1, not %2")
                                .arg(reached->objectName(), expected->objectName()) +
                            at));
    }

private Q_SLOTS:
    void initTestCase() {
        if (QGuiApplication::platformName() != u"xcb" || !bus_.listening())
            QSKIP("runs on an X display with the accessibility bus: desktop_session.sh");
        started_ = new StartedStation;
        started_->station.show();
        started_->station.mnuIndividual->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(programWindowActive(), kSettleMs);
    }
    void cleanupTestCase() { delete started_; }
    void init() { MessageBox::setTestMode(false); }
    void cleanup() {
        MessageBox::setTestMode(true);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &started_->station && w->isWindow() && w->isVisible()) w->close();
    }

    // A box or a file dialog closed from the keyboard, and the next key typed once the box's
    // loop has ended and the window system has given the focus back: the key reaches the window
    // the user was in (Esc closes it, and the station behind takes the keys), every time.
    void theKeyboardLivesOnAfterABox_data() {
        QTest::addColumn<std::function<QWidget*()>>("open");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("keys");  // the first answers the box
        QTest::addColumn<bool>("closes");
        QTest::newRow("box over a sheet, Enter, then Esc closes the sheet")
            << std::function<QWidget*()>([] { return ui::showWindow<frmOpSheet>(); }) << "Command1"
            << QStringList{"Return", "Escape"} << true;
        QTest::newRow("import's file dialog cancelled")
            << std::function<QWidget*()>([] { return ui::showWindow<frmQBCustImport>(); })
            << "Command1" << QStringList{"Escape"} << false;
    }
    void theKeyboardLivesOnAfterABox() {
        QFETCH(std::function<QWidget*()>, open);
        QFETCH(QString, button);
        QFETCH(QStringList, keys);
        QFETCH(bool, closes);
        QPointer<QWidget> window = open();
        answerItsBox(window, button, {keys.first()}, 0);
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow() && programWindowActive(), kSettleMs);
        if (keys.size() > 1) type(keys.mid(1));
        if (closes)
            QTRY_VERIFY2_WITH_TIMEOUT(!window || !window->isVisible(),
                                      "the window did not take the Esc", kSettleMs);
        verifyKeysReach(closes ? static_cast<QWidget*>(&started_->station) : window.data(), "");
        delete window;
    }

    // A file chosen in the import's dialog by typing its whole path and Enter: the import window
    // is the active window again, for Qt as for the window manager, with START focused, and the
    // next key reaches it. The dialog's path completion comes up or not as the folder is read,
    // so the choice is made a few times over.
    void theImportWindowIsActiveAfterATypedPath() {
        const QString path = started_->plant.file(QStringLiteral("Cust.iif"));
        started_->plant.write(QStringLiteral("Cust.iif"), "!CUST\tNAME\r\n");
        QPointer<frmQBCustImport> window = ui::showWindow<frmQBCustImport>();
        for (int attempt = 1; attempt <= 4; ++attempt) {
            const QString at = QStringLiteral(" (choice %1)").arg(attempt);
            answerItsBox(window, QStringLiteral("Command1"), {"type:" + path, "Return"}, 0);
            QCOMPARE(window->txtCustIIF->text(), path);
            QTRY_VERIFY2_WITH_TIMEOUT(window->isActiveWindow() && programWindowActive(),
                                      qPrintable("the import window is not active" + at),
                                      kSettleMs);
            QVERIFY2(window->cmdStart->hasFocus(), qPrintable("START has no focus" + at));
            verifyKeysReach(window, at);
        }
        delete window;
    }

    // A fast typist: the box's Enter and the Esc after it typed at once, before the window
    // system has taken the box away. The Esc is taken by the box or by the sheet behind it,
    // never lost, and the keyboard lives on with the window that is left. Keys typed faster
    // than the window system moves the focus may be lost (README): not part of the test command.
    void aKeyTypedAsTheBoxClosesIsTakenByAWindow() {
        if (!qEnvironmentVariableIsSet("JT_FAST_TYPIST"))
            QSKIP("keys typed faster than the window system: JT_FAST_TYPIST=1 (README)");
        for (const int pace : {0, 10, 30, 60, 100}) {
            const QString at = QStringLiteral(", pace %1 ms").arg(pace);
            QPointer<QWidget> sheet = ui::showWindow<frmOpSheet>();
            QPointer<QWidget> box;
            KeyWitness escape(Qt::Key_Escape);
            answerItsBox(sheet, "Command1", {"Return", "Escape"}, pace, &box);
            QTRY_VERIFY2_WITH_TIMEOUT(escape.reached, qPrintable("the Esc was lost" + at),
                                      kSettleMs);
            const bool boxTookIt = escape.reached != sheet.data();
            QVERIFY2(!boxTookIt || escape.reached == box.data(),
                     qPrintable("the Esc went to " + escape.reachedName + at));
            if (!boxTookIt)
                QTRY_VERIFY2_WITH_TIMEOUT(!sheet || !sheet->isVisible(),
                                          qPrintable("the sheet did not take the Esc" + at),
                                          kSettleMs);
            verifyKeysReach(boxTookIt ? sheet.data() : &started_->station, at);
            delete sheet;
        }
    }

    // A burst scanner's codes through the X server, one of them refused with a message: the
    // message leaves the keyboard with the station, and the codes typed as it comes up are scans,
    // at every pace.
    void aBurstOfScansOutlastsARefusalsMessage() {
        Wexbury1& station = started_->station;
        TestPlant& plant = started_->plant;
        QStringList keys;
        for (const QString code : {"02", "77001", "03004", "00012345"}) {
            for (const QChar c : code) keys << QString(c);
            keys << "Return";
        }
        for (const int pace : {1, 5, 10, 20, 50}) {
            station.activateWindow();
            station.txtEmpC->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(station.isActiveWindow() && programWindowActive(), kSettleMs);
            const int postings = plant.rowCount("MODA");
            typeLater(keys, pace);
            QTRY_VERIFY_WITH_TIMEOUT(g_typing == 0, kSettleMs);
            QTRY_COMPARE_WITH_TIMEOUT(plant.rowCount("MODA"), postings + 1, kSettleMs);
            QCOMPARE(plant.column("SELECT OPCODE FROM MODA ORDER BY rowid DESC LIMIT 1"),
                     QStringList{"03004"});
            QVERIFY2(
                station.isActiveWindow() && programWindowActive(),
                qPrintable(QStringLiteral("the station lost the keyboard, pace %1 ms").arg(pace)));
        }
        // The message up and seen by the window manager, and the next codes typed at leisure:
        // the keyboard stayed with the station, and its first key closes the message.
        typeLater({"0", "2", "Return", "7", "7", "0", "0", "1", "Return"}, 20);
        QPointer<QMessageBox> message;
        QTRY_VERIFY_WITH_TIMEOUT(
            (message = station.findChild<QMessageBox*>()) && message->isVisible(), kSettleMs);
        QVERIFY(QTest::qWaitForWindowExposed(message, kSettleMs));
        QTRY_VERIFY_WITH_TIMEOUT(g_typing == 0, kSettleMs);
        const int postings = plant.rowCount("MODA");
        typeLater(
            {"0", "3", "0", "0", "4", "Return", "0", "0", "0", "1", "2", "3", "4", "5", "Return"},
            20);
        QTRY_VERIFY_WITH_TIMEOUT(g_typing == 0, kSettleMs);
        QTRY_COMPARE_WITH_TIMEOUT(plant.rowCount("MODA"), postings + 1, kSettleMs);
        QVERIFY(!message || !message->isVisible());
        QVERIFY(station.isActiveWindow() && programWindowActive());
    }

    // Tab into a group of options: the screen reader hears the option chosen, and only it.
    void tabIntoAnOptionGroupAnnouncesTheChoice() {
        QPointer<frmCSRrpt> window = ui::showWindow<frmCSRrpt>();
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow() && programWindowActive(), kSettleMs);
        window->cboCSR->setFocus();
        QTRY_VERIFY(window->cboCSR->hasFocus());
        const struct {
            QString key;
            QRadioButton* chosen;
        } steps[] = {{"Tab", window->Option4}, {"shift+Tab", window->Option3}};
        for (const auto& step : steps) {
            window->cboCSR->setFocus();
            QTRY_VERIFY(window->cboCSR->hasFocus());
            bus_.forget();
            type({step.key});
            QTRY_VERIFY_WITH_TIMEOUT(step.chosen->hasFocus(), kSettleMs);
            const QString chosen = step.chosen->text() + u'+';
            QTRY_VERIFY_WITH_TIMEOUT(bus_.focused().contains(chosen), kSettleMs);
            QStringList options;  // every option the reader was told of, chosen or not
            for (const QString& name : bus_.focused())
                for (QRadioButton* o : window->findChildren<QRadioButton*>())
                    if (name.startsWith(o->text())) options << name;
            QCOMPARE(options, QStringList{chosen});
        }
    }

    // Each office window is announced as a window or a dialog as it comes up, under its title.
    void officeWindowsAreAnnouncedAsWindows_data() {
        QTest::addColumn<std::function<QWidget*()>>("open");
        QTest::newRow("frmCSRrpt")
            << std::function<QWidget*()>([] { return ui::showWindow<frmCSRrpt>(); });
        QTest::newRow("frmOper") << std::function<QWidget*()>(
            [] { return ui::showWindow<frmOper>(); });
        QTest::newRow("frmJobData")
            << std::function<QWidget*()>([] { return ui::showWindow<frmJobData>(); });
        QTest::newRow("frmQBCustImport")
            << std::function<QWidget*()>([] { return ui::showWindow<frmQBCustImport>(); });
    }
    void officeWindowsAreAnnouncedAsWindows() {
        QFETCH(std::function<QWidget*()>, open);
        bus_.forget();
        QPointer<QWidget> window = open();
        const QString title = window->windowTitle();
        auto announced = [this, &title] {
            for (const Heard& h : bus_.heard())
                if (h.event.startsWith(u"window:activate") && h.name == title) return h.role;
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!announced().isEmpty(), kSettleMs);
        QVERIFY2(announced() == u"frame" || announced() == u"dialog", qPrintable(announced()));
    }

    // An access key struck twice through the X server acts once; struck twice again past the
    // double-click interval, it acts twice. The interval is measured between the X server's
    // stamps of the keys: the program's clock stands still here.
    void anAccessKeyStruckTwiceActsOnce() {
        MessageBox::setTestMode(true);
        MessageBox::whenShown([](const MessageBox::Shown& box) {
            if (box.buttons.testFlag(QMessageBox::Yes)) MessageBox::setNextAnswer(QMessageBox::Yes);
        });
        QPointer<QWidget> window = ui::showWindow<frmCSR>();
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow() && programWindowActive(), kSettleMs);
        QPointer<QAbstractButton> pressed = buttonNamed(window, QStringLiteral("cmdDelete"));
        QVERIFY(pressed && pressed->isVisible() && pressed->isEnabled());
        const auto count = [this] {
            return started_->plant.column("SELECT count(*) FROM SALESMEN").value(0).toInt();
        };
        const int before = count();

        type({"alt+d", "alt+d"});
        QVERIFY(windowTakingKeys());  // both keys handled
        QTRY_VERIFY_WITH_TIMEOUT(!pressed->isDown(), kSettleMs);
        QCOMPARE(count(), before - 1);

        const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
        typeLater({"alt+d", "alt+d"}, apart);
        QTRY_VERIFY_WITH_TIMEOUT(g_typing == 0, kSettleMs);
        QVERIFY(windowTakingKeys());
        QTRY_VERIFY_WITH_TIMEOUT(!pressed->isDown(), kSettleMs);
        QCOMPARE(count(), before - 3);
        MessageBox::whenShown({});
        delete window;
    }
};

QTEST_MAIN(TestDesktopKeys)
#include "test_desktop_keys.moc"
