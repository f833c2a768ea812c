#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/composition.h"
#include "app/running_station.h"
#include "busy_signs.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "database_holder.h"
#include "gate_driver.h"
#include "setup/gate/frm_code.h"
#include "setup/gate/frm_passwords.h"
#include "setup/gate/password_store.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

int px(int twips) {
    return text::twipsToPixels(twips);
}

void startIndividual(Wexbury1& station) {
    station.startUp();
    station.mnuIndividual->trigger();
    MessageBox::clearShown();
}

// Closed windows go away once the event loop turns; the next opening must find a fresh one.
void letClosedWindowsGo() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmCode* openGate(Wexbury1& station) {
    letClosedWindowsGo();
    station.mnuFileM->trigger();
    return ui::findWindow<frmCode>();
}

bool isFullLayout(const frmCode* gate) {
    return gate->height() == px(5865) && gate->fraMaint->y() == px(960) &&
           gate->cmdCancel->y() == px(4920);
}

bool isShortLayout(const frmCode* gate) {
    return gate->height() == px(4900) && gate->fraMaint->y() == px(120) &&
           gate->cmdCancel->y() == px(3890);
}

bool centredOverStation(const QWidget* window, const Wexbury1& station) {
    const QPoint offset = window->frameGeometry().center() - station.frameGeometry().center();
    return offset.manhattanLength() <= 4;
}

void setCode(const TestPlant& plant, const QString& code) {
    QVERIFY(!passwords::setCode(plant.databaseFile(), 1, code, {}).isError());
}

// The demo plant with its station in Individual mode, so File Maintenance can be chosen.
struct Plant {
    explicit Plant(const QString& code = QStringLiteral("73950")) {
        if (!code.isEmpty()) setCode(plant, code);
        startIndividual(station);
    }
    TestPlant plant{true};
    app::RunningStation running{plant.programFolder()};
    Wexbury1& station = running.window();
};

const QString kRefusal = QStringLiteral("Sorry, Employee 77 Not Found.");

// A refusal scrolling through the station's title: a badge nobody holds.
void refuseABadge(Wexbury1& station) {
    scan(station, "77");
    QVERIFY(station.service().warningScrolls());
}

// The closed gate stopped the warning's scroll and nothing else: the title keeps the warning.
void checkScrollStoppedOnly(const Wexbury1& station) {
    QVERIFY(!station.service().warningScrolls());
    QCOMPARE(station.Label9->text(), kRefusal);
}

// Opens the gate, types `typed` and chooses "Employees"; returns the closed gate.
frmCode* typeAndChooseEmployees(Wexbury1& station, const QString& typed) {
    frmCode* gate = openGate(station);
    QTest::keyClicks(gate->txtCode, typed);
    gate->optEmpl->click();
    answerCodeCheck();
    return gate;
}

}  // namespace

class TestGate : public QObject {
    Q_OBJECT
    int employeesOpened_ = 0;

private Q_SLOTS:
    void initTestCase() { passwords::setRoundsForNewCodes(1000); }

    void init() {
        app::gateSession().gLastCode.clear();
        employeesOpened_ = 0;
        frmCode::setAreaOpener(frmCode::Employees, [this](const QWidget*) { ++employeesOpened_; });
    }
    void cleanup() { frmCode::setAreaOpener(frmCode::Employees, {}); }

    void rightCodeOpensTheAreaAndLaterOpeningsNeedNoTyping() {
        Plant p{QString()};  // the demo row as shipped
        Wexbury1& station = p.station;
        frmCode* gate = openGate(station);
        QVERIFY(gate && gate->isVisible());
        QVERIFY(!station.Timer1->isEnabled());
        QVERIFY(!station.Timer2->isEnabled());
        QVERIFY(isFullLayout(gate));
        QCOMPARE(gate->txtCode->echoMode(), QLineEdit::Password);
        QCOMPARE(gate->txtCode->text(), QString());

        QTest::keyClicks(gate->txtCode, "73950");
        gate->optEmpl->click();
        answerCodeCheck();
        QCOMPARE(employeesOpened_, 1);
        QVERIFY(!gate->isVisible());
        QCOMPARE(messages(), QStringList());
        // What the run remembers is the stored form that was unlocked, never the code.
        QVERIFY(!app::gateSession().gSavePass.isEmpty());
        QCOMPARE(app::gateSession().gSavePass, app::gateSession().gPass);
        for (const QString& kept :
             {app::gateSession().gPass, app::gateSession().gSavePass, app::gateSession().gLastCode})
            QVERIFY(!kept.contains("73950"));

        gate = openGate(station);
        QVERIFY(isShortLayout(gate));
        QVERIFY(!gate->txtCode->text().isEmpty());
        QVERIFY(gate->txtCode->text() != "73950");
        gate->optEmpl->click();
        answerCodeCheck();
        QCOMPARE(employeesOpened_, 2);
        QCOMPARE(messages(), QStringList());
    }

    void onceUnlockedAnyTextOpensButTheLayoutFollowsTheBox() {
        Plant p;
        typeAndChooseEmployees(p.station, "73950");
        frmCode* gate = openGate(p.station);
        gate->txtCode->clear();
        QTest::keyClicks(gate->txtCode, "nonsense");
        gate->optEmpl->click();
        answerCodeCheck();
        QCOMPARE(employeesOpened_, 2);
        QCOMPARE(messages(), QStringList());

        gate = openGate(p.station);
        QVERIFY(isFullLayout(gate));
        QVERIFY(!gate->txtCode->text().isEmpty());
    }

    void wrongCodeIsRefused_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        // clang-format off
        QTest::newRow("other digits")   << "73950" << "73951";
        QTest::newRow("trailing blank") << "73950" << "73950 ";
        QTest::newRow("leading blank")  << "73950" << " 73950";
        QTest::newRow("empty")          << "73950" << "";
        QTest::newRow("lower case")     << "ab12"  << "ab12";
        // clang-format on
    }
    void wrongCodeIsRefused() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        Plant p(stored);
        refuseABadge(p.station);
        frmCode* gate = typeAndChooseEmployees(p.station, typed);
        QCOMPARE(employeesOpened_, 0);
        QCOMPARE(messages(), QStringList{"Incorrect Password!"});
        QCOMPARE(MessageBox::shown()[0].title, QString::fromLatin1(kProgramTitle));
        QVERIFY(!gate->isVisible());
        checkScrollStoppedOnly(p.station);
        // The refused gate gives the station back: its clock runs again.
        QVERIFY(p.station.Timer1->isEnabled());
        QVERIFY(!p.station.Timer2->isEnabled());  // Individual mode refreshes nothing
        QVERIFY(app::gateSession().gSavePass.isEmpty());
        QVERIFY(!QApplication::overrideCursor());

        gate = openGate(p.station);
        QVERIFY(isFullLayout(gate));
        QCOMPARE(gate->txtCode->text(), QString());
        gate->close();
        typeAndChooseEmployees(p.station, stored.toUpper());
        QCOMPARE(employeesOpened_, 1);
    }

    void aDatabaseWithoutTheCodeTableOpensWithTheDefaultCode() {
        TestPlant plant;
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        frmCode* gate = openGate(station);
        QCOMPARE(messages(), QStringList());
        QVERIFY(gate && gate->isVisible());
        answerCodeCheck();
        QCOMPARE(plant.column("SELECT ID FROM PWD ORDER BY ID"), QStringList({"1", "2"}));
        // The default code's stored form derived once for both rows (the slow part of opening).
        QCOMPARE(plant.column("SELECT DISTINCT PASSWORD FROM PWD").size(), 1);
        QTest::keyClicks(gate->txtCode, "73950");
        gate->optEmpl->click();
        answerCodeCheck();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(employeesOpened_, 1);
        QVERIFY(!plant.read("DOVovu.dud").contains("73950"));
    }

    // Seeding the code table takes seconds on a real plant: a code typed meanwhile belongs to
    // the gate being opened, never to the station's scan box.
    void keysTypedWhileTheGateOpensGoIntoIt() {
        TestPlant plant;
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        typeWhileBusy(station.txtEmpC, "73950");
        frmCode* gate = openGate(station);
        QCoreApplication::processEvents();
        QCOMPARE(station.txtEmpC->text(), QString());
        QCOMPARE(gate->txtCode->text(), QStringLiteral("73950"));
        gate->optEmpl->click();
        answerCodeCheck();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(employeesOpened_, 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The first opening on a plant works out the default code's digest off the window's thread
    // and with no lock held: the gate is live meanwhile, the wait cursor shown, a posting from
    // another station gets in, and an area chosen meanwhile opens once the code is stored.
    void theFirstOpeningStoresTheCodeOffTheWindowsThread() {
        TestPlant plant;
        plant.exec("CREATE TABLE Probe (x)");
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        const int timeout = Database::busyTimeoutMs();
        Database::setBusyTimeoutMs(100);
        // Put back even when a check below fails: the hook names this test's own variables.
        const auto putBack = qScopeGuard([timeout] {
            passwords::setBeforeDerivation({});
            Database::setBusyTimeoutMs(timeout);
        });
        QAtomicInt derivations = 0, onWindowsThread = 0, writesRefused = 0;
        passwords::setBeforeDerivation([&] {
            ++derivations;
            if (QThread::currentThread() == qApp->thread()) ++onWindowsThread;
            Database other = Database::open(plant.databaseFile());
            if (!other.execute("INSERT INTO Probe VALUES (1)")) ++writesRefused;
        });
        frmCode* gate = openGate(station);
        QVERIFY(gate && gate->isVisible());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(openGate(station), gate);  // chosen again meanwhile: one seeding
        QTest::keyClicks(gate->txtCode, "73950");
        QVERIFY(gate->optEmpl->isVisible() && gate->optEmpl->isEnabled());
        gate->optEmpl->click();
        QCOMPARE(employeesOpened_, 0);
        answerCodeCheck();
        passwords::setBeforeDerivation({});
        Database::setBusyTimeoutMs(timeout);
        QCOMPARE(employeesOpened_, 1);
        QCOMPARE(messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(int(derivations), 1);
        QCOMPARE(int(onWindowsThread), 0);
        QCOMPARE(int(writesRefused), 0);
        QCOMPARE(plant.rowCount("Probe"), 1);
    }

    void aDatabaseWithoutTheCodeTableTakesTheLegacyList() {
        TestPlant plant;
        plant.write(passwords::kLegacyListFile, "\"ab c\",Second\r\n");
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        typeAndChooseEmployees(station, "73950");
        QCOMPARE(messages(), QStringList{"Incorrect Password!"});
        typeAndChooseEmployees(station, "AB C");
        QCOMPARE(employeesOpened_, 1);
        QCOMPARE(plant.rowCount("PWD"), 2);
    }

    // A plant without codes whose security.ini gives an empty DefaultCode can get no first code:
    // the station says so and where, and once the file holds a code the gate opens with it.
    void anEmptyDefaultCodeIsNamedWithWhereToSetOne() {
        TestPlant plant;
        const auto setDefaultCode = [&plant](const char* code) {
            QSettings ini(plant.file("security.ini"), QSettings::IniFormat);
            ini.setValue("Security/DefaultCode", code);
        };
        setDefaultCode("");
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        typeAndChooseEmployees(station, "73950");
        const QStringList said = messages();
        QVERIFY(!said.isEmpty());
        QVERIFY2(said[0].contains("DefaultCode") &&
                     said[0].contains(QDir::toNativeSeparators(plant.file("security.ini"))),
                 qPrintable(said[0]));
        QCOMPARE(employeesOpened_, 0);
        MessageBox::clearShown();
        setDefaultCode("SEED7");
        typeAndChooseEmployees(station, "SEED7");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(employeesOpened_, 1);
    }

    void missingRowOneIsReportedAndTheEarlierReadStillCounts() {
        Plant p;
        openGate(p.station)->cmdCancel->click();
        const QString readBefore = app::gateSession().gPass;
        QVERIFY(!readBefore.isEmpty());
        p.plant.exec("INSERT INTO PWD (ID, PASSWORD) SELECT 2, PASSWORD FROM PWD WHERE ID = 1");
        p.plant.exec("DELETE FROM PWD WHERE ID = 1");

        typeAndChooseEmployees(p.station, "73950");
        QCOMPARE(messages(),
                 QStringList{"Error while reading password file:  3021-No current record."});
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Halvenor Vantix"));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Warning);
        QCOMPARE(app::gateSession().gPass, readBefore);
        QCOMPARE(employeesOpened_, 1);
    }

    void cancelGivesTheStationBack() {
        Plant p;
        refuseABadge(p.station);
        frmCode* gate = openGate(p.station);
        QVERIFY(!p.station.Timer1->isEnabled());
        gate->cmdCancel->click();
        QVERIFY(!gate->isVisible());
        checkScrollStoppedOnly(p.station);
        QVERIFY(p.station.Timer1->isEnabled());
        QVERIFY(!p.station.Timer2->isEnabled());
        QCOMPARE(messages(), QStringList());

        // In Global Dedicated mode the pickers refresh again as well.
        p.station.mnuGlobal->trigger();
        letClosedWindowsGo();
        gate = ui::showWindow<frmCode>(app::gateSession());
        QVERIFY(!p.station.Timer1->isEnabled() && !p.station.Timer2->isEnabled());
        gate->close();
        QVERIFY(p.station.Timer1->isEnabled());
        QVERIFY(p.station.Timer2->isEnabled());
    }

    void anOpenedAreaKeepsTheStationPausedForItsWindow() {
        Plant p;
        typeAndChooseEmployees(p.station, "73950");
        QCOMPARE(employeesOpened_, 1);
        QVERIFY(!p.station.Timer1->isEnabled());
        QVERIFY(!p.station.Timer2->isEnabled());
    }

    void theGateOpensCentredOverTheStation() {
        Plant p;
        p.station.show();
        p.station.move(40, 30);
        QCoreApplication::processEvents();
        frmCode* gate = openGate(p.station);
        QVERIFY(gate);
        QVERIFY(centredOverStation(gate, p.station));
    }

    void aChangedCodeMustBeTypedOnce() {
        Plant p;
        typeAndChooseEmployees(p.station, "73950");
        setCode(p.plant, "NEW5");

        frmCode* gate = openGate(p.station);
        QVERIFY(isFullLayout(gate));
        QCOMPARE(gate->txtCode->text(), QString());
        gate->close();
        typeAndChooseEmployees(p.station, "73950");
        QCOMPARE(messages(), QStringList{"Incorrect Password!"});
        typeAndChooseEmployees(p.station, "NEW5");
        QCOMPARE(employeesOpened_, 2);
    }

    void onlyAreasWithAWindowCanBeChosen() {
        Plant p;
        frmCode::setAreaOpener(frmCode::Employees, {});
        frmCode* gate = openGate(p.station);
        QCOMPARE(gate->areaButtons.size(), std::size_t(frmCode::kAreaCount));
        QVERIFY(!gate->optEmpl->isEnabled());
        QVERIFY(gate->optPass->isEnabled());
        QCOMPARE(gate->optPass->text(), QStringLiteral("&Modify Password"));
    }

    // The code's digest is worked out off the window's thread: the wait cursor shows at once,
    // the program's loop runs meanwhile, and the area opens with the answer.
    void theGateStaysLiveWhileTheCodeIsChecked() {
        passwords::setRoundsForNewCodes(passwords::kDefaultRounds);  // the program's own digest
        Plant p;
        passwords::setRoundsForNewCodes(1000);
        frmCode* gate = openGate(p.station);
        QTest::keyClicks(gate->txtCode, "73950");
        gate->optEmpl->click();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        bool loopRan = false;
        QTimer::singleShot(0, gate, [&loopRan] { loopRan = true; });
        QCoreApplication::processEvents();
        QVERIFY(loopRan);
        QCOMPARE(employeesOpened_, 0);
        QVERIFY(gate->isVisible());
        answerCodeCheck();
        QCOMPARE(employeesOpened_, 1);
        QVERIFY(!gate->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(messages(), QStringList());
    }

    // Cancel while the code is checked: the answer opens nothing and says nothing, whether the
    // closed gate is still there or already gone.
    void aGateClosedDuringTheCheckOpensNothing_data() {
        QTest::addColumn<bool>("gone");
        QTest::newRow("closed") << false;
        QTest::newRow("deleted") << true;
    }
    void aGateClosedDuringTheCheckOpensNothing() {
        QFETCH(bool, gone);
        Plant p;
        QPointer<frmCode> gate = openGate(p.station);
        QTest::keyClicks(gate->txtCode, "73950");
        gate->optEmpl->click();
        QVERIFY(gate->cmdCancel->isVisible() && gate->cmdCancel->isEnabled());
        QTest::mouseClick(gate->cmdCancel, Qt::LeftButton);
        QVERIFY(!QApplication::overrideCursor());
        if (gone) letClosedWindowsGo();
        QCOMPARE(gate.isNull(), gone);
        answerCodeCheck();
        QCOMPARE(employeesOpened_, 0);
        QCOMPARE(messages(), QStringList());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(p.station.Timer1->isEnabled());
    }

    // File Maintenance while another program holds the database: the busy sign while the code
    // is read, taken away after one wait, the office's words for a held database, and the gate.
    void aHeldDatabaseIsWaitedForOnceAndToldPlainly() {
        Plant p;
        const int timeout = Database::busyTimeoutMs();
        {
            BusySigns signs(300);
            DatabaseHolder holder(p.plant.databaseFile());
            signs.restart();
            frmCode* gate = openGate(p.station);
            QVERIFY(gate && gate->isVisible());
            QCOMPARE(signs.waits(), 1);
            QCOMPARE(messages(), QStringList{"The database is in use by another station: try "
                                             "again in a moment."});
            QVERIFY(!QApplication::overrideCursor());
        }
        Database::setBusyTimeoutMs(timeout);
    }

    void modifyPasswordOpensTheCodeChangeWindow() {
        Plant p;
        frmCode* gate = openGate(p.station);
        QTest::keyClicks(gate->txtCode, "73950");
        gate->optPass->click();
        answerCodeCheck();
        auto* window = ui::findWindow<frmPasswords>();
        QVERIFY(window && window->isVisible());
        QVERIFY(!gate->isVisible());
        QVERIFY(!p.station.Timer1->isEnabled());
        QVERIFY(centredOverStation(window, p.station));
    }
};

QTEST_MAIN(TestGate)
#include "test_gate.moc"
