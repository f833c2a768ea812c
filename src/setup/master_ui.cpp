/*
 * Builds the set-up windows' controls and ties them to the running station. The control helpers
 * create a named, placed widget through make, then set its caption, length, style or behaviour.
 * The station helpers each look up the station instance first and do nothing when none runs, so
 * the windows also work alone. FocusWatcher turns focus events into plain callbacks, and
 * fitCaptions shrinks a button group's font in small steps.
 */
#include "setup/master_ui.h"

#include <QApplication>
#include <QFocusEvent>
#include <QScreen>
#include <algorithm>

#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "station/window_fonts.h"

namespace setupui {
namespace {

// An event filter parented to the watched widget, so it is deleted with it; it fires only for its
// one event type and skips focus changes caused by a popup, such as a combo box's list opening.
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
        // Returns false so the widget still handles the focus event itself.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

}  // namespace

void prepareWindow(QWidget* window, const char* name, const char* caption, Qt::WindowType kind) {
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(QString::fromLatin1(caption));
    // CustomizeWindowHint with only the title and close hints added leaves out the minimise and
    // maximise buttons.
    window->setWindowFlags(kind | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QLabel* label(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* l = make<QLabel>(parent, name, geometry);
    l->setText(QString::fromLatin1(caption));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect geometry,
                    const char* style) {
    auto* b = make<QPushButton>(parent, name, geometry);
    b->setText(QString::fromLatin1(caption));
    // An empty style keeps the default look; otherwise the body is wrapped in a QPushButton rule.
    if (*style)
        b->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(QLatin1StringView(style)));
    return b;
}

QLineEdit* box(QWidget* parent, const char* name, QRect geometry, int maxLength) {
    auto* b = make<QLineEdit>(parent, name, geometry);
    b->setMaxLength(maxLength);
    return b;
}

QComboBox* dropDown(QWidget* parent, const char* name, QRect geometry) {
    auto* combo = make<QComboBox>(parent, name, geometry);
    // The text can be typed, but with NoInsert what is typed is never added to the list as a new
    // entry.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QGroupBox* redFrame(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* frame = make<QGroupBox>(parent, name, geometry);
    frame->setTitle(QString::fromLatin1(caption));
    // The selectors name this frame's object name, so group boxes nested inside it keep their own
    // look.
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; font-size: 9.75pt; }"
                                        "QGroupBox#%1::title { color: red; }")
                             .arg(QLatin1StringView(name)));
    return frame;
}

QSize twipsSize(int width, int height) {
    return {text::twipsToPixels(width), text::twipsToPixels(height)};
}

void fitCaptions(const QList<QAbstractButton*>& buttons, qreal smallestPoints) {
    auto allFit = [&buttons] {
        return std::all_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) {
            return b->sizeHint().width() <= b->width();
        });
    };
    // Every button gets the first button's font less a quarter point. From 8.25 pt with the floor
    // at 7.0 there are at most five steps, to 7.0; the next, 6.75, is under the floor, so it
    // returns even if a caption still overflows. An empty list returns at once.
    while (!buttons.isEmpty() && !allFit()) {
        QFont smaller = buttons.first()->font();
        if (smaller.pointSizeF() - 0.25 < smallestPoints) return;
        smaller.setPointSizeF(smaller.pointSizeF() - 0.25);
        for (QAbstractButton* b : buttons) b->setFont(smaller);
    }
}

Wexbury1* station() {
    return Wexbury1::instance();
}

void switchTimer1(bool on) {
    if (Wexbury1* s = station()) s->Timer1->setEnabled(on);
}

void switchTimers(bool on) {
    if (Wexbury1* s = station()) {
        s->Timer1->setEnabled(on);
        s->Timer2->setEnabled(on);
    }
}

void stationSetNoTimer() {
    if (Wexbury1* s = station()) s->SetNoTimer();
}

void stationSetTimer() {
    if (Wexbury1* s = station()) s->SetTimer();
}

void resumeStation() {
    Wexbury1* s = station();
    if (!s) return;
    s->SetTimer();
    // A gIndividual of -1 leaves Timer2 off after SetTimer.
    if (programState().gIndividual != -1) s->Timer2->setEnabled(true);
}

BusyCursor::BusyCursor() {
    // Qt keeps override cursors as a stack; each BusyCursor pushes one and its destructor pops it,
    // so nested ones unwind in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

Database openDatabase() {
    return Database::open(programState().DatabasePath);
}

Database bindCursor(DataCursor Wexbury1::*cursor, const QString& recordSource) {
    DataCursor unbound;  // without a station the rows are read all the same
    Wexbury1* s = station();
    // Both branches are DataCursor lvalues, so the conditional yields the station's own cursor,
    // not a copy, and bind acts on it.
    return (s ? s->*cursor : unbound).bind(recordSource);
}

void onFocusOut(QWidget* widget, std::function<void()> handler) {
    // Each call adds another watcher, so registering twice on one widget runs both handlers.
    new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}

void onFocusIn(QWidget* widget, std::function<void()> handler) {
    new FocusWatcher(widget, QEvent::FocusIn, std::move(handler));
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets) w->setEnabled(enabled);
}

}  // namespace setupui
