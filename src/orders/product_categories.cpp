/*
 * Reads and writes the PROD table of product categories. Each function opens its own Database on
 * the file it is given. readAll and find read rows, add inserts one, and change writes edits
 * through RowEdit. jobsNaming counts the JOBLOG rows that use each category, and remove deletes
 * several categories in one transaction. Failures come back as the database's error value, not as
 * exceptions.
 */
#include "orders/product_categories.h"

namespace categories {

QString listText(const Category& category) {
    return category.ProductID + QStringLiteral(": ") + category.Desc;
}

List readAll(const QString& databaseFile) {
    Database db = Database::open(databaseFile);
    List list;
    // Desc is bracketed because DESC is an SQL keyword; ordering by rowid keeps the list in the
    // order the rows were added.
    auto rows = db.select(QStringLiteral("SELECT ProductID, [Desc] FROM PROD ORDER BY rowid"));
    // A failed select leaves the list empty, and list.error then carries the cause.
    while (rows && rows->next())
        list.rows.append({rows->value(0).toString(), rows->value(1).toString()});
    list.error = db.error();
    return list;
}

std::optional<Category> find(const QString& databaseFile, const QString& productId) {
    Database db = Database::open(databaseFile);
    auto row = db.select(QStringLiteral("SELECT ProductID, [Desc] FROM PROD WHERE ProductID = ?"),
                         {productId});
    // A failed query and a missing category both give nullopt, so the caller cannot tell them
    // apart.
    if (!row || !row->next()) return std::nullopt;
    return Category{row->value(0).toString(), row->value(1).toString()};
}

DbError add(const QString& databaseFile, const Category& category) {
    Database db = Database::open(databaseFile);
    db.execute(QStringLiteral("INSERT INTO PROD ([Desc], ProductID, DataEntry) VALUES (?, ?, 0)"),
               {category.Desc, category.ProductID});
    return db.error();
}

RowEdit::Outcome change(const QString& databaseFile, const Category& shown,
                        const Category& category) {
    // The row is found by the ProductID as shown, so a change of the ID itself still reaches the
    // old row.
    RowEdit edit(QStringLiteral("PROD"), QStringLiteral("ProductID = ?"), {shown.ProductID});
    edit.change(QStringLiteral("ProductID"), shown.ProductID, category.ProductID);
    edit.change(QStringLiteral("Desc"), shown.Desc, category.Desc);
    // DataEntry goes back to 0 only when at least one column is actually written.
    if (!edit.isEmpty()) edit.follow(QStringLiteral("DataEntry"), 0);
    Database db = Database::open(databaseFile);
    return edit.save(db);
}

QList<std::pair<QString, int>> jobsNaming(const QString& databaseFile,
                                          const QStringList& productIds) {
    Database db = Database::open(databaseFile);
    QList<std::pair<QString, int>> named;
    for (const QString& id : productIds) {
        auto row =
            db.select(QStringLiteral("SELECT count(*) FROM JOBLOG WHERE ProdCode = ?"), {id});
        // Only categories in use are listed: for ids A and B used by 3 and 0 jobs, the result is
        // just (A, 3).
        if (row && row->next() && row->value(0).toInt() > 0)
            named.append({id, row->value(0).toInt()});
    }
    return named;
}

DbError remove(const QString& databaseFile, const QStringList& productIds) {
    Database db = Database::open(databaseFile);
    Transaction transaction(db);
    // The first failure, or a transaction that could not start, returns before commit, so none of
    // the deletes is committed.
    for (const QString& id : productIds)
        if (!transaction.isActive() ||
            !db.execute(QStringLiteral("DELETE FROM PROD WHERE ProductID = ?"), {id}))
            return db.error();
    transaction.commit();
    return db.error();
}

}  // namespace categories
