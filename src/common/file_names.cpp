/*
 * Maps the plant's fixed names to existing files whatever their case, picks free names for files
 * moved aside, and checks folder paths; openInFolder runs inFolder's scan of the folder only after
 * the exact name fails to open.
 */
#include "common/file_names.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "common/clock.h"
#include "common/shared_files.h"

namespace files {

QString asideName(const QString& folder, const QString& stem, const QString& kind) {
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = QStringLiteral("%1-%2-%3.Dat").arg(stem, kind, stamp);
    // The counter starts at 2 and rises while the name is taken, e.g.
    // Pending-unread-20261215-054500-2.Dat.
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = QStringLiteral("%1-%2-%3-%4.Dat").arg(stem, kind, stamp).arg(n);
    return name;
}

QString inFolder(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    // Looked for at every posting (the pending postings, usually missing): the entries are
    // walked as the folder gives them, neither sorted nor examined.
    QDirIterator entries(
        folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entries.fileName());
    }
    // With no match the exact path comes back, so a file created there gets the name as given.
    return exact;
}

bool openInFolder(QFile& file, const QString& folder, const QString& name,
                  QIODevice::OpenMode mode) {
    file.setFileName(QDir(folder).filePath(name));
    // ExistingOnly stops this first try from creating a file beside one whose name differs only in
    // case.
    if (file.open(mode | QIODevice::ExistingOnly)) return true;
    file.setFileName(inFolder(folder, name));
    return sharedfiles::open(file, mode);
}

bool isUsableFolder(const QString& folder) {
    return !folder.isEmpty() && QDir::isAbsolutePath(folder);
}

QString fromCommandLine(const QString& typed) {
    return typed.isEmpty() ? typed : QDir::cleanPath(QDir::current().absoluteFilePath(typed));
}

}  // namespace files
