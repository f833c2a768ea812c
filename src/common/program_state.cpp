#include "common/program_state.h"

#include <QDir>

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
