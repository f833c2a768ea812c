#pragma once
// The plant database's schema, in one home: data/schema.sql built into the program, and the
// ordered steps that bring a database made by an earlier version up to it. PRAGMA user_version
// counts the steps a database has taken; a new plant stands at the last one. Each step takes
// its statements from the script, so every table, index and trigger is spelled once. The
// archive's two tables, which the archive makes when it first archives into a plant, are in
// data/archive_schema.sql, with their own upgrade below.
//
// Steps only add (tables, indexes, triggers, wider checks): a station of an earlier version
// keeps working on a database a later one upgraded, and leaves its version as it finds it.

#include <QString>

class Database;

namespace schema {

extern const char* const kScript;         // data/schema.sql
extern const char* const kArchiveScript;  // data/archive_schema.sql

// The version a new plant stands at: the number of upgrade steps.
int latestVersion();

// The statement of the scripts that creates `name` (a table, index or trigger), as written
// there; empty when neither script has one.
QString statementOf(const QString& name);

// Creates `name` from the script where the database lacks it.
bool createIfMissing(Database& db, const QString& name);

// An archive table (JOBARCH, JOBDETLARCH) as the archive script makes it, with its indexes, in
// one transaction: never a table without its indexes. True when the table exists on return; a
// table of that name found is accepted as it is.
bool createArchiveTable(Database& db, const QString& table);

// Brings a JOBARCH an earlier version made up to the archive script: the columns it lacks
// added, PRINTSTATUS 0 where it is Null, the phone widened, the account-number index made.
// Nothing without JOBARCH; failures are left for the archive's move to report.
void upgradeArchiveTables(Database& db);

// Makes `table` again from `statement` (a check cannot be changed in place): its rows copied in
// their order, under the same rowids, its indexes and triggers made again as they were. Run it
// inside a transaction; a column the new table lacks fails it.
bool rebuildTable(Database& db, const QString& table, const QString& statement);

// Where the stored statement of `table` holds the check `narrow`, makes the table again with `wide`
// in its place (rebuildTable); true as well when there is nothing to widen (the table missing,
// already wide, or made otherwise).
bool widenCheck(Database& db, const QString& table, const QString& narrow, const QString& wide);

// The plant's identity (PLANT.PlantID, a UUID): what its stations' files name it by, since its
// folder may move. Empty where it cannot be read (no such row, the database held or missing).
QString plantIdentity(Database& db);
// The same read past another program's lock, on a connection that takes none (SQLite's
// immutable file): for a plant held by a backup or a long writer. A writer may be changing pages
// meanwhile, so the read may fail or see a page mid-write: empty then, or where what it read is
// no identity; what it reads is fit only to be compared with an identity known already.
QString plantIdentityPastLock(const QString& databaseFile);

enum class Upgrade { Current, Upgraded, Newer, Failed, Unchecked };

// Takes each step the database has not taken, in order, each in a transaction of its own that
// also sets the version it reaches: a station starting at the same time waits and then finds it
// done. A database a later version made is left as it is (Newer); one that refuses a step stays
// at the step before it (Failed, the refusal in db.error()). Unchecked: its version could not be
// read (another program's exclusive lock, or no database at all; db.error() says which), so
// nothing is known of what it lacks.
Upgrade upgrade(Database& db);

}  // namespace schema
