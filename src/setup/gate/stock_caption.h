#pragma once
// The text the gate puts into the job-data window after opening "Edit Jobs": the job's stock
// code and its description.

#include <QString>
#include <optional>

#include "common/database.h"

struct StockCaption {
    std::optional<QString> text;  // "code - description"; none when no STOCK row has the code
    DbError error;
};

StockCaption stockCaption(const QString& databaseFile, const QString& stockCode);
