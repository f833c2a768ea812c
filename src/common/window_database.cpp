/*
 * Opens the database at the program state's path; the error text falls back to a fixed sentence
 * when none is reported.
 */
#include "common/window_database.h"

#include "common/program_state.h"

namespace parts {

Database openDatabase() {
    return Database::open(programState().DatabasePath);
}

QString databaseError(const Database& db) {
    return db.error().isError() ? plainWords(db.error())
                                : QStringLiteral("The database could not be opened.");
}

}  // namespace parts
