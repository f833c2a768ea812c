#pragma once
// The plant database's schema, in one home: data/schema.sql built into the program, and the
// ordered steps that bring a database made by an earlier version up to it. PRAGMA user_version
// counts the steps a database has taken; a new plant stands at the last one. Each step takes
// its statements from the script, so every table, index and trigger is spelled once.
//
// Steps only add (tables, indexes, triggers, wider checks): a station of an earlier version
// keeps working on a database a later one upgraded, and leaves its version as it finds it.

#include <QString>

class Database;

namespace schema {

extern const char* const kScript;  // data/schema.sql

// The version a new plant stands at: the number of upgrade steps.
int latestVersion();

// The statement of the script that creates `name` (a table, index or trigger), as written there;
// empty when the script has none.
QString statementOf(const QString& name);

// Creates `name` from the script where the database lacks it.
bool createIfMissing(Database& db, const QString& name);

// The index the archive's JOBARCH gets wherever it is made: account numbers are compared trimmed
// and without case. JOBARCH is made when first archived into, not with the plant.
extern const char* const kArchiveAccountIndex;

// Makes `table` again from `statement` (a check cannot be changed in place): its rows copied in
// their order, under the same rowids, its indexes and triggers made again as they were. Run it
// inside a transaction; a column the new table lacks fails it.
bool rebuildTable(Database& db, const QString& table, const QString& statement);

// Where the stored statement of `table` holds the check `narrow`, makes the table again with `wide`
// in its place (rebuildTable); true as well when there is nothing to widen (the table missing,
// already wide, or made otherwise).
bool widenCheck(Database& db, const QString& table, const QString& narrow, const QString& wide);

enum class Upgrade { Current, Upgraded, Newer, Failed };

// Takes each step the database has not taken, in order, each in a transaction of its own that
// also sets the version it reaches: a station starting at the same time waits and then finds it
// done. A database a later version made is left as it is (Newer); one that refuses a step stays
// at the step before it (Failed, the refusal in db.error()).
Upgrade upgrade(Database& db);

}  // namespace schema
