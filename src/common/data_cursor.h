#pragma once
// A data control of a window: which database file and table it was last bound to. Every use
// binds it afresh, so no use relies on an earlier one.

#include <QString>

#include "common/database.h"
#include "common/program_state.h"

struct DataCursor {
    QString DatabaseName;
    QString RecordSource;

    // Points the cursor at the plant database in the database folder and a table, and opens it.
    Database bind(const QString& recordSource) {
        *this = {databaseFileIn(programState().DataPath), recordSource};
        return Database::open(DatabaseName);
    }
};
