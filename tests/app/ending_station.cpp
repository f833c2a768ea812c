// The station as the program runs it, brought where a request to end from outside can meet it,
// for the tests of a station ended so. Arguments: where to bring it, and the plant's program
// folder. It says "there" on its standard output once it is there, then runs until it ends.
//   start      nothing: "there" at the first turn of any loop (a box the start-up opened)
//   import     the IIF import run, EXIT pressed and its box left up, run again, EXIT again
//   employee   File Maintenance > Employees, New, a name typed
//   asking     the same, then Esc: the question whether to drop the typing is up
//   scan       a badge, an operation and a job scanned
//   menu       File > Set Default Printer, its Properties, a margin box's own menu opened

#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/running_station.h"
#include "common/clock.h"
#include "common/file_dialog.h"
#include "common/ui_services.h"
#include "import/frm_qb_cust_import.h"
#include "setup/gate/frm_code.h"
#include "setup/master/frm_employees.h"
#include "station/window/wexbury1.h"

namespace {

constexpr char kCode[] = "73950";  // the maintenance code the test stored

void sayThere() {
    QTextStream(stdout) << "there" << Qt::endl;
}

// Says "there" from inside the loop `step` opens (a box waiting for its answer), or at once.
void sayThereDuring(const std::function<void()>& step) {
    QTimer::singleShot(0, qApp, sayThere);
    step();
}

// The box waiting for its answer answered as a user does.
void answerWithEnter() {
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
}

// Runs `then` once `ready` holds: windows open as the program's loop hands back a code's check.
void once(std::function<bool()> ready, std::function<void()> then) {
    if (ready()) return then();
    QTimer::singleShot(20, qApp, [ready, then] { once(ready, then); });
}

template <class W>
W* shown() {
    W* window = ui::findWindow<W>();
    return window && window->isVisible() ? window : nullptr;
}

// File Maintenance, the code typed, `area` chosen; `then` once the area's window is up.
template <class W>
void throughGate(Wexbury1& station, QRadioButton* frmCode::*area, std::function<void(W*)> then) {
    QTimer::singleShot(0, qApp, [] { answerWithEnter(); });  // Individual mode's warning
    station.mnuIndividual->trigger();
    station.mnuFileM->trigger();
    frmCode* gate = shown<frmCode>();
    QTest::keyClicks(gate->txtCode, kCode);
    (gate->*area)->click();
    once([] { return shown<W>() != nullptr; }, [then] { then(shown<W>()); });
}

void runImport(frmQBCustImport* import, const QString& file, std::function<void()> then) {
    OpenFileDialog::setNextAnswer(file);
    import->Command1->click();
    import->cmdStart->click();
    import->cmdStrip->click();
    once([import] { return import->cmdExit->isVisible(); }, then);
}

void importTwice(Wexbury1& station, const QString& file) {
    throughGate<frmQBCustImport>(station, &frmCode::optImport, [file](frmQBCustImport* import) {
        runImport(import, file, [import, file] {
            QTimer::singleShot(0, qApp, [import, file] {
                runImport(import, file,
                          [import] { sayThereDuring([import] { import->cmdExit->click(); }); });
            });
            import->cmdExit->click();
        });
    });
}

void newEmployee(Wexbury1& station, bool thenEsc) {
    throughGate<frmEmployees>(station, &frmCode::optEmpl, [thenEsc](frmEmployees* employees) {
        employees->cmdNew->click();
        QTest::keyClicks(employees->txtName, QStringLiteral("Ann Lee"));
        if (!thenEsc) return sayThere();
        sayThereDuring([employees] { QTest::keyClick(employees->txtName, Qt::Key_Escape); });
    });
}

void scan(Wexbury1& station) {
    for (const char* code : {"04", "03004", "00012346"}) {
        QTest::keyClicks(station.txtEmpC, QString::fromLatin1(code));
        QTest::keyClick(station.txtEmpC, Qt::Key_Return);
    }
    sayThere();
}

// Runs `then` with the box or dialog that waits for an answer, once one other than `under` does.
void onceAsking(QWidget* under, std::function<void(QWidget*)> then) {
    once(
        [under] {
            QWidget* asking = QApplication::activeModalWidget();
            return asking && asking != under;
        },
        [then] { then(QApplication::activeModalWidget()); });
}

QPushButton* buttonNamed(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text().remove(u'&') == text) return button;
    qFatal("no %s button", qPrintable(text));
}

// A menu that runs a loop of its own and is no box: the one a spin box opens on a right click,
// here in the printer's properties (the program's own windows have no spin box).
void marginBoxMenu(Wexbury1& station) {
    onceAsking(nullptr, [](QWidget* printDialog) {
        onceAsking(printDialog, [](QWidget* properties) {
            QAbstractSpinBox* margin = nullptr;
            for (QAbstractSpinBox* box : properties->findChildren<QAbstractSpinBox*>())
                if (box->isEnabled() && box->isVisible()) margin = box;
            if (!margin) qFatal("no margin box");
            const QPoint at(5, 5);
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, margin->mapToGlobal(at));
            sayThereDuring([margin, &rightClick] { QApplication::sendEvent(margin, &rightClick); });
        });
        buttonNamed(printDialog, QStringLiteral("Properties"))->click();
    });
    station.mnuPrint->trigger();
}

std::function<void(Wexbury1&)> driveTo(const QString& where, const QString& programFolder) {
    const QString iif = programFolder + QStringLiteral("/Data/Cust.iif");
    if (where == u"start") return [](Wexbury1&) { sayThere(); };
    if (where == u"import") return [iif](Wexbury1& station) { importTwice(station, iif); };
    if (where == u"employee") return [](Wexbury1& station) { newEmployee(station, false); };
    if (where == u"asking") return [](Wexbury1& station) { newEmployee(station, true); };
    if (where == u"scan") return scan;
    if (where == u"menu") return marginBoxMenu;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const auto drive = driveTo(arguments.value(1), arguments.value(2));
    if (arguments.size() != 3 || !drive) return 2;
    Clock::setFixed({{2026, 12, 14}, {9, 30, 15}});
    OpenFileDialog::setTestMode(true);
    app::RunningStation running(arguments[2]);
    QTimer::singleShot(0, qApp, [&running, drive] { drive(running.window()); });
    return running.run();
}
