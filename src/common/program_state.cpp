/*
 * Holds the program-wide state, created on first use, and derives from its folders the Data folder
 * and the plant database file, opened anew on each call.
 */
#include "common/program_state.h"

#include <QDir>

#include "common/database.h"
#include "common/file_names.h"

QString ProgramState::defaultFolder() const {
    return QDir(programFolder).filePath("Data");
}

ProgramState& programState() {
    static ProgramState state;
    return state;
}

QString databaseFileIn(const QString& folder) {
    return files::inFolder(folder, QStringLiteral("DOVovu.dud"));
}

Database openPlantDatabase() {
    return Database::open(databaseFileIn(programState().DataPath));
}
