#pragma once
// The monthly activity files "WX" & yymm & ".dat" as the deletion window sees them.

#include <QList>
#include <QString>
#include <QStringList>

namespace monthly {

// The names of the monthly files of a folder: "WX", any four characters, ".dat", letter case
// ignored, by name.
QStringList activityFiles(const QString& folder);

struct DeleteFailure {
    QString name;
    QString reason;
};
// Deletes the named files of the folder, going on past a file that cannot be deleted.
QList<DeleteFailure> deleteFiles(const QString& folder, const QStringList& names);

}  // namespace monthly
