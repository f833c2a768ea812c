#include "common/window_parts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStyleHints>
#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "common/box_text.h"
#include "common/clock.h"
#include "common/printer.h"
#include "common/text_rules.h"
#include "common/ui_services.h"

namespace parts {
namespace {

// Every drop-down list opens as wide as its longest choice: a name cut in the middle could be taken
// for another. The list's frame is shown by Qt after it placed it at the drop-down's width.
class WideLists : public QObject {
public:
    using QObject::QObject;
    static constexpr int kMeasuredWhole = 500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                if (watched->inherits("QComboBoxPrivateContainer")) {
                    auto* list = static_cast<QFrame*>(watched);
                    if (auto* combo = qobject_cast<QComboBox*>(list->parentWidget()))
                        widen(list, combo);
                }
                break;
            // What may open the list, before it opens: the list lays its rows out first.
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                if (QComboBox* combo = comboOf(watched)) layOutByFirstRow(combo);
                break;
            default:
                break;
        }
        return false;
    }

private:
    static QComboBox* comboOf(QObject* watched) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) return combo;
        return qobject_cast<QLineEdit*>(watched) ? qobject_cast<QComboBox*>(watched->parent())
                                                 : nullptr;
    }

    // A long list's rows share one form (job numbers, names on one line): they are laid out by
    // the first row's size instead of each row's, a third of a second for every job of a plant.
    static void layOutByFirstRow(QComboBox* combo) {
        auto* rows = qobject_cast<QListView*>(combo->view());
        if (rows && combo->count() > kMeasuredWhole && !rows->uniformItemSizes())
            rows->setUniformItemSizes(true);
    }

    static void widen(QFrame* list, QComboBox* combo) {
        QAbstractItemView* view = combo->view();
        int widest = 0;
        for (const int row : rowsToMeasure(combo))
            widest = std::max(
                widest,
                view->sizeHintForIndex(combo->model()->index(row, combo->modelColumn())).width());
        const int frames = 2 * (list->frameWidth() + view->frameWidth()) + 4;
        const int needed = widest + frames + view->verticalScrollBar()->sizeHint().width();
        if (needed > list->width()) list->resize(needed, list->height());
    }

    // Measuring a row lays its text out, a few microseconds: a hundred thousand job numbers
    // would hold the list a third of a second at every opening. A long list is measured by its
    // longest texts only; in a proportional font a shorter one may be a few pixels wider, which
    // the frame's margin takes.
    static std::vector<int> rowsToMeasure(const QComboBox* combo) {
        constexpr int kLongest = 32;
        const int rows = combo->count();
        std::vector<int> chosen(static_cast<size_t>(rows));
        std::iota(chosen.begin(), chosen.end(), 0);
        if (rows <= kMeasuredWhole) return chosen;
        const QAbstractItemModel* model = combo->model();
        std::vector<qsizetype> lengths(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            lengths[size_t(row)] = model->index(row, combo->modelColumn()).data().toString().size();
        std::partial_sort(chosen.begin(), chosen.begin() + kLongest, chosen.end(),
                          [&](int a, int b) { return lengths[size_t(a)] > lengths[size_t(b)]; });
        chosen.resize(kLongest);
        return chosen;
    }
};

// Tab enters a group of options at the option chosen, as the arrow keys move the choice from
// there; Qt would stop at whichever option comes first. Moving the focus on from that first option
// once it arrived is too late: a screen reader has announced the option not chosen. So before Tab
// moves the focus, the options not chosen of every group that has a choice leave the Tab chain (a
// click and the arrow keys still reach them).
class TabToChosenOption : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            keepOnlyChoicesInTabChain(static_cast<QWidget*>(watched)->window());
        return false;
    }

private:
    static bool offersChoice(const QRadioButton* option, const QWidget* window) {
        return option->isChecked() && option->autoExclusive() && option->isEnabled() &&
               option->isVisibleTo(window);
    }

    static bool groupHasChoice(const QRadioButton* option, const QWidget* window) {
        const auto group =
            option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        return std::any_of(group.begin(), group.end(),
                           [window](const QRadioButton* o) { return offersChoice(o, window); });
    }

    static void keepOnlyChoicesInTabChain(QWidget* window) {
        for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
            if (!option->autoExclusive() || option->focusPolicy() == Qt::NoFocus) continue;
            const bool inChain = option->isChecked() || !groupHasChoice(option, window);
            option->setFocusPolicy(inChain ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
};

// A window of the program is announced as a window (a modal one as a dialog), not as the "filler"
// a screen reader takes a plain widget for. Qt asks factories from the most derived class up, so
// this one is asked about each window class before Qt's own are asked about QWidget.
QAccessibleInterface* windowAsWindow(const QString& className, QObject* object) {
    auto* window = qobject_cast<QWidget*>(object);
    if (!window || !window->isWindow() || className.startsWith(u'Q')) return nullptr;
    const QMetaObject* qtClass = window->metaObject();
    while (!QByteArray(qtClass->className()).startsWith('Q')) qtClass = qtClass->superClass();
    if (qtClass != &QWidget::staticMetaObject) return nullptr;  // Qt's own knows a dialog
    const bool dialog = window->windowType() == Qt::Dialog || window->isModal();
    return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
}

void installWindowHabits() {
    // A program without widgets (a test, a tool) has a QCoreApplication only.
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new WideLists(app));
    app->installEventFilter(new TabToChosenOption(app));
    QAccessible::installFactory(windowAsWindow);
}
Q_COREAPP_STARTUP_FUNCTION(installWindowHabits)

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget), type_(type), handler_(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_ &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            handler_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

// The button a mouse press is moving the focus to, while the widget it leaves hears of it (its
// focus-out handlers, a picker taking its typed entry), before the button has the press.
class PressFocus : public QObject {
public:
    static void watch() {
        static PressFocus* watcher = nullptr;
        if (!watcher) {
            watcher = new PressFocus(qApp);
            qApp->installEventFilter(watcher);
        }
    }
    static QAbstractButton* target() { return target_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            target_ = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        else if (event->type() == QEvent::FocusIn)
            target_ = nullptr;
        return false;
    }

private:
    using QObject::QObject;
    static inline QPointer<QAbstractButton> target_;
};

// Ends one press of a button: the press the mouse is making (or has made) on it is swallowed
// with its release, so the button never clicks. Any other press first lets it go.
class PressEnder : public QObject {
public:
    explicit PressEnder(QAbstractButton* button) : QObject(button), button_(button) {
        // One press, one ender: a second would outlive the release the first swallows.
        for (PressEnder* other : button->findChildren<PressEnder*>(Qt::FindDirectChildrenOnly))
            if (other != this) delete other;
        button->setDown(false);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (watched == button_) return true;
                done();
                return false;
            case QEvent::MouseButtonRelease:
                done();
                return watched == button_;
            default:
                return false;
        }
    }

private:
    // At once: the next press may come before the event loop turns.
    void done() {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QAbstractButton* button_;
};

// When a press, by the mouse or a key, last acted on a button of one window that acts on the
// record shown: a press that follows within the double-click interval (a double click, a worn
// mouse's second click, a key struck twice) would act on a record the first one put on screen a
// moment ago, and does nothing. The window system's stamps, not the time the press is handled: a
// second click waits in the queue while the first one's delete runs. An event without a stamp (a
// synthesized one) is timed by the program's clock, as is any press compared with one.
class RecordPresses : public QObject {
public:
    struct Press {
        quint64 stamp;  // 0: none
        qint64 clockMs;
    };

    static RecordPresses* of(QWidget* window) {
        const auto name = QStringLiteral("recordPresses");
        if (auto* kept = window->findChild<RecordPresses*>(name, Qt::FindDirectChildrenOnly))
            return kept;
        auto* made = new RecordPresses(window);
        made->setObjectName(name);
        return made;
    }

    static Press pressAt(quint64 stamp) { return {stamp, Clock::now().toMSecsSinceEpoch()}; }

    // Whether `press` acts; one that acts starts a new interval.
    bool acts(const Press& press) {
        const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (lastActed_) {
            const qint64 gap = press.stamp && lastActed_->stamp
                                   ? qint64(press.stamp) - qint64(lastActed_->stamp)
                                   : press.clockMs - lastActed_->clockMs;
            if (gap >= 0 && gap < interval) return false;
        }
        lastActed_ = press;
        return true;
    }

private:
    using QObject::QObject;
    std::optional<Press> lastActed_;
};

// The stamp of the key last offered to the focused control before any shortcut is looked for:
// an access key reaches its button as a shortcut, which carries no stamp of its own.
class ShortcutKeys : public QObject {
public:
    static quint64 lastStamp() {
        static auto* watcher = [] {
            auto* made = new ShortcutKeys(qApp);
            qApp->installEventFilter(made);
            return made;
        }();
        return watcher->stamp_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride)
            stamp_ = static_cast<QKeyEvent*>(event)->timestamp();
        return false;
    }

private:
    using QObject::QObject;
    quint64 stamp_ = 0;
};

// Watches the buttons that act on the record shown, one watcher for the program: the mouse's
// presses, Space on the focused button, its access key.
class RecordButtons : public QObject {
public:
    static void watch(QAbstractButton* button) {
        static auto* watcher = new RecordButtons(qApp);
        ShortcutKeys::lastStamp();  // watching from the first button on
        button->installEventFilter(watcher);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A button being destroyed is sent events after it stopped being a button.
        if (!startsPress(event)) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled()) return false;
        const auto press = RecordPresses::pressAt(stampOf(event));
        // Swallowed, the press leaves the button up, and its release clicks nothing.
        return !RecordPresses::of(button->window())->acts(press);
    }

private:
    using QObject::QObject;

    static bool startsPress(const QEvent* event) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
            case QEvent::KeyPress: {  // the keys a button clicks on at their release
                const auto* key = static_cast<const QKeyEvent*>(event);
                return !key->isAutoRepeat() &&
                       (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select);
            }
            case QEvent::Shortcut:  // an ambiguous one only moves the focus
                return !static_cast<const QShortcutEvent*>(event)->isAmbiguous();
            default:
                return false;
        }
    }

    // A key press may carry none either: Qt 6.4 on X11 hands a widget its keys without them.
    static quint64 stampOf(const QEvent* event) {
        if (event->type() == QEvent::Shortcut) return ShortcutKeys::lastStamp();
        return static_cast<const QInputEvent*>(event)->timestamp();
    }
};

// Enter in a box presses a button, by the rule its own presses keep; a held key is one press.
class EnterPresses : public QObject {
public:
    EnterPresses(QWidget* box, QAbstractButton* button) : QObject(box), button_(button) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (!key->isAutoRepeat() && button_ && button_->isEnabled() &&
            RecordPresses::of(button_->window())->acts(RecordPresses::pressAt(key->timestamp())))
            button_->click();
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
};

// A box over a list's text: while it shows, the list leaves the Tab chain, and the box opens the
// list with the keys the list itself would take.
class ListUnderCover : public QObject {
public:
    ListUnderCover(QLineEdit* cover, QComboBox* list)
        : QObject(cover),
          cover_(cover),
          list_(list),
          ownPolicy_(list->focusPolicy()),
          textPolicy_(list->lineEdit() ? list->lineEdit()->focusPolicy() : Qt::NoFocus) {
        cover->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                follow();
                return false;
            case QEvent::KeyPress:
                return opened(static_cast<QKeyEvent*>(event));
            default:
                return false;
        }
    }

private:
    void follow() {
        if (!list_) return;
        const bool covered = cover_->isVisibleTo(cover_->parentWidget());
        if (covered && list_->hasFocus()) cover_->setFocus(Qt::OtherFocusReason);
        list_->setFocusPolicy(covered ? Qt::NoFocus : ownPolicy_);
        // Its text box too: Tab would stop there on its own.
        if (QLineEdit* text = list_->lineEdit())
            text->setFocusPolicy(covered ? Qt::NoFocus : textPolicy_);
    }

    bool opened(const QKeyEvent* key) {
        const bool alt = key->modifiers() & Qt::AltModifier;
        const bool opens = (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) ||
                           (key->key() == Qt::Key_F4 && !alt);
        if (!opens || !list_ || !list_->isEnabled() || list_->count() == 0) return false;
        list_->showPopup();
        return true;
    }

    QLineEdit* cover_;
    QPointer<QComboBox> list_;
    Qt::FocusPolicy ownPolicy_, textPolicy_;
};

// Enter or Space on a list chooses its current item, as a click on it does.
class ItemChosenByKey : public QObject {
public:
    ItemChosenByKey(QListWidget* list, std::function<void(QListWidgetItem*)> handler)
        : QObject(list), list_(list), handler_(std::move(handler)) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
            key->key() != Qt::Key_Space)
            return false;
        if (QListWidgetItem* item = list_->currentItem(); item && list_->isEnabled())
            handler_(item);
        return true;
    }

private:
    QListWidget* list_;
    std::function<void(QListWidgetItem*)> handler_;
};

// A dialog, not Qt::Tool: see prepareWindow.
constexpr Qt::WindowFlags kToolWindow =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

QSize twipsSize(int width, int height) {
    return {text::twipsToPixels(width), text::twipsToPixels(height)};
}

void prepareWindow(QWidget* window, const QString& name, const QString& caption,
                   Qt::WindowFlags kind) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowFlags(kind | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    PressFocus::watch();
}

void prepareWindow(QWidget* window, const QString& name, const QString& caption, QSize twipsSize,
                   Qt::WindowFlags kind) {
    prepareWindow(window, name, caption, kind);
    window->setFixedSize(text::twipsToPixels(twipsSize.width()),
                         text::twipsToPixels(twipsSize.height()));
    ui::centreOnScreen(window);
}

void widenForTitle(QWidget* window) {
    constexpr int kIconAndButtons = 140;  // openbox: an icon, three buttons and their margins
    QFont bold = window->font();
    bold.setBold(true);
    const int needed =
        QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + kIconAndButtons;
    const int extra = needed - window->width();
    if (extra <= 0) return;
    window->setFixedWidth(needed);
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->x() + extra / 2, control->y());
}

namespace {

const QString kScrolledControls = QStringLiteral("scrolledControls");

// The screen's room for the window's inside: its title bar and borders take the rest.
QSize roomOnScreen(const QWidget* window) {
    constexpr int kTitleAndBorders = 32;  // before the window manager has framed it
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = screen->availableGeometry().size();
    return {room.width() - std::max(frame.width(), 2),
            room.height() - std::max(frame.height(), kTitleAndBorders)};
}

// Moves the window's controls into a scrolling part that fills the window.
QWidget* scrollControls(QWidget* window) {
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("scrolledArea"));
    area->setFrameShape(QFrame::NoFrame);
    auto* controls = new QWidget;
    controls->setObjectName(kScrolledControls);
    const QPointer<QWidget> focused = window->focusWidget();  // a control moved loses it
    const QObjectList children = window->children();  // a copy: each control leaves the list
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control == area || control->isWindow()) continue;
        const bool shown = !control->isHidden();
        const QRect at = control->geometry();
        control->setParent(controls);
        control->setGeometry(at);
        control->setVisible(shown);
    }
    area->setWidget(controls);
    area->show();
    if (focused) focused->setFocus();
    return controls;
}

}  // namespace

QWidget* controlsHolder(QWidget* window) {
    auto* scrolled = window->findChild<QWidget*>(kScrolledControls);
    return scrolled ? scrolled : window;
}

void fitOnScreen(QWidget* window, QSize size) {
    const QSize room = roomOnScreen(window);
    QWidget* controls = controlsHolder(window);
    if (controls == window && size.width() <= room.width() && size.height() <= room.height()) {
        window->setFixedSize(size);
        return;
    }
    if (controls == window) controls = scrollControls(window);
    controls->setFixedSize(size);
    auto* area = qobject_cast<QScrollArea*>(controls->parentWidget()->parentWidget());
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool tall = size.height() > room.height();
    const bool wide = size.width() + (tall ? bar : 0) > room.width();
    const QSize shown(std::min(size.width() + (tall ? bar : 0), room.width()),
                      std::min(size.height() + (wide ? bar : 0), room.height()));
    window->setFixedSize(shown);
    area->setGeometry(QRect(QPoint(0, 0), shown));
}

void prepareToolWindow(QWidget* window, const QString& name, const QString& caption,
                       const QFont& font) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowFlags(kToolWindow);
    window->setFont(font);
}

void makeToolWindow(QWidget* window, const QString& name, const QString& caption, int widthTwips,
                    int heightTwips) {
    prepareToolWindow(window, name, caption, fonts::named(QStringLiteral("MS Sans Serif"), 8.25));
    window->setFixedSize(text::twipsToPixels(widthTwips) - 6,
                         text::twipsToPixels(heightTwips) - 25);
    ui::centreOnScreen(window);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
              Qt::Alignment alignment) {
    auto* l = make<QLabel>(parent, name, geometry);
    l->setText(caption);
    l->setAlignment(alignment);
    return l;
}

QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry) {
    auto* l = make<QLabel>(parent, name, geometry);
    l->setText(caption);
    l->setWordWrap(true);
    return l;
}

QLabel* plainLabel(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& geometry, Qt::Alignment alignment) {
    QLabel* l = label(parent, name, caption, geometry, alignment);
    l->setFont(parent->window()->font());
    return l;
}

QLabel* buddyLabel(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& geometry, QWidget* buddy) {
    QLabel* l = label(parent, name, caption, geometry, Qt::AlignRight | Qt::AlignVCenter);
    l->setBuddy(buddy);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry, const QString& style) {
    auto* b = make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    if (!style.isEmpty()) b->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(style));
    return b;
}

QLineEdit* box(QWidget* parent, const QString& name, const QRect& geometry, int maxLength) {
    auto* b = make<QLineEdit>(parent, name, geometry);
    limitText(b, maxLength < 32767 ? maxLength : -1);
    return b;
}

// An editable QComboBox reports Enter on, or leaving, a typed entry as `activated`, the same
// signal as a pick: both come from its box's editingFinished.
QComboBox* picker(QWidget* parent, const QString& name, const QRect& geometry, ChoiceEnds rule) {
    auto* combo = make<QComboBox>(parent, name, geometry);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (rule != ChoiceEnds::ListPickEnterOrLeaving)
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    else  // a choice taken as a press moves the focus out ends that press
        QObject::connect(combo, &QComboBox::activated, combo, [combo] { endPressUnderway(combo); });
    PressFocus::watch();
    // Inline completion would turn a typed "0001234" into the listed "00012345".
    if (rule == ChoiceEnds::ListPickOnly) combo->setCompleter(nullptr);
    // Qt tells a screen reader of a new list entry only: a typed text, or one the program fills
    // in for a chosen record, would leave the reader saying the value it had before.
    QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                     [combo] { ListsToldOnce::textChanged(combo); });
    return combo;
}

namespace {

// The application's style, but a drop-down list opens below its box.
class ListBelowStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

void listBelow(QComboBox* list) {
    // One style for every such list, made with the first and kept for the run.
    static QPointer<ListBelowStyle> style;
    if (!style) style = new ListBelowStyle;
    style->setParent(qApp);
    list->setStyle(style);
    // Its box keeps the size it was given: sized by its contents, it would measure every entry
    // when first shown.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* rows = qobject_cast<QListView*>(list->view())) rows->setUniformItemSizes(true);
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry) {
    auto* button = make<QRadioButton>(parent, name, geometry);
    button->setText(caption);
    return button;
}

void nameAfter(QWidget* control, const QString& caption) {
    QString name = caption;
    name.remove(u'&');
    while (name.endsWith(u':') || name.endsWith(u' ')) name.chop(1);
    control->setAccessibleName(name.trimmed());
}

namespace {

ReaderListener g_readerListener = nullptr;

// A message to screen readers: an object of the notification role, shown with the words as its
// name. Orca 43 speaks a notification as it shows; a changed description or name of the focused
// control reaches it from Qt 6.4 as the object instead of the words, and it says nothing.
class ReaderNotice : public QWidget {
public:
    ReaderNotice(QWidget* window, const QString& words) : QWidget(window) {
        setObjectName(QStringLiteral("readerNotice"));
        setAccessibleName(words);
        setGeometry(0, 0, 1, 1);  // paints nothing, takes no click nor the focus
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
};

QAccessibleInterface* noticeInterface(const QString&, QObject* object) {
    if (auto* notice = dynamic_cast<ReaderNotice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

// A reader reads a notice's words when it comes to its event, later: each message has a notice
// of its own, kept while the next few are told.
constexpr qsizetype kNoticesKept = 4;

}  // namespace

void announce(QWidget* at, const QString& text) {
    // The line keeps the words told last, for a reader that reads the window through.
    at->setAccessibleDescription(text);
    notifyReader(at, text);
}

void notifyReader(QWidget* inWindow, const QString& text) {
    static const bool installed = [] {
        QAccessible::installFactory(&noticeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    QWidget* window = inWindow->window();
    QList<QWidget*> told = window->findChildren<QWidget*>(QStringLiteral("readerNotice"));
    for (QWidget* notice : told) notice->hide();
    while (told.size() >= kNoticesKept) delete told.takeFirst();
    auto* notice = new ReaderNotice(window, text);
    notice->show();  // Qt tells an attached reader itself; a listener hears it here
    if (g_readerListener && notice->isVisible()) {
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        g_readerListener(&shown);
    }
}

namespace {

const char* const kToldValue = "toldValue";  // a list's text a reader was told last
int g_listsHeldBack = 0;
QList<QPointer<QComboBox>> g_listsChanged;

}  // namespace

ListsToldOnce::ListsToldOnce() {
    ++g_listsHeldBack;
}

ListsToldOnce::~ListsToldOnce() {
    if (--g_listsHeldBack > 0) return;
    const QList<QPointer<QComboBox>> changed = std::exchange(g_listsChanged, {});
    for (const QPointer<QComboBox>& list : changed)
        if (list && list->currentText() != list->property(kToldValue).toString()) tellValue(list);
}

void ListsToldOnce::textChanged(QComboBox* list) {
    if (g_listsHeldBack == 0)
        tellValue(list);
    else if (!g_listsChanged.contains(list))
        g_listsChanged.append(list);
}

void tellValue(QComboBox* list) {
    list->setProperty(kToldValue, list->currentText());
    QAccessibleValueChangeEvent changed(list, list->currentText());
    tellReader(&changed);
}

void tellReader(QAccessibleEvent* event) {
    if (g_readerListener) g_readerListener(event);
    QAccessible::updateAccessibility(event);
}

void listenAsReader(ReaderListener listener) {
    g_readerListener = listener;
}

void fitCaptions(const QList<QAbstractButton*>& buttons, qreal smallestPoints) {
    auto allFit = [&buttons] {
        return std::all_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) {
            return b->sizeHint().width() <= b->width();
        });
    };
    while (!buttons.isEmpty() && !allFit()) {
        QFont smaller = buttons.first()->font();
        if (smaller.pointSizeF() - 0.25 < smallestPoints) return;
        smaller.setPointSizeF(smaller.pointSizeF() - 0.25);
        for (QAbstractButton* b : buttons) b->setFont(smaller);
    }
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets) w->setEnabled(enabled);
}

void listUnder(QLineEdit* cover, QComboBox* list) {
    new ListUnderCover(cover, list);
}

void endPressUnderway(QWidget* window) {
    QAbstractButton* pressed = PressFocus::target();
    if (pressed && pressed->window() == window->window()) new PressEnder(pressed);
}

void pressOnceShown(std::initializer_list<QAbstractButton*> buttons) {
    for (QAbstractButton* button : buttons) RecordButtons::watch(button);
}

void enterPresses(QWidget* box, QAbstractButton* button) {
    new EnterPresses(box, button);
}

void onFocusOut(QWidget* widget, std::function<void()> handler) {
    PressFocus::watch();
    new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}

void onFocusIn(QWidget* widget, std::function<void()> handler) {
    new FocusWatcher(widget, QEvent::FocusIn, std::move(handler));
}

void stopWatchingFocus(QWidget* window) {
    QList<FocusWatcher*> watchers;
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* watcher = dynamic_cast<FocusWatcher*>(child)) watchers << watcher;
    qDeleteAll(watchers);
}

void tabInOrder(std::initializer_list<QWidget*> controls) {
    QWidget* before = nullptr;
    for (QWidget* at : controls) {
        if (before) QWidget::setTabOrder(before, at);
        before = at;
    }
}

void onItemChosen(QListWidget* list, ChosenBy mouse,
                  std::function<void(QListWidgetItem*)> handler) {
    QObject::connect(
        list,
        mouse == ChosenBy::Click ? &QListWidget::itemClicked : &QListWidget::itemDoubleClicked,
        list, handler);
    new ItemChosenByKey(list, std::move(handler));
}

}  // namespace parts
