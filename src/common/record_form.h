#pragma once
// The boxes of a record window over its RecordEdit: a row is shown into the boxes, the boxes
// open for an entry and close again, the window's buttons follow the mode, and a save compares
// each box with what it showed. A window built on it keeps the save rule without writing it.

#include <QAction>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "common/record_edit.h"

// What follows a record window's mode: controls usable only while browsing, only during an
// entry.
struct RecordControls {
    QList<QWidget*> browsing = {}, entering = {};
    QList<QAction*> browsingTools = {}, enteringTools = {};
    // Where the focus goes when an entry ends with it on a control the end disables (the Save
    // just pressed): a harmless one, never the Delete beside it. None: the first browsing control.
    QWidget* afterEntry = nullptr;
};

class RecordForm {
public:
    // A box (a line box, a drop-down list or a notes box) and the column it shows. A fixed list
    // whose entries carry data shows the column as that data: a code, shown by its name.
    struct Box {
        QWidget* box;
        RecordEdit::Column column;
    };
    using Controls = RecordControls;
    // How a box is opened and closed; by default it is enabled and disabled.
    using Lock = std::function<void(QWidget* box, bool locked)>;

    explicit RecordForm(QList<Box> boxes, Controls controls = {}, Lock lock = {});

    // Boxes a new row is typed into besides the columns' (its key): a new row with one of them
    // filled holds typing too.
    void alsoTypedIn(QList<QWidget*> boxes);
    // Whether the entry holds typing not saved: an edit's box changed from what it showed, a
    // new row's box filled (blanks alone are none).
    bool hasChanges() const;
    // Before the entry is dropped: asks when it holds typing not saved, naming `record` ("the
    // new department", "department 05"). True to drop it.
    bool mayDrop(QWidget* asking, const QString& record) const;

    RecordEdit::Mode mode() const { return edit_.mode(); }
    bool entering() const { return edit_.entering(); }
    bool hasRow() const { return edit_.hasRow(); }
    const RecordEdit& edit() const { return edit_; }

    // Shows the row as read (one value per box, Nulls kept) and goes back to browsing.
    void show(const QVariantList& stored);
    // No row: the boxes empty, browsing.
    void showNothing();
    // Opens the boxes on the shown row; false when none is shown.
    bool beginEdit();
    // Empties and opens the boxes for a new row.
    void beginNew();
    // Back to browsing with the shown row in the boxes (an entry cancelled).
    void cancel();
    // Back to browsing, the boxes as they are (an entry stored or given up).
    void endEntry();

    QStringList texts() const;
    QString text(const QString& column) const;
    bool changed(const QString& column) const { return edit_.changed(column, texts()); }
    // The typed value of a column, as it is stored.
    QVariant typed(const QString& column) const;
    // Why the number boxes cannot be stored, or empty.
    QString numberRefusal() const { return edit_.numberRefusal(texts()); }
    RowEdit changes(const QString& table, const QString& where,
                    const QVariantList& whereValues) const {
        return edit_.changes(table, where, whereValues, texts());
    }

    static QString boxText(const QWidget* box);
    static void setBoxText(QWidget* box, const QString& text);

private:
    void follow();
    void endPressUnderway() const;
    bool focusEndsWithEntry() const;
    void restFocus();
    int indexOf(const QString& column) const;

    QList<QPointer<QWidget>> boxes_, typedIn_;
    RecordEdit edit_;
    Controls controls_;
    Lock lock_;
    bool wasEntering_ = false;
};

// The one question before typing not saved is dropped, No the default: true when the user
// answers Yes. Once the program was asked to end nobody is asked: the typing is dropped.
bool mayDropChanges(QWidget* asking, const QString& record);
// Whether the program was asked to end, when typing not saved is dropped without a question (a
// save nobody asked for would be worse) and the log names `record`.
bool droppedAsTheProgramEnds(const QString& record);
