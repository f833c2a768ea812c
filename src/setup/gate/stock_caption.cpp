/*
 * Looks up the description of a stock code in STOCK and builds the "code - description" caption,
 * passing back any open or query error.
 */
#include "setup/gate/stock_caption.h"

#include <QSqlQuery>

StockCaption stockCaption(const QString& databaseFile, const QString& stockCode) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return {std::nullopt, db.error()};
    auto rows =
        db.select(QStringLiteral("SELECT [DESC] FROM STOCK WHERE STOCKID = ?"), {stockCode});
    if (!rows) return {std::nullopt, db.error()};
    // No matching row gives neither text nor error.
    if (!rows->next()) return {};
    return {stockCode + QStringLiteral(" - ") + rows->value(0).toString(), {}};
}
