#pragma once
// The CSR grid's rows: code, SSN (masked), name, city, state and commission, in banded colours.

#include <QAbstractTableModel>
#include <QList>

#include "customers/csr_table.h"

class CsrListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int kColumns = 6;

    void setRows(QList<csr::Csr> rows);
    const QList<csr::Csr>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<csr::Csr> rows_;
};
