#pragma once
// The open-postings file: fixed 62-byte records, one per employee with an open posting.

#include <QString>
#include <QStringList>

namespace openpostings {

inline constexpr int kRecordLength = 62;
inline constexpr const char* kFileName = "LogFile.Dat";

// The number of records a file of `bytes` holds: its length over 62, rounded half to even.
int recordCount(qint64 bytes);

// Every record of the file content, as text (a short last record is padded with blanks).
QStringList records(const QByteArray& content);

// A record is an open posting unless its first five characters are blanks.
bool isValidRecord(const QString& record);

}  // namespace openpostings
