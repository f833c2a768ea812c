// What the station does while each window opened over it is open, window by window: each opened
// as a user opens it (a station menu, or the gate with the code and an area), the station's two
// timers read, the window closed (its close box, or its Exit button where that does more), read
// again. Before each opening the station runs both timers, in Individual mode (the mode whose
// menus are all open).

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <functional>

#include "archive/archive_windows.h"
#include "common/message_box.h"
#include "common/printer_ui.h"
#include "common/ui_services.h"
#include "gate_driver.h"
#include "reports/activity/frm_daily.h"
#include "reports/location/frm_location.h"
#include "setup/master/frm_del_act.h"

namespace {

struct Timers {
    bool clock;    // Timer1
    bool pickers;  // Timer2
};
constexpr Timers kBoth{true, true}, kNone{false, false}, kClockOnly{true, false},
    kPickersOnly{false, true};

using Opener = std::function<void(GatePlant&)>;

Opener menu(QAction* Wexbury1::*item) {
    return [item](GatePlant& p) { (p.station.*item)->trigger(); };
}

Opener area(QRadioButton* frmCode::*option) {
    return [option](GatePlant& p) { p.open(option); };
}

// The archive's selection window, then one of its two buttons.
Opener archive(int button) {
    return [button](GatePlant& p) {
        p.open(&frmCode::optArch);
        auto* selection = ui::findWindow<ArchiveMenu>();
        QVERIFY(selection && selection->cmdAction[button]->isEnabled());
        QTest::mouseClick(selection->cmdAction[button], Qt::LeftButton);
    };
}

struct Row {
    const char* window;
    Opener open;
    Timers opened;
    Timers closed;
    const char* closedBy = nullptr;  // a button; the close box when none
};

// The gate switched both timers off before any of its areas shows.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"frmPath", menu(&Wexbury1::mnuPath), kPickersOnly, kBoth},
        {"frmOpSheet", menu(&Wexbury1::mnuPrintOper), kPickersOnly, kBoth},
        {"frmBadge", menu(&Wexbury1::mnuEmployee), kPickersOnly, kBoth},
        {"frmHelp", menu(&Wexbury1::mnuHelp), kPickersOnly, kBoth},
        {"frmGen", menu(&Wexbury1::mnuGen), kNone, kClockOnly},
        {"frmHelpLoc", menu(&Wexbury1::mnuHelpLoc), kPickersOnly, kBoth},
        {"frmScan", menu(&Wexbury1::mnuScan), kPickersOnly, kBoth},
        {"frmBarCode", menu(&Wexbury1::mnuBarCode), kBoth, kBoth},
        {"frmAbout", menu(&Wexbury1::mnuAbout), kNone, kBoth},
        {"frmAbout", menu(&Wexbury1::mnuAbout), kNone, kBoth, "Command1"},
        {"frmLocation", menu(&Wexbury1::mnuLoc), kNone, kClockOnly},
        {"frmCSRrpt", menu(&Wexbury1::mnuCSR), kNone, kBoth},
        {"frmCSRrpt", menu(&Wexbury1::mnuCSR), kNone, kBoth, "cmdExit"},
        {"frmActivity", menu(&Wexbury1::mnuJobA), kBoth, kBoth},
        // Left paused for good after the listing, the station would keep a wrong time.
        {"frmListings", menu(&Wexbury1::mnuListJobs), kNone, kClockOnly},
        {"frmTimeClock", menu(&Wexbury1::mnuTimeCard), kNone, kClockOnly},
        {"frmTimeClock", menu(&Wexbury1::mnuTimeCard), kNone, kBoth, "cmdExit"},
        {"frmDaily", menu(&Wexbury1::mnuDaily), kPickersOnly, kBoth},
        // A cancelled gate gives the station its clock back.
        {"frmCode", menu(&Wexbury1::mnuFileM), kNone, kClockOnly, "cmdCancel"},
        {"frmDepartments", area(&frmCode::optDept), kNone, kBoth},
        {"frmOper", area(&frmCode::optOper), kNone, kNone},
        {"frmEmployees", area(&frmCode::optEmpl), kNone, kClockOnly},
        {"frmEmployees", area(&frmCode::optEmpl), kNone, kBoth, "Command1"},
        {"frmConcur", area(&frmCode::optBreak), kNone, kClockOnly},
        {"frmPasswords", area(&frmCode::optPass), kNone, kClockOnly},
        {"frmDelAct", area(&frmCode::optDelAct), kNone, kClockOnly},
        {"ArchiveMenu", area(&frmCode::optArch), kNone, kClockOnly},
        {"frmArchiveT", archive(0), kNone, kClockOnly},
        {"frmArchive", archive(1), kNone, kClockOnly},
        // Left paused for good after these two, the station would keep a wrong time.
        {"frmCategories", area(&frmCode::optProd), kNone, kClockOnly},
        {"frmJobData", area(&frmCode::optJobEdit), kNone, kClockOnly},
        {"frmJobNum", area(&frmCode::optJobNum), kNone, kClockOnly},
        {"OEInput", area(&frmCode::optOrder), kNone, kClockOnly},
        {"frmCustomer", area(&frmCode::optCust), kNone, kClockOnly},
        {"frmCSR", area(&frmCode::optCSR), kNone, kNone},
        {"frmQBCustImport", area(&frmCode::optImport), kNone, kClockOnly},
    };
    return table;
}

// What a user does in a window while it is open (or with a menu item that opens no window of its
// own), and the timers before and after it.
struct Moment {
    const char* name;
    Opener open;  // nothing when the act itself is the menu item
    Timers before;
    std::function<void(GatePlant&)> act;
    Timers after;
};

template <class W, class Button>
std::function<void(GatePlant&)> click(Button* W::*button) {
    return [button](GatePlant&) {
        W* window = ui::findWindow<W>();
        QVERIFY(window && (window->*button)->isVisible() && (window->*button)->isEnabled());
        QTest::mouseClick(window->*button, Qt::LeftButton);
    };
}

const std::vector<Moment>& moments() {
    static const std::vector<Moment> table = {
        {"Set Default Printer, cancelled",
         {},
         kBoth,
         [](GatePlant& p) {
             PrinterDialog::setNextAnswerCancel();
             p.station.mnuPrint->trigger();
         },
         kClockOnly},
        {"Location Report's pointer to the Reports menu",
         {},
         kBoth,
         [](GatePlant& p) { p.station.mnuLocPrint->trigger(); },
         kNone},
        {"Past Due Report's pointer to the Reports menu",
         {},
         kBoth,
         [](GatePlant& p) { p.station.mnuPastPrint->trigger(); },
         kNone},
        {"frmLocation's Refresh Customers", menu(&Wexbury1::mnuLoc), kBoth,
         click(&frmLocation::cmdRefresh), kNone},
        {"frmDaily's date typed", menu(&Wexbury1::mnuDaily), kBoth,
         [](GatePlant&) {
             frmDaily* daily = ui::findWindow<frmDaily>();
             QVERIFY(daily);
             daily->asStart->setFocus();
             QTest::keyClick(daily->asStart, Qt::Key_Backspace);
         },
         kPickersOnly},
        {"frmDaily's Print", menu(&Wexbury1::mnuDaily), kBoth, click(&frmDaily::cmdReport),
         kPickersOnly},
        // Reloaded after a deletion as if closed and opened again: the station resumes.
        {"frmDelAct's Delete", area(&frmCode::optDelAct), kNone,
         [](GatePlant& p) {
             MessageBox::setNextAnswer(QMessageBox::Yes);
             click (&frmDelAct::cmdDel)(p);
         },
         kClockOnly},
    };
    return table;
}

QWidget* shownWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

void compareTimers(const Wexbury1& station, Timers expected, const char* when) {
    const Timers seen{station.Timer1->isEnabled(), station.Timer2->isEnabled()};
    QVERIFY2(seen.clock == expected.clock,
             qPrintable(QStringLiteral("clock %1 %2").arg(seen.clock ? "on" : "off", when)));
    QVERIFY2(seen.pickers == expected.pickers,
             qPrintable(QStringLiteral("pickers %1 %2").arg(seen.pickers ? "on" : "off", when)));
}

void closeWindow(QWidget* window, const char* button) {
    if (!button) {
        window->close();
        return;
    }
    auto* exit = window->findChild<QAbstractButton*>(QLatin1String(button));
    QVERIFY(exit && exit->isVisible() && exit->isEnabled());
    QTest::mouseClick(exit, Qt::LeftButton);
}

}  // namespace

class TestStationPauses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachWindowPausesAndResumesAsItSays_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(rows().size()); ++i) {
            const Row& row = rows()[i];
            const QByteArray name =
                QByteArray(row.window) + (row.closedBy ? " by " + QByteArray(row.closedBy) : "");
            QTest::newRow(name.constData()) << i;
        }
    }

    void eachWindowPausesAndResumesAsItSays() {
        QFETCH(int, row);
        const Row& r = rows()[row];
        GatePlant p;
        p.station.Timer1->setEnabled(true);
        p.station.Timer2->setEnabled(true);

        r.open(p);
        QWidget* window = shownWindow(r.window);
        QVERIFY2(window, r.window);
        compareTimers(p.station, r.opened, "while the window is open");

        closeWindow(window, r.closedBy);
        QVERIFY(!shownWindow(r.window));
        compareTimers(p.station, r.closed, "after the window closed");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &p.station && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void whatAWindowDoesPausesAsItsRowSays_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(moments().size()); ++i) QTest::newRow(moments()[i].name) << i;
    }

    void whatAWindowDoesPausesAsItsRowSays() {
        QFETCH(int, row);
        const Moment& m = moments()[row];
        GatePlant p;
        MessageBox::clearShown();
        if (m.open) m.open(p);
        p.station.Timer1->setEnabled(m.before.clock);
        p.station.Timer2->setEnabled(m.before.pickers);
        m.act(p);
        compareTimers(p.station, m.after, "after the user's act");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &p.station && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestStationPauses)
#include "test_station_pauses.moc"
