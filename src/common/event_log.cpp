/*
 * Appends one line per event to the station's log through files::appendWhole, at the path
 * filePath() picks.
 */
#include "common/event_log.h"

#include <QDir>
#include <QSysInfo>

#include "common/clock.h"
#include "common/file_names.h"
#include "common/file_writes.h"
#include "common/program_state.h"

namespace eventlog {

QString filePath() {
    const ProgramState& state = programState();
    // An empty, relative or no longer existing LocalDataPath falls back to defaultFolder().
    const QString folder = files::isUsableFolder(state.LocalDataPath) &&
                                   QDir(state.LocalDataPath).exists()
                               ? state.LocalDataPath
                               : state.defaultFolder();
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

bool record(const QString& event) {
    // simplified() folds newlines and runs of whitespace into one space, so each event stays on
    // one line.
    const QString line = QStringLiteral("%1 %2 %3\r\n")
                             .arg(Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                  QSysInfo::machineHostName(), QString(event).simplified());
    return files::appendWhole(filePath(), line.toUtf8()).ok;
}

}  // namespace eventlog
