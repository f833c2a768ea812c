/*
 * A list model whose texts come from one function called per shown row; setTexts replaces
 * everything, grow only appends.
 */
#include "common/text_list_model.h"

void TextListModel::setTexts(int count, std::function<QString(int row)> text) {
    beginResetModel();
    count_ = count;
    text_ = std::move(text);
    endResetModel();
}

void TextListModel::grow(int count) {
    if (count <= count_) return;
    // The new rows run from count_ to count - 1: growing from 3 to 5 inserts rows 3 and 4.
    beginInsertRows({}, count_, count - 1);
    count_ = count;
    endInsertRows();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text_(index.row());
    return {};
}
