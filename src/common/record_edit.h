#pragma once
// The one shape of every office window that edits rows: it browses a shown row, edits it or
// enters a new one. An edit is saved through RowEdit from what the boxes showed, so a window
// built on it writes only the columns whose box the user changed, and only while each still
// holds what the window showed.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <limits>
#include <optional>

#include "common/row_edit.h"

class RecordEdit {
public:
    enum class Mode { Browsing, Editing, Adding };
    // How a column's box shows it and how a typed text is stored: a text as typed, or a number
    // (an empty box stores Null).
    enum class Kind { Text, Number };
    struct Column {
        QString name = {};
        QString caption = {};  // the box's label, as a refusal names it
        Kind kind = Kind::Text;
        QString nullText = {};  // what the box shows for a Null
        // A number box: the range its number keeps to, and what an empty box stands for (the
        // empty text: Null).
        double lowest = 0, highest = std::numeric_limits<double>::max();
        QString emptyMeans = {};
    };

    explicit RecordEdit(QList<Column> columns);

    Mode mode() const { return mode_; }
    bool entering() const { return mode_ != Mode::Browsing; }
    bool hasRow() const { return !stored_.isEmpty(); }
    const QList<Column>& columns() const { return columns_; }

    // The row the boxes now show, as read (Nulls kept, one value per column), and the texts
    // the boxes took from it: a box may cut a value longer than it holds. Browsing again.
    void show(const QVariantList& stored, const QStringList& boxTexts);
    void showNothing();
    QVariant stored(const QString& column) const;
    QString shownText(const QString& column) const;

    // False when no row is shown.
    bool beginEdit();
    void beginNew();
    void endEntry() { mode_ = Mode::Browsing; }

    // Whether the box of `column` holds something else than it showed.
    bool changed(const QString& column, const QStringList& boxTexts) const;
    // The columns whose box changed, on the row `where` selects: an untouched box is never
    // written, whatever the box made of the stored value.
    RowEdit changes(const QString& table, const QString& where, const QVariantList& whereValues,
                    const QStringList& boxTexts) const;

    // Why a number box cannot be stored, naming the box and its range: the first box (changed,
    // or of a new row) whose text is no plain number in its range. Empty when all can.
    QString numberRefusal(const QStringList& boxTexts) const;
    // Digits with at most one decimal point, a minus in front, blanks around: nothing else
    // (no exponent, no "nan" or "inf") is a number a box stores.
    static std::optional<double> plainNumber(const QString& typed);

    // A column's value as its box shows it, and as a typed text is stored (a number box's text
    // that is no plain number as the text, which the database refuses).
    static QString boxText(const QVariant& stored, const Column& column);
    static QVariant storedValue(const QString& typed, const Column& column);
    static QVariant storedValue(const QString& typed, Kind kind);

    // What the user is told when a save was refused: `record` names the row ("Department 10"),
    // `thing` is what the boxes show ("department"). Empty for a save that went through.
    QString refusal(const RowEdit::Outcome& outcome, const QString& record,
                    const QString& thing) const;

private:
    int indexOf(const QString& column) const;
    QList<Column> columns_;
    QVariantList stored_;
    QStringList shownTexts_;
    Mode mode_ = Mode::Browsing;
};

// The refusals every record window gives, in one wording.
QString changedElsewhereMessage(const QString& record, const QStringList& lines,
                                const QString& thing);
QString goneMessage(const QString& record);
