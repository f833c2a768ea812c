#pragma once
// Each job's current location, kept by the database itself. Triggers on JOB keep the table
// JOBLOCATION in step with every insert, update and delete, in the same transaction, whichever
// station or program makes the change; the reports read it instead of seeking the last location
// row of every job. data/schema.sql creates it with the other tables; a database made before it
// existed gets it here, once, at start-up.

#include <QStringList>

class Database;

namespace joblocations {

// The statements that create the table and its triggers, as data/schema.sql has them.
const QStringList& definition();

// Creates the table and its triggers, filled from JOB, where the database lacks any of them.
// One transaction: another station starting at the same time waits and then finds it made.
// False when the database could not be changed (the error is in `db`).
bool ensure(Database& db);

}  // namespace joblocations
