/*
 * CheckListModel keeps one char per entry for its check mark and a function that gives each text
 * only when it is asked for. CheckList is a list view that owns such a model and passes its calls
 * on. The number of rows is the size of the marks array, not anything the text function knows.
 * setEntries resets the whole model, while the mark setters signal only CheckStateRole changes.
 */
#include "archive/check_list.h"

#include <algorithm>

void CheckListModel::setEntries(int count, std::function<QString(int row)> text,
                                const std::vector<bool>& checked) {
    beginResetModel();
    text_ = std::move(text);
    // Marks past the end of `checked` are cleared and extra values are ignored: a count of 3 with
    // {true} gives 1, 0, 0.
    checked_.assign(size_t(count), 0);
    for (size_t i = 0; i < std::min(checked.size(), checked_.size()); ++i)
        checked_[i] = checked[i] ? 1 : 0;
    endResetModel();
}

void CheckListModel::setEntries(const QStringList& texts) {
    // The list is captured by value, so the texts outlive the caller's list.
    setEntries(int(texts.size()), [texts](int row) { return texts.at(row); });
}

void CheckListModel::setAllChecked(bool checked) {
    // With no rows, index(count() - 1) would be index(-1), so nothing is signalled.
    if (count() == 0) return;
    std::fill(checked_.begin(), checked_.end(), checked ? 1 : 0);
    Q_EMIT dataChanged(index(0), index(count() - 1), {Qt::CheckStateRole});
}

void CheckListModel::setChecked(int row, bool checked) {
    checked_.at(size_t(row)) = checked ? 1 : 0;
    Q_EMIT dataChanged(index(row), index(row), {Qt::CheckStateRole});
}

int CheckListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    if (role == Qt::DisplayRole) return text(index.row());
    if (role == Qt::CheckStateRole) return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= count()) return false;
    // Any value but Qt::Checked clears the mark, Qt::PartiallyChecked included.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
           Qt::ItemNeverHasChildren;
}

CheckList::CheckList(QWidget* parent) : QListView(parent), model_(new CheckListModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);  // every entry one line high: no entry is measured
}

QStringList CheckList::checkedTexts() const {
    QStringList texts;
    for (int row = 0; row < count(); ++row)
        if (isChecked(row)) texts << text(row);
    return texts;
}

int CheckList::currentRow() const {
    // -1 when there is no current entry.
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void CheckList::setCurrentRow(int row) {
    const QModelIndex entry = model_->index(row);
    // NoUpdate moves the current index without touching the selection.
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::NoUpdate);
    if (entry.isValid()) scrollTo(entry);
}
