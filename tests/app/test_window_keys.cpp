// Every office window worked from the keyboard alone, as a clerk opens it from a menu or the gate:
// the focus waits in its first box, Tab reaches every button it shows and nothing hidden, enters an
// option group at its chosen option, and Esc runs its exit.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/composition.h"
#include "archive/archive_windows.h"
#include "common/ui_services.h"
#include "customers/frm_csr.h"
#include "customers/frm_customer.h"
#include "first_paint.h"
#include "import/frm_path_qb.h"
#include "import/frm_qb_cust_import.h"
#include "import/help_windows.h"
#include "orders/frm_categories.h"
#include "orders/frm_job_data.h"
#include "orders/frm_job_num.h"
#include "orders/oe_input.h"
#include "reports/activity/frm_activity.h"
#include "reports/activity/frm_daily.h"
#include "reports/activity/frm_listings.h"
#include "reports/activity/frm_time_clock.h"
#include "reports/location/frm_csr_rpt.h"
#include "reports/location/frm_location.h"
#include "setup/gate/frm_code.h"
#include "setup/gate/frm_passwords.h"
#include "setup/gate/password_store.h"
#include "setup/master/frm_concur.h"
#include "setup/master/frm_del_act.h"
#include "setup/master/frm_departments.h"
#include "setup/master/frm_employees.h"
#include "setup/master/frm_oper.h"
#include "setup/sheets/frm_badge.h"
#include "setup/sheets/frm_op_sheet.h"
#include "station/window/frm_path.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"

namespace {

using Opener = std::function<QWidget*()>;

const std::map<QString, Opener>& openers() {
    static const std::map<QString, Opener> windows = {
        {"frmPath",
         [] {
             ui::findWindow<Wexbury1>()->mnuPath->trigger();
             return ui::findWindow<frmPath>();
         }},
        {"frmCode", [] { return ui::showWindow<frmCode>(app::gateSession()); }},
        {"frmPasswords", [] { return ui::showWindow<frmPasswords>(); }},
        {"frmDepartments", [] { return ui::showWindow<frmDepartments>(); }},
        {"frmOper", [] { return ui::showWindow<frmOper>(); }},
        {"frmEmployees", [] { return ui::showWindow<frmEmployees>(); }},
        {"frmConcur", [] { return ui::showWindow<frmConcur>(); }},
        {"frmDelAct", [] { return ui::showWindow<frmDelAct>(); }},
        {"frmOpSheet", [] { return ui::showWindow<frmOpSheet>(); }},
        {"frmBadge", [] { return ui::showWindow<frmBadge>(); }},
        {"OEInput", [] { return firstpaint::showFilled<OEInput>(app::orderEntrySession()); }},
        {"frmJobNum", [] { return ui::showWindow<frmJobNum>(); }},
        {"frmCategories", [] { return ui::showWindow<frmCategories>(); }},
        {"frmJobData", [] { return firstpaint::showFilled<frmJobData>(); }},
        {"frmCustomer", [] { return firstpaint::showFilled<frmCustomer>(); }},
        {"frmCSR", [] { return ui::showWindow<frmCSR>(); }},
        {"frmLocation", [] { return ui::showWindow<frmLocation>(); }},
        {"frmCSRrpt", [] { return ui::showWindow<frmCSRrpt>(); }},
        {"frmTimeClock", [] { return ui::showWindow<frmTimeClock>(); }},
        {"frmDaily", [] { return ui::showWindow<frmDaily>(); }},
        {"frmActivity", [] { return ui::showWindow<frmActivity>(); }},
        {"frmListings", [] { return ui::showWindow<frmListings>(); }},
        {"ArchiveMenu", [] { return ui::showWindow<ArchiveMenu>(); }},
        {"frmArchiveT", [] { return ui::showWindow<frmArchiveT>(); }},
        {"frmArchive", [] { return firstpaint::showFilled<frmArchive>(); }},
        {"frmQBCustImport", [] { return ui::showWindow<frmQBCustImport>(); }},
        {"frmPathQB", [] { return ui::showWindow<frmPathQB>(); }},
        {"frmExport", [] { return ui::showWindow<frmExport>(); }},
    };
    return windows;
}

// Buttons a user can press: shown inside the window, enabled. Decorations (the banner across a
// window's top) take no focus and do nothing, so no one needs to reach them.
bool pressable(QAbstractButton* b, QWidget* window) {
    const QRect inside(b->mapTo(window, QPoint()), b->size());
    return b->isVisibleTo(window) && b->isEnabled() && window->rect().intersects(inside) &&
           !b->property("decoration").toBool() &&
           !(b->focusPolicy() == Qt::NoFocus && b->text().isEmpty());
}

// Tab stops at one option of a group, the arrow keys choose among them.
bool reachedIn(const QList<QWidget*>& reached, QAbstractButton* b) {
    if (reached.contains(b)) return true;
    if (!qobject_cast<QRadioButton*>(b) || !b->autoExclusive()) return false;
    for (QWidget* w : reached)
        if (qobject_cast<QRadioButton*>(w) && w->parentWidget() == b->parentWidget()) return true;
    return false;
}

// The controls Tab walks through from the focus, once round the window.
QList<QWidget*> tabWalk(QWidget* window) {
    QList<QWidget*> reached;
    QWidget* start = window->focusWidget();
    if (!start) return reached;
    QWidget* at = start;
    for (int step = 0; step < 300; ++step) {
        reached << at;
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = window->focusWidget();
        if (!next || next == start) break;
        at = next;
    }
    return reached;
}

// Where a control lies in its window, as the eye reads it.
QRect placeOf(const QWidget* w) {
    return {w->mapTo(w->window(), QPoint()), w->size()};
}

// Another control drawn above `w` covers it where its text is: a click at its centre would
// reach that control, and what is typed into `w` would land out of sight.
QWidget* coveredBy(QWidget* w) {
    QWidget* window = w->window();
    QWidget* top = window->childAt(w->mapTo(window, w->rect().center()));
    return top && top != w && !w->isAncestorOf(top) ? top : nullptr;
}

// The controls Tab stops at that a user does not see: hidden, outside the window, or under
// another control.
QStringList unseenTabStops(QWidget* window) {
    QStringList unseen;
    QWidget* const start = window->focusWidget();
    QSet<QWidget*> reached;
    for (QWidget* at = start; at && !reached.contains(at);) {
        reached.insert(at);
        QTest::keyClick(at, Qt::Key_Tab);
        at = window->focusWidget();
        if (!at || at == start) break;
        const QString name = at->objectName() + " (" + at->metaObject()->className() + ")";
        if (!at->isVisible() || !window->rect().intersects(placeOf(at)))
            unseen << name;
        else if (QWidget* top = coveredBy(at))
            unseen << name + " under " + top->objectName();
    }
    return unseen;
}

// `next` stands after `before` as a page is read: on a lower row, or further right on the same.
bool readAfter(const QWidget* before, const QWidget* next) {
    const QRect a = placeOf(before), b = placeOf(next);
    const int sameRow = a.height() / 2;
    if (b.top() > a.top() + sameRow) return true;
    return qAbs(b.top() - a.top()) <= sameRow && b.center().x() > a.center().x();
}

// The steps of a Tab walk that go against the reading order; `round` the walk closing its round.
QStringList outOfReadingOrder(const QList<QWidget*>& walk,
                              const std::function<bool(QWidget*, QWidget*)>& round) {
    QStringList faults;
    for (qsizetype i = 1; i < walk.size(); ++i)
        if (!round(walk[i - 1], walk[i]) && !readAfter(walk[i - 1], walk[i]))
            faults << walk[i - 1]->objectName() + " -> " + walk[i]->objectName();
    return faults;
}

// What a screen reader's client finds under `at`: every object of `role`, in tree order.
QList<QAccessibleInterface*> told(QAccessibleInterface* at, QAccessible::Role role) {
    QList<QAccessibleInterface*> found;
    if (!at) return found;
    if (at->role() == role) found << at;
    for (int i = 0; i < at->childCount(); ++i) found << told(at->child(i), role);
    return found;
}

QString withoutMarks(QString name) {
    return name.remove(u'&');
}

// Presses the first object of `role` named `name` as a client does through its action; false
// when there is none.
bool pressThroughAction(QAccessibleInterface* at, QAccessible::Role role, const QString& name) {
    for (QAccessibleInterface* object : told(at, role)) {
        if (withoutMarks(object->text(QAccessible::Name)) != name) continue;
        QAccessibleActionInterface* actions = object->actionInterface();
        if (!actions || actions->actionNames().isEmpty()) return false;
        actions->doAction(actions->actionNames().first());
        return true;
    }
    return false;
}

QString names(const QList<QWidget*>& widgets) {
    QStringList out;
    for (QWidget* w : widgets) out << w->objectName();
    return out.join(u' ');
}

}  // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
    StartedStation* started_ = nullptr;
    TestPlant* plant_ = nullptr;
    Wexbury1* station_ = nullptr;

    void addWindows() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, open] : openers()) QTest::newRow(qPrintable(name)) << name;
    }

private Q_SLOTS:
    void initTestCase() {
        started_ = new StartedStation;
        plant_ = &started_->plant;
        station_ = &started_->station;
        station_->show();
        station_->mnuIndividual->trigger();
    }
    void cleanupTestCase() { delete started_; }

    // Alt and a letter opens each station menu, and each item has a letter of its own.
    void everyStationMenuHasAccessKeys() {
        QStringList faults;
        const auto check = [&faults](const QList<QAction*>& actions) {
            QSet<QChar> keys;
            for (QAction* a : actions) {
                if (a->isSeparator()) continue;
                const qsizetype mark = a->text().indexOf(u'&');
                if (mark < 0 || mark + 1 >= a->text().size()) {
                    faults << a->objectName() + QStringLiteral(" has no access key");
                    continue;
                }
                const QChar key = a->text().at(mark + 1).toUpper();
                if (keys.contains(key))
                    faults << a->objectName() + QStringLiteral(" shares ") + key;
                keys.insert(key);
            }
        };
        check(station_->menuBar()->actions());
        for (QMenu* menu : station_->menuBar()->findChildren<QMenu*>()) check(menu->actions());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void opensWithFocusInFirstBox_data() { addWindows(); }
    void opensWithFocusInFirstBox() {
        QFETCH(QString, name);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        QWidget* focus = window->focusWidget();
        QVERIFY2(focus, "nothing holds the focus");
        // Two windows put the focus on their one action themselves: a clerk opens them to press it.
        const std::map<QString, QString> ownChoice = {{"frmArchiveT", "Command3"},
                                                      {"frmCSRrpt", "cmdPrint"}};
        if (ownChoice.count(name))
            QCOMPARE(focus->objectName(), ownChoice.at(name));
        else if (QWidget* first = ui::firstBox(window))  // the first box Tab reaches
            QCOMPARE(focus->objectName(), first->objectName());
        delete window;
    }

    void tabReachesEveryButton_data() { addWindows(); }
    void tabReachesEveryButton() {
        QFETCH(QString, name);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        const QList<QWidget*> reached = tabWalk(window);
        QStringList missed;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (pressable(b, window) && !reachedIn(reached, b))
                missed << (b->objectName().isEmpty() ? b->text() : b->objectName());
        const QString walk = names(reached);
        delete window;
        QVERIFY2(missed.isEmpty(),
                 qPrintable(QStringLiteral("Tab never reaches ") + missed.join(u' ') +
                            QStringLiteral("; it walks ") + walk));
    }

    // Tab goes on from the last box to the button the entry needs next: while a department is
    // added or edited its Save, not the Delete that leads the row.
    void departmentsTabInReadingOrder() {
        auto* window = ui::showWindow<frmDepartments>();
        QApplication::processEvents();
        for (QPushButton* start : {window->cmdNew, window->cmdEdit}) {
            QVERIFY(start->isVisible() && start->isEnabled());
            start->click();
            window->txtHrsDay->setFocus();
            QTest::keyClick(window->txtHrsDay, Qt::Key_Tab);
            QCOMPARE(window->focusWidget()->objectName(), window->cmdSave->objectName());
            window->cmdRefresh->click();
        }
        delete window;
    }

    // Order entry from the keyboard: each toolbar action has its own access key and shows when it
    // holds the focus; after New the focus waits in the start date, and Tab goes on as the boxes
    // are read, past the names the look-ups fill in.
    void orderEntryFromTheKeyboard() {
        QPointer<OEInput> window = firstpaint::showFilled<OEInput>(app::orderEntrySession());
        QApplication::processEvents();
        QSet<QChar> keys;
        for (QToolButton* action : window->Toolbar1->findChildren<QToolButton*>()) {
            const qsizetype mark = action->text().indexOf(u'&');
            QVERIFY2(mark >= 0, qPrintable(action->objectName() + " has no access key"));
            keys.insert(action->text().at(mark + 1).toUpper());
            action->setFocus(Qt::TabFocusReason);
            const QImage focused = action->grab().toImage();
            window->asDate[0]->setFocus(Qt::TabFocusReason);
            QVERIFY2(action->grab().toImage() != focused,
                     qPrintable(action->objectName() + " looks the same with the focus"));
        }
        QCOMPARE(keys.size(), window->Toolbar1->findChildren<QToolButton*>().size());

        window->Toolbar1->findChild<QToolButton*>("Save")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->focusWidget(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(window->focusWidget(), window->asDate[0]);
        const QList<QWidget*> walk = tabWalk(window);
        QStringList faults = outOfReadingOrder(walk, [&](QWidget* from, QWidget* to) {
            return from->parentWidget() == window->Toolbar1 ||  // the toolbar closes the round
                   to->parentWidget() == window->Toolbar1;
        });
        for (QWidget* w : walk)
            if (auto* box = qobject_cast<QLineEdit*>(w); box && box->isReadOnly())
                faults << box->objectName() + " is read-only";
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ") + "; Tab walks " + names(walk)));
        QVERIFY(walk.contains(window->txtJobDesc));
        delete window;
    }

    // Tab goes as the window is read, once round from its first control: the customer window
    // with a new customer's boxes open (its contact part too), the morning report's options.
    void tabGoesInReadingOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstPress");
        QTest::newRow("frmCustomer, new customer") << "frmCustomer"
                                                   << "lblNew";
        QTest::newRow("frmCSRrpt") << "frmCSRrpt"
                                   << "";
    }
    void tabGoesInReadingOrder() {
        QFETCH(QString, name);
        QFETCH(QString, firstPress);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        if (!firstPress.isEmpty()) window->findChild<QPushButton*>(firstPress)->click();
        QList<QWidget*> walk = tabWalk(window);
        walk.append(walk.value(0));  // and round to the start
        const QStringList faults =
            outOfReadingOrder(walk, [](QWidget*, QWidget*) { return false; });
        const QString walked = names(walk);
        delete window;
        QVERIFY2(faults.size() <= 1,  // the step from the last control back to the first
                 qPrintable(faults.join(", ") + "; Tab walks " + walked));
    }

    // Every button of these windows has an access key of its own among those shown with it.
    void buttonsHaveAccessKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("frmCustomer") << "frmCustomer";
        QTest::newRow("frmCSR") << "frmCSR";
    }
    void buttonsHaveAccessKeys() {
        QFETCH(QString, name);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        QStringList faults;
        QMap<QChar, QString> keys;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(window) || b->text().isEmpty() ||
                b->property("decoration").toBool())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            if (key.isEmpty()) {
                faults << b->text() + " has no access key";
                continue;
            }
            const QChar letter = QChar(key[0].key()).toUpper();
            if (keys.contains(letter)) faults << b->text() + " shares its key with " + keys[letter];
            keys[letter] = b->text();
        }
        delete window;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    }

    // What a screen reader is told: each window is a window or a dialog, not a filler.
    void windowsAreWindowsToAScreenReader_data() { addWindows(); }
    void windowsAreWindowsToAScreenReader() {
        QFETCH(QString, name);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(window);
        const QAccessible::Role role = told ? told->role() : QAccessible::NoRole;
        const QString title = told ? told->text(QAccessible::Name) : QString();
        delete window;
        QVERIFY2(role == QAccessible::Window || role == QAccessible::Dialog,
                 qPrintable(QStringLiteral("role %1").arg(role)));
        QVERIFY(!title.isEmpty());
    }

    // A screen reader's client goes through the gate as it goes through any window: File
    // Maintenance pressed through its action returns with the gate up, the code typed into the
    // box it is told is a password box, and an area's option pressed through its action opens the
    // area's window.
    void theGateWorksThroughTheAccessibilityInterface() {
        passwords::setRoundsForNewCodes(1000);  // a quick digest: the code is not what is tested
        QVERIFY(!passwords::setCode(plant_->databaseFile(), 1, "73950", {}).isError());
        QAccessibleInterface* menus = QAccessible::queryAccessibleInterface(station_->menuBar());
        QVERIFY(pressThroughAction(menus, QAccessible::MenuItem, "File Maintenance"));
        QPointer<frmCode> gate = ui::findWindow<frmCode>();
        QVERIFY(gate && gate->isVisible());

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(gate);
        QAccessibleInterface* code = nullptr;
        for (QAccessibleInterface* box : told(window, QAccessible::EditableText))
            if (box->state().passwordEdit) code = box;
        QVERIFY(code && code->editableTextInterface());
        QCOMPARE(code->text(QAccessible::Name), QStringLiteral("Access Code"));
        code->editableTextInterface()->insertText(0, QStringLiteral("73950"));

        QStringList areas;
        for (QAccessibleInterface* option : told(window, QAccessible::RadioButton))
            areas << withoutMarks(option->text(QAccessible::Name));
        QStringList captions;
        for (const auto& [area, button] : gate->areaButtons)
            captions << withoutMarks(button->text());
        QCOMPARE(areas, captions);

        QVERIFY(pressThroughAction(window, QAccessible::RadioButton, "Employees"));
        QTRY_VERIFY(!gate || !gate->isVisible());
        QPointer<frmEmployees> employees = ui::findWindow<frmEmployees>();
        QVERIFY(employees && employees->isVisible());
        delete employees;
    }

    // Controls that look alike are told apart by their names.
    void controlsAreNamedApart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("controls");  // object names, every control so named
        QTest::addColumn<QStringList>("expected");  // their names; empty: only that they differ
        QTest::newRow("frmJobData's two record bars")
            << "frmJobData" << QStringList{"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"}
            << QStringList();
        QTest::newRow("frmOper's Op Code")
            << "frmOper" << QStringList{"txtOpCode5"} << QStringList{"Op Code"};
    }
    void controlsAreNamedApart() {
        QFETCH(QString, name);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, expected);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        QStringList told;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (controls.contains(w->objectName()))
                told << QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        delete window;
        QVERIFY(!told.isEmpty());
        if (!expected.isEmpty()) QCOMPARE(told, expected);
        QVERIFY2(QSet<QString>(told.begin(), told.end()).size() == told.size(),
                 qPrintable(told.join(", ")));
    }

    // Tab enters a group of options at the option chosen, the one the arrow keys move from.
    void tabEntersAnOptionGroupAtItsChoice_data() { addWindows(); }
    void tabEntersAnOptionGroupAtItsChoice() {
        QFETCH(QString, name);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        // Not even for a moment: a screen reader announces every option the focus touches.
        struct FocusSpy : QObject {
            QStringList unchosen;
            bool eventFilter(QObject* watched, QEvent* event) override {
                auto* option = qobject_cast<QRadioButton*>(watched);
                if (event->type() == QEvent::FocusIn && option && !option->isChecked())
                    for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(
                             Qt::FindDirectChildrenOnly))
                        if (other->isChecked() && other->isEnabled())
                            unchosen << option->objectName() + " touched";
                return false;
            }
        } spy;
        qApp->installEventFilter(&spy);
        QStringList faults;
        const QList<QWidget*> walk = tabWalk(window);
        qApp->removeEventFilter(&spy);
        faults << spy.unchosen;
        for (QWidget* w : walk)
            if (auto* option = qobject_cast<QRadioButton*>(w); option && !option->isChecked())
                for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(
                         Qt::FindDirectChildrenOnly))
                    if (other->isChecked() && other->isEnabled())
                        faults << option->objectName() + " instead of " + other->objectName();
        delete window;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    }

    // Tab stops only at controls a user sees, also with a calendar open: none hidden, outside
    // the window or under another control.
    void tabStopsOnlyAtShownControls_data() { addWindows(); }
    void tabStopsOnlyAtShownControls() {
        QFETCH(QString, name);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith("Image1") && b->isVisible() && b->isEnabled()) {
                b->click();
                break;
            }
        const QStringList unseen = unseenTabStops(window);
        delete window;
        QVERIFY2(unseen.isEmpty(), qPrintable("Tab stops at " + unseen.join(", ")));
    }

    // The same during the entries of the windows whose boxes lie over lists: a customer's and a
    // contact's (the contact list under its name box, the customer list under the Customer
    // box), an operation's.
    void tabStopsOnlyAtShownControlsDuringEntries_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("presses");  // buttons pressed in turn; "#" picks the first
        QTest::newRow("frmCustomer, browsing a customer") << "frmCustomer" << QStringList{"#"};
        QTest::newRow("frmCustomer, new customer") << "frmCustomer" << QStringList{"lblNew"};
        QTest::newRow("frmCustomer, customer edited")
            << "frmCustomer" << QStringList{"#", "lblEdit"};
        QTest::newRow("frmCustomer, new contact") << "frmCustomer" << QStringList{"#", "lblNewCon"};
        QTest::newRow("frmOper, new operation") << "frmOper" << QStringList{"cmdNew"};
        QTest::newRow("frmOper, operation edited") << "frmOper" << QStringList{"cmdEdit"};
        QTest::newRow("frmDepartments, new department")
            << "frmDepartments" << QStringList{"cmdNew"};
    }
    void tabStopsOnlyAtShownControlsDuringEntries() {
        QFETCH(QString, name);
        QFETCH(QStringList, presses);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        for (const QString& press : presses) {
            if (press == "#") {
                auto* customers = window->findChild<QComboBox*>("cboName");
                QVERIFY(customers && customers->count() > 0);
                QTest::keyClick(window->findChild<QLineEdit*>("txtName"), Qt::Key_Down,
                                Qt::AltModifier);
                QTRY_VERIFY(customers->view()->isVisible());
                QTest::keyClick(customers->view(), Qt::Key_Return);
                continue;
            }
            auto* button = window->findChild<QAbstractButton*>(press);
            QVERIFY2(button && button->isVisible() && button->isEnabled(), qPrintable(press));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(window->focusWidget());
        const QStringList unseen = unseenTabStops(window);
        delete window;
        QVERIFY2(unseen.isEmpty(), qPrintable("Tab stops at " + unseen.join(", ")));
    }

    // The location window opens centred on the screen, not against its left edge.
    void locationWindowOpensCentred() {
        QPointer<frmLocation> window = ui::showWindow<frmLocation>();
        QApplication::processEvents();
        const QPoint centre = window->frameGeometry().center();
        const QPoint screen = window->screen()->availableGeometry().center();
        QVERIFY2((centre - screen).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("centred at %1,%2").arg(centre.x()).arg(centre.y())));
        delete window;
    }

    void escapeRunsTheExit_data() { addWindows(); }
    void escapeRunsTheExit() {
        QFETCH(QString, name);
        QPointer<QWidget> window = openers().at(name)();
        QApplication::processEvents();
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(),
                        Qt::Key_Escape);
        QApplication::processEvents();
        if (name == QStringLiteral("frmArchive")) {  // there Esc is Deselect All
            QVERIFY(window && window->isVisible());
            delete window;
            return;
        }
        QTRY_VERIFY(!window || !window->isVisible());
        delete window;
    }
};

QTEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
