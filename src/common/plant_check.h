#pragma once
// Whether a file can serve as the plant database. Checked once at start-up, so that a damaged,
// foreign or incomplete file is named with what to do, instead of failing at every step later.

#include <QString>

namespace plantcheck {

// What is wrong with `file` as a plant database with the tables of `schemaSql`, in words that
// follow the file's name ("is not a database", "lacks the table EMPLOYEES", ...). Empty when
// nothing is, and when another station holds the file so that it cannot be read now.
QString problemWith(const QString& file, const QString& schemaSql);

// The start-up message for that problem: the file, what is wrong with it, what to do.
QString message(const QString& file, const QString& problem);

}  // namespace plantcheck
