#pragma once
// A Save while another program holds the plant database (BEGIN EXCLUSIVE, as a backup does):
// the window must say the database is busy and what to do, keep what was typed and stay in its
// entry, so that the same Save after the hold ends stores the typing.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "common/database.h"
#include "common/message_box.h"
#include "database_holder.h"
#include "key_typing.h"
#include "widget_text.h"

namespace heldsave {

// The words every office window gives for a held database.
inline const QString kBusy =
    QStringLiteral("The database is in use by another station: try again in a moment.");

// What a box shows: a line, a drop-down's text or a text area.
inline QString boxText(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* drop = qobject_cast<const QComboBox*>(box)) return drop->currentText();
    if (auto* area = qobject_cast<const QTextEdit*>(box)) return area->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    return {};
}

// Statements give up on a lock after a short wait while a case runs.
class ShortLockWait {
public:
    ShortLockWait() : before_(Database::busyTimeoutMs()) { Database::setBusyTimeoutMs(300); }
    ~ShortLockWait() { Database::setBusyTimeoutMs(before_); }
    ShortLockWait(const ShortLockWait&) = delete;
    ShortLockWait& operator=(const ShortLockWait&) = delete;

private:
    int before_;
};

// `typed` retyped into `box`, then the window's Save (as `save` presses it) while the database is
// held: one message, naming the busy database in the office's words (within the window's own),
// and the box still holding the typing; then the same Save once the hold ended: no message. The
// caller checks the row.
inline void saveWhileHeldThenAfter(const QString& databaseFile, QWidget* box, const QString& typed,
                                   const std::function<void()>& save) {
    ShortLockWait shortWait;
    retype(box, typed);
    const QString kept = boxText(box);
    MessageBox::clearShown();
    {
        DatabaseHolder holder(databaseFile);
        save();
        const QStringList said = messages();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(kBusy), qPrintable(said.first()));
        QCOMPARE(boxText(box), kept);
    }
    MessageBox::clearShown();
    save();
    QCOMPARE(messages(), QStringList());
}

// What a window shows, control by control: each box's text, each list's entries with their marks.
inline QStringList windowShows(QWidget* window) {
    QStringList shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            shown << w->objectName() + u'=' + boxText(w);
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QModelIndex entry = view->model()->index(row, 0);
                shown << QStringLiteral("%1[%2]=%3 %4")
                             .arg(w->objectName())
                             .arg(row)
                             .arg(entry.data().toString(),
                                  entry.data(Qt::CheckStateRole).toString());
            }
    }
    return shown;
}

// The window's delete (as `remove` presses it, any question answered Yes) while another program
// holds the database: the office's words for it, nothing deleted, and the window showing what it
// showed before, the user's marks too, so the same press after the hold does it.
inline void deleteWhileHeldLeavesTheWindow(const QString& databaseFile, QWidget* window,
                                           const std::function<void()>& remove) {
    ShortLockWait shortWait;
    const QStringList before = windowShows(window);
    QVERIFY(!before.isEmpty());
    MessageBox::clearShown();
    DatabaseHolder holder(databaseFile);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    remove();
    const QStringList said = messages();
    QVERIFY2(!said.isEmpty() && said.last().contains(kBusy), qPrintable(said.join(u'|')));
    QCOMPARE(windowShows(window), before);
}

}  // namespace heldsave
