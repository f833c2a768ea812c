#pragma once
// The product categories (table PROD): a code of at most two characters and a name, named by the
// jobs' ProdCode.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/database.h"
#include "common/row_edit.h"

struct Category {
    QString ProductID;
    QString Desc;
};

namespace categories {

// How the category window lists one: "ID: name" (an empty column adds nothing).
QString listText(const Category& category);

struct List {
    QList<Category> rows;  // in the order the table holds them
    DbError error;
};
List readAll(const QString& databaseFile);
std::optional<Category> find(const QString& databaseFile, const QString& productId);

DbError add(const QString& databaseFile, const Category& category);
// Changes the category the window showed as `shown` in what the user changed of it, while the
// stored row still holds what was shown there; the flag DataEntry goes to 0 with any change.
RowEdit::Outcome change(const QString& databaseFile, const Category& shown,
                        const Category& category);
// How many jobs (JOBLOG rows) name each of these codes; codes no job names are left out.
QList<std::pair<QString, int>> jobsNaming(const QString& databaseFile,
                                          const QStringList& productIds);
// Deletes the categories of these codes, all or none; jobs keep the codes they name.
DbError remove(const QString& databaseFile, const QStringList& productIds);

}  // namespace categories
