/*
 * Binds a window's boxes (line edits, combo lists, plain text edits) to a RecordEdit by position:
 * the i-th box holds the i-th column. Each change of row or mode writes the boxes first, then
 * tells the RecordEdit, then calls follow(). follow() enables either the browsing or the entering
 * controls, locks or unlocks the boxes, and moves the focus off a control about to be disabled.
 * show() reads the boxes back after filling them, so later comparisons start from what the boxes
 * actually hold. hasChanges() and the drop prompts decide whether unsaved typing may be thrown
 * away.
 */
#include "common/record_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "common/end_request.h"
#include "common/event_log.h"
#include "common/message_box.h"
#include "common/window_parts.h"

namespace {

QList<RecordEdit::Column> columnsOf(const QList<RecordForm::Box>& boxes) {
    QList<RecordEdit::Column> columns;
    for (const RecordForm::Box& b : boxes) columns << b.column;
    return columns;
}

// A fixed list whose entries carry the stored value (a code beside the name it shows) shows the
// column as that value; an entry without one, or a list the user types into, as its text.
QString listText(const QComboBox* list) {
    // An entry "Sales" carrying data "10" reads as "10", the value the column stores.
    if (list->isEditable()) return list->currentText();
    const QVariant value = list->currentData();
    return value.isValid() ? value.toString() : list->currentText();
}

void setListText(QComboBox* list, const QString& text) {
    if (list->isEditable()) return list->setEditText(text);
    // Matched by stored value first, then by exact shown text, so a list whose entries carry no
    // data still finds its entry.
    int entry = list->findData(text);
    if (entry < 0) entry = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(text.isEmpty() ? -1 : entry);  // a value no entry holds shows none
}

}  // namespace

RecordForm::RecordForm(QList<Box> boxes, Controls controls, Lock lock)
    : edit_(columnsOf(boxes)), controls_(std::move(controls)), lock_(std::move(lock)) {
    for (const Box& b : boxes) boxes_ << b.box;
    // When no lock is given, a locked box is simply disabled.
    if (!lock_) lock_ = [](QWidget* box, bool locked) { box->setEnabled(!locked); };
}

void RecordForm::alsoTypedIn(QList<QWidget*> boxes) {
    for (QWidget* box : boxes) typedIn_ << box;
}

bool RecordForm::hasChanges() const {
    if (edit_.mode() == RecordEdit::Mode::Editing) {
        for (const RecordEdit::Column& c : edit_.columns())
            if (changed(c.name)) return true;
        return false;
    }
    if (edit_.mode() == RecordEdit::Mode::Browsing) return false;
    // A new entry has nothing shown to compare with, so any box holding more than blanks counts,
    // the extra typed-in boxes included. A deleted box is skipped.
    for (const QList<QPointer<QWidget>>& boxes : {boxes_, typedIn_})
        for (const QPointer<QWidget>& box : boxes)
            if (box && !boxText(box).trimmed().isEmpty()) return true;
    return false;
}

bool RecordForm::mayDrop(QWidget* asking, const QString& record) const {
    return !hasChanges() || mayDropChanges(asking, record);
}

bool droppedAsTheProgramEnds(const QString& record) {
    // When the program is ending, nothing is asked: the loss goes to the event log and the changes
    // are dropped.
    if (!endrequest::requested()) return false;
    eventlog::record(
        QStringLiteral("The program was asked to end: the changes to %1 were dropped, not saved.")
            .arg(record));
    return true;
}

bool mayDropChanges(QWidget* asking, const QString& record) {
    if (droppedAsTheProgramEnds(record)) return true;
    // No is the default button, so pressing Enter keeps the changes.
    return MessageBox::show(
               asking,
               QStringLiteral("Your changes to %1 are not saved.\n\nDrop them?").arg(record), {},
               QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

QString RecordForm::boxText(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return listText(list);
    if (const auto* notes = qobject_cast<const QPlainTextEdit*>(box)) return notes->toPlainText();
    // Any other kind of widget reads as an empty text, and setBoxText leaves it untouched.
    return {};
}

void RecordForm::setBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    if (auto* list = qobject_cast<QComboBox*>(box)) setListText(list, text);
    if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) notes->setPlainText(text);
}

int RecordForm::indexOf(const QString& column) const {
    const QList<RecordEdit::Column>& columns = edit_.columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == column) return i;
    return -1;
}

QStringList RecordForm::texts() const {
    QStringList list;
    // A deleted box gives a null text in its place, so the list stays aligned with the columns by
    // index.
    for (const QPointer<QWidget>& box : boxes_) list << (box ? boxText(box) : QString());
    return list;
}

QString RecordForm::text(const QString& column) const {
    return texts().value(indexOf(column));
}

QVariant RecordForm::typed(const QString& column) const {
    const int i = indexOf(column);
    // An unknown column gets index -1, an empty text and a default text Column, so it yields an
    // empty string.
    return RecordEdit::storedValue(texts().value(i), edit_.columns().value(i));
}

void RecordForm::show(const QVariantList& stored) {
    endPressUnderway();
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_[i])
            setBoxText(boxes_[i], RecordEdit::boxText(stored.value(i), edit_.columns()[i]));
    edit_.show(stored, texts());  // as the boxes took it: a long value may have been cut
    follow();
}

void RecordForm::showNothing() {
    endPressUnderway();
    for (const QPointer<QWidget>& box : boxes_)
        if (box) setBoxText(box, QString());
    edit_.showNothing();
    follow();
}

bool RecordForm::beginEdit() {
    if (!edit_.beginEdit()) return false;
    follow();
    return true;
}

void RecordForm::beginNew() {
    for (const QPointer<QWidget>& box : boxes_)
        if (box) setBoxText(box, QString());
    edit_.beginNew();
    follow();
}

void RecordForm::cancel() {
    // beginNew keeps no row, so cancelling a new entry empties the boxes rather than restoring
    // anything.
    if (!edit_.hasRow()) return showNothing();
    const QStringList shown = [this] {
        QStringList list;
        for (const RecordEdit::Column& c : edit_.columns()) list << edit_.shownText(c.name);
        return list;
    }();
    // The boxes get back the texts they showed, not a fresh format of the stored values, so a
    // value its box had cut stays cut the same way.
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]) setBoxText(boxes_[i], shown.value(i));
    edit_.endEntry();
    follow();
}

void RecordForm::endEntry() {
    edit_.endEntry();
    follow();
}

// Another row shown as a press moves the focus (a box that takes its typed entry on leaving):
// the press acts on nothing.
void RecordForm::endPressUnderway() const {
    // Only the first box still alive is handed over.
    for (const QPointer<QWidget>& box : boxes_)
        if (box) return parts::endPressUnderway(box);
}

// Whether the focus is on a control the entry's end locks or disables (the Save just pressed).
bool RecordForm::focusEndsWithEntry() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (controls_.entering.contains(focus)) return true;
    for (const QPointer<QWidget>& box : boxes_)
        if (box == focus || (box && box->isAncestorOf(focus))) return true;
    const auto* tool = qobject_cast<QToolButton*>(focus);
    // A tool button counts through its default action, because tools are enabled and disabled
    // through their actions.
    return tool && controls_.enteringTools.contains(tool->defaultAction());
}

// Qt would hand the focus of a control it disables to the next in the Tab chain: after a Save,
// the Delete beside it, where a key typed on presses it.
void RecordForm::restFocus() {
    QList<QWidget*> candidates = controls_.browsing;
    // afterEntry is tried before the browsing controls. A hidden or disabled candidate is passed
    // over.
    if (controls_.afterEntry) candidates.prepend(controls_.afterEntry);
    for (QWidget* rest : candidates)
        if (rest->isVisible() && rest->isEnabled()) return rest->setFocus(Qt::OtherFocusReason);
}

void RecordForm::follow() {
    const bool entering = edit_.entering();
    // Decided before anything is enabled or disabled. The focus moves only when an entry has just
    // ended and the focus sits on something that end disables.
    const bool rest = wasEntering_ && !entering && focusEndsWithEntry();
    wasEntering_ = entering;
    // The browsing controls are enabled before restFocus so they can take the focus. The focus
    // then moves before the boxes and entering controls are disabled, so Qt never passes it on by
    // itself.
    for (QWidget* w : controls_.browsing) w->setEnabled(!entering);
    for (QAction* a : controls_.browsingTools) a->setEnabled(!entering);
    if (rest) restFocus();
    for (const QPointer<QWidget>& box : boxes_)
        if (box) lock_(box, !entering);
    for (QWidget* w : controls_.entering) w->setEnabled(entering);
    for (QAction* a : controls_.enteringTools) a->setEnabled(entering);
}
