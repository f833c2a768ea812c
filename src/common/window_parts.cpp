#include "common/window_parts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "common/box_text.h"
#include "common/printer.h"
#include "common/program_state.h"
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
// there; Qt would stop at whichever option comes first.
class TabToChosenOption : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* option = qobject_cast<QRadioButton*>(watched);
        if (!option || option->isChecked() || !option->autoExclusive() ||
            (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        for (QRadioButton* other :
             option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (other->isChecked() && other->autoExclusive() && other->isEnabled() &&
                other->isVisible()) {
                other->setFocus(reason);
                break;
            }
        return false;
    }
};

void installWindowHabits() {
    // A program without widgets (a test, a tool) has a QCoreApplication only.
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new WideLists(app));
    app->installEventFilter(new TabToChosenOption(app));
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

constexpr Qt::WindowFlags kToolWindow =
    Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

QGroupBox* styledFrame(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& geometry, const QString& styleSheet) {
    auto* frame = make<QGroupBox>(parent, name, geometry);
    frame->setTitle(caption);
    frame->setStyleSheet(styleSheet);
    return frame;
}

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
}

void prepareWindow(QWidget* window, const QString& name, const QString& caption, QSize twipsSize,
                   Qt::WindowFlags kind) {
    prepareWindow(window, name, caption, kind);
    window->setFixedSize(text::twipsToPixels(twipsSize.width()),
                         text::twipsToPixels(twipsSize.height()));
    ui::centreOnScreen(window);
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
    // Inline completion would turn a typed "0001234" into the listed "00012345".
    if (rule == ChoiceEnds::ListPickOnly) combo->setCompleter(nullptr);
    return combo;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry) {
    auto* button = make<QRadioButton>(parent, name, geometry);
    button->setText(caption);
    return button;
}

QGroupBox* redFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry) {
    return styledFrame(parent, name, caption, geometry,
                       QStringLiteral("QGroupBox#%1 { font-weight: bold; font-size: 9.75pt; }"
                                      "QGroupBox#%1::title { color: red; }")
                           .arg(name));
}

QGroupBox* redCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& geometry) {
    return styledFrame(parent, name, caption, geometry,
                       QStringLiteral("QGroupBox { color: rgb(255, 0, 0); font-weight: bold; }"));
}

void nameAfter(QWidget* control, const QString& caption) {
    QString name = caption;
    name.remove(u'&');
    while (name.endsWith(u':') || name.endsWith(u' ')) name.chop(1);
    control->setAccessibleName(name.trimmed());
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

void colour(QWidget* widget, const Colours& colours) {
    QPalette palette = widget->palette();
    const auto set = [&palette](const std::optional<QColor>& colour,
                                std::initializer_list<QPalette::ColorRole> roles) {
        if (colour)
            for (QPalette::ColorRole role : roles) palette.setColor(role, *colour);
    };
    set(colours.text, {QPalette::WindowText});
    set(colours.face, {QPalette::Window});
    set(colours.boxText, {QPalette::Text, QPalette::ButtonText});
    set(colours.boxFace, {QPalette::Base, QPalette::Button});
    widget->setPalette(palette);
    if (colours.face) widget->setAutoFillBackground(true);
}

QLabel* banner(QWidget* parent, const QString& name, const QString& caption, int widthTwips,
               const QColor& back, const QColor& fore) {
    QRect band375 = twips(0, 0, widthTwips, 375);
    band375.setWidth(qMin(band375.width(), parent->width()));  // the frame takes its share
    QLabel* band = wrappedLabel(parent, name, caption, band375);
    band->setAlignment(Qt::AlignCenter);
    band->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 13.5, true));
    colour(band, {.text = fore, .face = back});
    return band;
}

QPushButton* bannerButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& geometry) {
    auto* b = make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    b->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 14, true));
    b->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(16, 119, 128),"
        " stop:1 rgb(51, 98, 115)); color: white; border: 2px solid rgb(40, 60, 70);"));
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("decoration", true);  // the keyboard passes it by
    return b;
}

void makeBanner(QLabel* band) {
    band->setFont(fonts::named(QStringLiteral("Courier New"), 12, true));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ButtonText));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
    band->setPalette(palette);
}

QToolButton* calendarButton(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* button = make<QToolButton>(parent, name, geometry);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Calendar"));
    return button;
}

DateRanges dateRanges(QWidget* parent, const QString& frameName, const QRect& frameGeometry,
                      const QString& startName, const QString& endName) {
    DateRanges d;
    d.frame = make<QGroupBox>(parent, frameName, frameGeometry);
    d.frame->setTitle(QStringLiteral("Date Ranges"));
    d.optDefault = option(d.frame, QStringLiteral("optDefault"), QStringLiteral("All Dates"),
                          twips(120, 300, 1300, 255));
    d.optToday = option(d.frame, QStringLiteral("optToday"), QStringLiteral("Today"),
                        twips(1560, 300, 1100, 255));
    d.optMonth = option(d.frame, QStringLiteral("optMonth"), QStringLiteral("This Month"),
                        twips(2880, 300, 1400, 255));
    d.optDefault->setChecked(true);
    d.caption = make<QLabel>(d.frame, QStringLiteral("Label4"), twips(120, 620, 4200, 195));
    d.caption->setText(QStringLiteral("Starting on                          Ending on"));
    d.start = make<QLineEdit>(d.frame, startName, twips(120, 840, 1320, 285));
    d.end = make<QLineEdit>(d.frame, endName, twips(2040, 840, 1320, 285));
    for (int i = 0; i < 2; ++i)
        d.image[i] = calendarButton(d.frame, QStringLiteral("Image1(%1)").arg(i),
                                    twips(i == 0 ? 1450 : 3370, 840, 285, 270));
    // One caption stands over both boxes: each is named by its half of it.
    nameAfter(d.start, QStringLiteral("Starting on"));
    nameAfter(d.end, QStringLiteral("Ending on"));
    nameAfter(d.image[0], QStringLiteral("Starting on, from the calendar"));
    nameAfter(d.image[1], QStringLiteral("Ending on, from the calendar"));
    return d;
}

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QDate dateIn(const QLineEdit* box) {
    return text::slashDate(box->text()).value_or(QDate());
}

void onFocusOut(QWidget* widget, std::function<void()> handler) {
    new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}

void onFocusIn(QWidget* widget, std::function<void()> handler) {
    new FocusWatcher(widget, QEvent::FocusIn, std::move(handler));
}

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

// Takes every key the program is handed while installed. Shortcut checks are answered as taken,
// so a typed access key opens no menu behind the step's back.
class SlowStep::Keeper : public QObject {
public:
    explicit Keeper(TypedAhead& kept) : kept_(kept) { qApp->installEventFilter(this); }
    ~Keeper() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                if (forOpenBox(receiver)) return false;
                event->accept();
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                if (forOpenBox(receiver)) return false;
                const auto* key = static_cast<const QKeyEvent*>(event);
                kept_.keys_.append(
                    {key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat()});
                return true;
            }
            default:
                return false;
        }
    }

private:
    // A box the step itself opened (a failure to report) takes its own keys.
    static bool forOpenBox(const QObject* receiver) {
        const QWidget* box = QApplication::activeModalWidget();
        if (!box) return false;
        if (receiver->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(receiver);
            return widget == box || box->isAncestorOf(widget);
        }
        return receiver == box->windowHandle();
    }

    TypedAhead& kept_;
};

SlowStep::SlowStep(QWidget* askingWindow)
    : kept_(own_), askingWindow_(askingWindow), keeper_(std::make_unique<Keeper>(kept_)) {}

SlowStep::SlowStep(TypedAhead& kept) : kept_(kept), keeper_(std::make_unique<Keeper>(kept_)) {}

// The keys typed during the step wait in the program's queue: reading them now, with the keeper
// still in place, is what keeps them from the window that happens to be active.
SlowStep::~SlowStep() {
    QCoreApplication::processEvents();
    keeper_.reset();
    if (askingWindow_) own_.typeInto(askingWindow_);
}

void TypedAhead::typeInto(QWidget* window) {
    const QList<Key> keys = std::exchange(keys_, {});
    const QPointer<QWidget> guarded(window);
    for (const Key& key : keys) {
        // A key that closed the window leaves the rest no place to go.
        if (!guarded || !guarded->isVisible()) return;
        QWidget* box = window->focusWidget() ? window->focusWidget() : window;
        QKeyEvent event(key.type, key.key, key.modifiers, key.text, key.autoRepeat);
        QCoreApplication::sendEvent(box, &event);
    }
}

Database openDatabase() {
    return Database::open(programState().DatabasePath);
}

QString databaseError(const Database& db) {
    return db.error().isError() ? plainWords(db.error())
                                : QStringLiteral("The database could not be opened.");
}

}  // namespace parts
