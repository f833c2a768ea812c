#pragma once
// Monthly activity files as the station writes them, for the daily listing's tests.

#include <QDir>
#include <QFile>

#include "station/posting/monthly_activity_file.h"
#include "station/posting/posting_line.h"

namespace fixture {

inline QString posting(const QString& job, const QString& name, const QString& department,
                       const QString& operation, const QTime& time, const QString& opCode) {
    return PostingLine::build({job, name, department, operation, time, opCode});
}

// Appends lines of `date` to its month's file in `folder`.
inline void post(const QString& folder, const QDate& date, const QStringList& postingLines) {
    QFile file(QDir(folder).filePath(monthly::fileName(date)));
    if (!file.open(QIODevice::Append)) qFatal("cannot write %s", qPrintable(file.fileName()));
    for (const QString& line : postingLines) file.write(monthly::lineBytes(date, line));
}

}  // namespace fixture
