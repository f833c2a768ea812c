#pragma once
// A read-only list of texts made as they are shown, for lists as long as every job of the plant
// (a combo box's entries, a report's work lists): one function, not a string or an item per row.

#include <QAbstractListModel>
#include <functional>

class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setTexts(int count, std::function<QString(int row)> text);
    // More rows at the end, made by the same function: a list read in parts grows as it is
    // read, its choice and an open popup kept.
    void grow(int count);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int count_ = 0;
    std::function<QString(int row)> text_;
};

