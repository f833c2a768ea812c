#pragma once
// A list of texts with a check box in front of each, for lists as long as every job of the plant:
// the marks are kept in one array behind a list model and each text is asked for when its entry is
// shown, so that filling the list or marking every entry costs one pass, not an object per entry.

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/text_list_model.h"

class CheckListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every entry: `count` entries whose texts `text` gives when they are shown;
    // `checked` marks the entries at the same positions (missing: clear).
    void setEntries(int count, std::function<QString(int row)> text,
                    const std::vector<bool>& checked = {});
    void setEntries(const QStringList& texts);
    void setAllChecked(bool checked);
    void setChecked(int row, bool checked);
    bool isChecked(int row) const { return checked_.at(size_t(row)) != 0; }
    QString text(int row) const { return text_(row); }
    int count() const { return int(checked_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::function<QString(int row)> text_;
    std::vector<char> checked_;
};

// The view of such a list, with the few calls the windows make on it.
class CheckList : public QListView {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr);

    CheckListModel* entries() const { return model_; }
    int count() const { return model_->count(); }
    QString text(int row) const { return model_->text(row); }
    bool isChecked(int row) const { return model_->isChecked(row); }
    void setChecked(int row, bool checked) { model_->setChecked(row, checked); }
    QStringList checkedTexts() const;

    int currentRow() const;
    // Makes `row` the current entry and brings it into view, its check mark and the selection
    // unchanged.
    void setCurrentRow(int row);

private:
    CheckListModel* model_;
};
