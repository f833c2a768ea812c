#include "common/event_log.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include "common/clock.h"
#include "common/file_names.h"
#include "common/program_state.h"
#include "common/shared_files.h"

namespace eventlog {

QString filePath() {
    const ProgramState& state = programState();
    const QString folder = files::isUsableFolder(state.LocalDataPath) &&
                                   QDir(state.LocalDataPath).exists()
                               ? state.LocalDataPath
                               : state.defaultFolder();
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

void record(const QString& event) {
    QFile file(filePath());
    if (!sharedfiles::open(file, QIODevice::Append)) return;
    const QString line = QStringLiteral("%1 %2 %3\r\n")
                             .arg(Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                  QSysInfo::machineHostName(), QString(event).simplified());
    file.write(line.toUtf8());
}

}  // namespace eventlog
