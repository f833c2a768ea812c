/*
 * Serves a list of CSR records to a table view as six read-only columns, the SSN masked, with row
 * backgrounds alternating by row index. setRows replaces the whole list inside a model reset, so
 * attached views reread every row.
 */
#include "customers/csr_list_model.h"

#include "common/window_shades.h"

namespace {

const char* const kHeads[CsrListModel::kColumns] = {"CSR Code", "SSN",   "Name",
                                                    "City",     "State", "Commission"};

// Columns follow the order of kHeads; any column past 4 falls to commission.
QString cell(const csr::Csr& c, int column) {
    switch (column) {
        case 0:
            return c.code;
        case 1:
            return csr::maskedSsn(c.ssn);
        case 2:
            return c.name;
        case 3:
            return c.city;
        case 4:
            return c.state;
        default:
            return c.commission;
    }
}

}  // namespace

void CsrListModel::setRows(QList<csr::Csr> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int CsrListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CsrListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant CsrListModel::data(const QModelIndex& index, int role) const {
    // A row beyond the list gives an empty value instead of indexing out of range.
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role == Qt::DisplayRole) return cell(rows_[index.row()], index.column());
    // The grid counts its data rows from 1: its odd rows are the model's even ones.
    if (role == Qt::BackgroundRole)
        return index.row() % 2 == 0 ? parts::shades::kGridRowOdd : parts::shades::kGridRowEven;
    return {};
}

QVariant CsrListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and out-of-range sections return nothing, so kHeads is never read past its
    // six entries.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(kHeads[section]);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}
