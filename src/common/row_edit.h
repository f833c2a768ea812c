#pragma once
// The save of an office window: a row as the window read it, and the columns the user changed in
// it. Other stations work on the same rows meanwhile, so the save reads the row again inside its
// own transaction, and writes the changed columns only while each still holds what the window
// showed. An untouched save writes nothing; a row changed or removed elsewhere is reported, and
// nothing of it is written.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "common/database.h"

class RowEdit {
public:
    // The row of `table` that `where` (the program's own condition, values bound) selects.
    RowEdit(QString table, QString where, QVariantList whereValues);

    // A column whose box the user changed: its value as the window read it, and the value the
    // box now gives. A wanted value equal to the shown one is no change and is not written.
    void change(const QString& column, const QVariant& shown, const QVariant& wanted);
    // A column that follows another box's change (a copy of it, or a flag made from it): written
    // with the change, never compared, as the box it follows is.
    void follow(const QString& column, const QVariant& wanted);
    // A column the row must still hold as shown for the save to go on (what identifies the row
    // to the user), never written.
    void keep(const QString& column, const QVariant& shown);
    bool isEmpty() const { return edits_.isEmpty(); }

    struct Conflict {
        QString column;
        QVariant shown, now;
    };
    enum class Status { Written, NothingToWrite, ChangedElsewhere, Gone, Failed };
    struct Outcome {
        Status status = Status::Failed;
        QList<Conflict> conflicts;  // ChangedElsewhere: what is stored now
        DbError error;              // Failed: the database's refusal
        bool ok() const { return status == Status::Written || status == Status::NothingToWrite; }
    };

    // Inside the transaction the caller holds (a save of several rows).
    Outcome writeIn(Database& db) const;
    // In a transaction of its own.
    Outcome save(Database& db) const;

    // Two stored values are the same: Null only equals Null, numbers compare as numbers, texts
    // exactly (a change of case is a change).
    static bool sameValue(const QVariant& a, const QVariant& b);

private:
    enum class Check { Value, None };
    struct Edit {
        QString column;
        QVariant shown, wanted;
        Check check = Check::Value;
    };
    bool stillShown(const Edit& edit, const QVariant& now) const;
    QString table_, where_;
    QVariantList whereValues_;
    QList<Edit> edits_;
};

// The lines that tell the user what another station changed: "Due Date is now 12/24/2026",
// each column under its caption (a column without one is left out), each value as `shown`
// gives it, an empty value as "(empty)".
QStringList changedElsewhereLines(const QList<RowEdit::Conflict>& conflicts,
                                  const std::function<QString(const QString& column)>& caption,
                                  const std::function<QString(const RowEdit::Conflict&)>& shown);
