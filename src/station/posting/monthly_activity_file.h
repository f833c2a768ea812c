#pragma once
// The monthly activity file "WX" & yymm & ".dat": one line per posting, only ever appended to.
// Several stations append to the same file in the shared data folder.

#include <QDateTime>
#include <QString>
#include <optional>

#include "common/found.h"
#include "common/system_file.h"

namespace monthly {

// The file of the month of `date`, e.g. WX2603.dat for March 2026.
QString fileName(const QDate& date);

// The bytes one posting adds: the monthly activity line in Windows-1252, then CR LF.
QByteArray lineBytes(const QDate& date, const QString& postingLine);

struct AppendResult {
    bool ok = false;
    QString error;  // why the line could not be written
};

// PostFile: appends the posting's line to the file of the month of `at` in `folder`, in one
// write so that lines of other stations never interleave with it.
AppendResult PostFile(const QString& folder, const QDateTime& at, const QString& postingLine);

// Whether PostFile could append to the file of the month of `at` in `folder` now, without
// writing anything: checked before a posting's rows, so that a file that will not take the line
// costs no rows written and taken back. A missing file counts as writable where its folder can be
// written.
AppendResult canAppend(const QString& folder, const QDateTime& at);

// The month's file of one posting, opened once: before the posting's rows, so that a file that
// will not take the line costs no rows written and taken back (as canAppend), and appended to
// through the same handle after them.
class MonthFile {
public:
    AppendResult open(const QString& folder, const QDateTime& at);
    AppendResult append(const QString& postingLine);

private:
    QString folder_;
    QDateTime at_;
    SystemFile file_;
};

// Whether the file of the month of `at` in `folder` holds the posting's line; failed() when the
// file is there but cannot be read.
Found<Present> hasLine(const QString& folder, const QDateTime& at, const QString& postingLine);

}  // namespace monthly
