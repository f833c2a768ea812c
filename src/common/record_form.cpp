#include "common/record_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/message_box.h"

namespace {

QList<RecordEdit::Column> columnsOf(const QList<RecordForm::Box>& boxes) {
    QList<RecordEdit::Column> columns;
    for (const RecordForm::Box& b : boxes) columns << b.column;
    return columns;
}

// A fixed list whose entries carry the stored value (a code beside the name it shows) shows the
// column as that value; an entry without one, or a list the user types into, as its text.
QString listText(const QComboBox* list) {
    if (list->isEditable()) return list->currentText();
    const QVariant value = list->currentData();
    return value.isValid() ? value.toString() : list->currentText();
}

void setListText(QComboBox* list, const QString& text) {
    if (list->isEditable()) return list->setEditText(text);
    int entry = list->findData(text);
    if (entry < 0) entry = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(text.isEmpty() ? -1 : entry);  // a value no entry holds shows none
}

}  // namespace

RecordForm::RecordForm(QList<Box> boxes, Controls controls, Lock lock)
    : edit_(columnsOf(boxes)), controls_(std::move(controls)), lock_(std::move(lock)) {
    for (const Box& b : boxes) boxes_ << b.box;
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
    for (const QList<QPointer<QWidget>>& boxes : {boxes_, typedIn_})
        for (const QPointer<QWidget>& box : boxes)
            if (box && !boxText(box).trimmed().isEmpty()) return true;
    return false;
}

bool RecordForm::mayDrop(QWidget* asking, const QString& record) const {
    return !hasChanges() || mayDropChanges(asking, record);
}

bool mayDropChanges(QWidget* asking, const QString& record) {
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
    for (const QPointer<QWidget>& box : boxes_) list << (box ? boxText(box) : QString());
    return list;
}

QString RecordForm::text(const QString& column) const {
    return texts().value(indexOf(column));
}

QVariant RecordForm::typed(const QString& column) const {
    const int i = indexOf(column);
    return RecordEdit::storedValue(texts().value(i), edit_.columns().value(i));
}

void RecordForm::show(const QVariantList& stored) {
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_[i])
            setBoxText(boxes_[i], RecordEdit::boxText(stored.value(i), edit_.columns()[i]));
    edit_.show(stored, texts());  // as the boxes took it: a long value may have been cut
    follow();
}

void RecordForm::showNothing() {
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
    if (!edit_.hasRow()) return showNothing();
    const QStringList shown = [this] {
        QStringList list;
        for (const RecordEdit::Column& c : edit_.columns()) list << edit_.shownText(c.name);
        return list;
    }();
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]) setBoxText(boxes_[i], shown.value(i));
    edit_.endEntry();
    follow();
}

void RecordForm::endEntry() {
    edit_.endEntry();
    follow();
}

void RecordForm::follow() {
    const bool entering = edit_.entering();
    for (const QPointer<QWidget>& box : boxes_)
        if (box) lock_(box, !entering);
    for (QWidget* w : controls_.browsing) w->setEnabled(!entering);
    for (QWidget* w : controls_.entering) w->setEnabled(entering);
    for (QAction* a : controls_.browsingTools) a->setEnabled(!entering);
    for (QAction* a : controls_.enteringTools) a->setEnabled(entering);
}
