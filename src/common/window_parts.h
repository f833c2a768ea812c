#pragma once
// The parts every window is built of: windows and controls placed in twips under their names,
// labels, buttons, boxes and frames, colours and banners, the "Date Ranges" frame with its
// calendar buttons and the date boxes it fills, and reacting to a control's focus.

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "common/controls.h"
#include "common/database.h"

namespace parts {

using controls::make;
using controls::twips;

QSize twipsSize(int width, int height);

// Windows

// A fixed-size top-level window without minimise or maximise button; `kind` Qt::Dialog or
// Qt::Tool (no task-bar button).
void prepareWindow(QWidget* window, const QString& name, const QString& caption,
                   Qt::WindowFlags kind);
// The same, of the given inner size in twips, centred on its screen.
void prepareWindow(QWidget* window, const QString& name, const QString& caption, QSize twipsSize,
                   Qt::WindowFlags kind = Qt::Dialog);
// A fixed tool window without minimise or maximise button, kept out of the task bar.
void prepareToolWindow(QWidget* window, const QString& name, const QString& caption,
                       const QFont& font);
// The same in "MS Sans Serif" 8.25, centred; its outer size is given in twips, as the frame and
// title take their share of it.
void makeToolWindow(QWidget* window, const QString& name, const QString& caption, int widthTwips,
                    int heightTwips);

// Controls

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A label whose caption wraps onto further lines.
QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry);
// A label in the window's own font, plain even inside a frame with a bold caption.
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& geometry,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// `style` is a style sheet body such as "background-color: rgb(192, 255, 255)".
QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry, const QString& style = {});
QLineEdit* box(QWidget* parent, const QString& name, const QRect& geometry, int maxLength = 32767);

// What ends a choice in a picker (an editable drop-down list) besides a pick from its open list.
// Whatever the rule, a text typed that names no entry is never a choice.
enum class ChoiceEnds {
    ListPickOnly,            // typed text stands as typed: Enter and leaving choose nothing
    ListPickOnlyCompleted,   // the same, but typing is completed from the list as it goes
    ListPickEnterOrLeaving,  // Enter on, or leaving, a text that names an entry chooses it
};
QComboBox* picker(QWidget* parent, const QString& name, const QRect& geometry, ChoiceEnds rule);
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry);
// A frame whose caption stands out in bold red (9.75 points).
QGroupBox* redFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry);
// A frame whose caption, and the captions of frames inside it, are bold red in the window's size.
QGroupBox* redCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& geometry);

// Names a control for screen readers after the caption it stands beside, where that caption
// cannot be its buddy (it lies in another frame, or stands for several controls).
void nameAfter(QWidget* control, const QString& caption);

// The substitute faces run wider than the ones the windows were laid out for: shrinks the font
// of `buttons` together, a quarter point at a time, until every caption fits its button.
void fitCaptions(const QList<QAbstractButton*>& buttons, qreal smallestPoints = 7.0);

// Entry boxes are enabled only while their window edits an entry.
void enableAll(std::initializer_list<QWidget*> widgets, bool enabled);

// Colours

// A control's or window's colours, by what each is for. A role left out keeps the colour the
// widget has (or inherits); a window's roles pass on to the controls inside it.
struct Colours {
    std::optional<QColor> text = std::nullopt;     // captions and labels
    std::optional<QColor> face = std::nullopt;     // the widget's own background, filled in
    std::optional<QColor> boxText = std::nullopt;  // what boxes, lists and buttons show
    std::optional<QColor> boxFace = std::nullopt;  // the inside of boxes and lists, the face of buttons
};
void colour(QWidget* widget, const Colours& colours);

// Banners

// The bold centred title band of the window's top edge.
QLabel* banner(QWidget* parent, const QString& name, const QString& caption, int widthTwips,
               const QColor& back, const QColor& fore);
// A picture button across the window's top, with the program's name; it does nothing.
QPushButton* bannerButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& geometry);
// The heading band under the banner: bold "Courier New" 12, highlight text on the button-text
// colour.
void makeBanner(QLabel* band);

// Dates

QToolButton* calendarButton(QWidget* parent, const QString& name, const QRect& geometry);

// A hidden calendar whose pick, by click or Enter, goes to `picked`.
template <class W>
QCalendarWidget* popupCalendar(W* window, const QRect& geometry, void (W::*picked)(const QDate&)) {
    auto* calendar = make<QCalendarWidget>(window, QStringLiteral("calDate"), geometry);
    calendar->hide();
    QObject::connect(calendar, &QCalendarWidget::clicked, window, picked);
    QObject::connect(calendar, &QCalendarWidget::activated, window, picked);
    return calendar;
}

// The "Date Ranges" frame: three presets, the two date boxes under their captions, and a
// calendar button beside each box.
struct DateRanges {
    QGroupBox* frame;
    QRadioButton *optDefault, *optToday, *optMonth;
    QLabel* caption;
    QLineEdit *start, *end;
    QToolButton* image[2];
};
DateRanges dateRanges(QWidget* parent, const QString& frameName, const QRect& frameGeometry,
                      const QString& startName, const QString& endName);

// "mm/dd/yyyy", and the day a box holds in that form or a short one ("1/5/27"); invalid when it
// holds none.
QString dateText(const QDate& date);
QDate dateIn(const QLineEdit* box);

// Focus and cursor

// Runs `handler` when `widget` loses (or gains) the keyboard focus, not when its own drop-down
// list opens.
void onFocusOut(QWidget* widget, std::function<void()> handler);
void onFocusIn(QWidget* widget, std::function<void()> handler);

// The wait cursor while a slow step runs.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Keys typed while the program could not take them, in the order typed.
class TypedAhead {
public:
    // Types the keys into `window`'s focused box (the window itself when none has the focus);
    // a window that is gone or hidden gets nothing. The keys are used up either way.
    void typeInto(QWidget* window);

private:
    friend class SlowStep;
    struct Key {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
    };
    QList<Key> keys_;
};

// A step that holds the program for a noticeable time (a code digest, a first seeding): the
// wait cursor shows while it runs, and the keys typed meanwhile are kept, so that they reach
// the window that asked for the step instead of whichever window is active when it ends (the
// station's scan box above all).
class SlowStep {
public:
    // The keys go to `askingWindow` when the step ends.
    explicit SlowStep(QWidget* askingWindow);
    // The keys go into `kept`, for a window the caller opens after the step.
    explicit SlowStep(TypedAhead& kept);
    ~SlowStep();
    SlowStep(const SlowStep&) = delete;
    SlowStep& operator=(const SlowStep&) = delete;

private:
    class Keeper;
    TypedAhead own_;
    TypedAhead& kept_;
    QPointer<QWidget> askingWindow_;
    std::unique_ptr<Keeper> keeper_;
    BusyCursor busy_;
};

// The database

// A direct open of the plant database the program state names.
Database openDatabase();
// Why a read failed, for the user.
QString databaseError(const Database& db);

}  // namespace parts
