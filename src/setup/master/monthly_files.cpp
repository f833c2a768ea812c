/*
 * Lists a folder's monthly activity files and deletes a chosen set of them: the listing keeps only
 * plain files whose names match the pattern, sorted case-blind, and the deletion collects each
 * failure with Qt's error text.
 */
#include "setup/master/monthly_files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace monthly {

QStringList activityFiles(const QString& folder) {
    static const QRegularExpression kName(QStringLiteral("^WX.{4}\\.dat$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // An empty path would make QDir read the working directory, so it yields no names instead.
    if (folder.isEmpty()) return {};
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (kName.match(name).hasMatch()) names << name;
    return names;
}

QList<DeleteFailure> deleteFiles(const QString& folder, const QStringList& names) {
    QList<DeleteFailure> failures;
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.remove()) failures.append({name, file.errorString()});
    }
    return failures;
}

}  // namespace monthly
