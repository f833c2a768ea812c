#pragma once
// The parts every window is built of: windows and controls placed in twips under their names,
// labels, buttons, boxes, pickers and options, and reacting to a control's focus. Frames, banners
// and colours are in window_frames.h, dates in window_dates.h, slow steps in slow_step.h.

#include <QAbstractButton>
#include <QAccessibleEvent>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "common/controls.h"

namespace parts {

using controls::make;
using controls::twips;

QSize twipsSize(int width, int height);

// Windows

// A fixed-size top-level window without minimise or maximise button, of the window `kind`.
// The program's windows are dialogs, never Qt::Tool: a window manager hands the focus back to a
// dialog when a box over it closes, but passes over a tool ("utility") window to the station
// behind it, where the next keys are lost to the window the user was in.
void prepareWindow(QWidget* window, const QString& name, const QString& caption,
                   Qt::WindowFlags kind);
// The same, of the given inner size in twips, centred on its screen.
void prepareWindow(QWidget* window, const QString& name, const QString& caption, QSize twipsSize,
                   Qt::WindowFlags kind = Qt::Dialog);
// Window managers draw a title beside an icon and up to three buttons: a fixed window narrower
// than its title needs for that is widened, its controls moved to stay centred.
void widenForTitle(QWidget* window);
// Gives a window of fixed controls its fixed `size`; where the screen (a small one, or a large
// scale factor) cannot show that much, the window takes what the screen holds and its controls
// scroll inside it, each still reached by Tab, which scrolls it into view.
void fitOnScreen(QWidget* window, QSize size);
// The widget holding a window's controls: the window, or the scrolling part fitOnScreen made.
QWidget* controlsHolder(QWidget* window);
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
// A caption right-aligned beside `buddy`: its access key moves the focus there.
QLabel* buddyLabel(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& geometry, QWidget* buddy);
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
// A picker tells a screen reader each new text it shows.
QComboBox* picker(QWidget* parent, const QString& name, const QRect& geometry, ChoiceEnds rule);
// Tells a screen reader the text `list` shows, where it was filled with its signals held back.
void tellValue(QComboBox* list);
// While one stands, a picker's new texts are noted, not told; when the last goes, each picker
// whose text is not the one a reader was told last is told it once. A step that sets a list's
// text several times (a record shown: its boxes emptied, then filled) tells it once: told at
// every change, a reader's queue overflowed and it dropped what came next.
class ListsToldOnce {
public:
    ListsToldOnce();
    ~ListsToldOnce();
    ListsToldOnce(const ListsToldOnce&) = delete;
    ListsToldOnce& operator=(const ListsToldOnce&) = delete;
    // A picker's text changed: told now, or noted while one stands.
    static void textChanged(QComboBox* list);
};
// A drop-down list (not an editable picker) that may hold every job of the plant: it opens below
// the box as a picker's list does, its rows laid out by the first one, and the box keeps its
// size. Opened over the box, as some styles open such a list, Qt would place each of its rows at
// every opening; sized by its contents, the box would measure each of them when first shown.
void listBelow(QComboBox* list);
// `cover` lies over the text part of `list`, leaving its drop-down button beside it. While the
// box shows, the list takes no focus (Tab would stop in text no one sees, and what is typed
// there would land out of sight); the box opens the list with Alt+Down or F4, as the list would.
void listUnder(QLineEdit* cover, QComboBox* list);
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry);
// Names a control for screen readers after the caption it stands beside, where that caption
// cannot be its buddy (it lies in another frame, or stands for several controls).
void nameAfter(QWidget* control, const QString& caption);
// Tells a screen reader `text` that `at` (a status line, a title) shows without a message box,
// as a save or a refusal; the line keeps the words as its description.
void announce(QWidget* at, const QString& text);
// The same words told to a screen reader alone, through the window of `inWindow`: its notice, an
// object of the notification role shown with them (Qt 6.4 has no announcement, and Orca 43 takes
// a changed description or name from it as the object, not the words, and says nothing).
void notifyReader(QWidget* inWindow, const QString& text);
// Sends an accessibility event of the program's own. Qt passes events on only while a reader is
// attached; a listener (a test's) hears each one regardless.
void tellReader(QAccessibleEvent* event);
using ReaderListener = void (*)(QAccessibleEvent*);
void listenAsReader(ReaderListener listener);

// The substitute faces run wider than the ones the windows were laid out for: shrinks the font
// of `buttons` together, a quarter point at a time, until every caption fits its button.
void fitCaptions(const QList<QAbstractButton*>& buttons, qreal smallestPoints = 7.0);

// Entry boxes are enabled only while their window edits an entry.
void enableAll(std::initializer_list<QWidget*> widgets, bool enabled);

// Focus

// Runs `handler` when `widget` loses (or gains) the keyboard focus, not when its own drop-down
// list opens.
void onFocusOut(QWidget* widget, std::function<void()> handler);
void onFocusIn(QWidget* widget, std::function<void()> handler);
// A press on a button acts on what its window showed before the press. Called where a window
// shows another record: while a mouse press on a button of `window` is under way (a box taking
// its typed entry as the press moves the focus out of it), that press ends, and the button does
// nothing; the user sees the record and presses again.
void endPressUnderway(QWidget* window);
// `buttons` act on the record their window shows (Delete, Save, New): a press on one acts only
// on a record shown long enough to be seen. A press that comes within the double-click interval
// after one of its window's such buttons acted (a double click, a worn mouse's second click, a
// key struck twice: Space on the button, its access key) does nothing.
void pressOnceShown(std::initializer_list<QAbstractButton*> buttons);
// Enter in `box` presses `button` (a name box whose Enter saves), by the same rule.
void enterPresses(QWidget* box, QAbstractButton* button);
// Ends every such handler within `window`: its destructor calls this first, as its widgets
// still report focus changes while they go and the handlers read state that is already gone.
void stopWatchingFocus(QWidget* window);

// Tab goes through `controls` in the order given (as the window is read).
void tabInOrder(std::initializer_list<QWidget*> controls);

// Lists

// How a mouse chooses an item of a list; from the keyboard Enter or Space chooses the current one.
enum class ChosenBy { Click, DoubleClick };
// Runs `handler` with the item a user chooses in `list`.
void onItemChosen(QListWidget* list, ChosenBy mouse, std::function<void(QListWidgetItem*)> handler);

}  // namespace parts
