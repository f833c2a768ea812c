/*
 * Rebuilds monthly activity lines from the MODA postings already in the database and appends to
 * each month's file only the lines it does not already hold. linesByFile runs one query in date,
 * time and rowid order. It builds each line with PostingLine::build and lineBytes, and groups the
 * bytes by the file name of the posting's day. writePostedLines then reads each file, filters the
 * new bytes through missingFrom and appends what is left. The first read or write failure stops
 * the run; files appended before it stay appended and are counted in the result.
 */
#include "station/posting/posted_months.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include "common/database.h"
#include "common/file_names.h"
#include "common/file_writes.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/posting_line.h"

namespace monthly {

namespace {

// What the station's display showed at each posting: the employee's name, the department's and
// the operation's, each the first row of its code.
const char* const kPostings =
    "SELECT m.DATE, m.LOGINTIME, m.JOB, m.OPCODE,"
    " (SELECT e.Name FROM EMPLOYEES e WHERE e.EmplID = m.EMPLID ORDER BY e.rowid LIMIT 1),"
    " (SELECT d.Dept FROM DEPTS d WHERE d.DeptID = substr(m.OPCODE, 1, 2)"
    "  ORDER BY d.rowid LIMIT 1),"
    " (SELECT o.[Desc] FROM OPN o WHERE o.OpCode = m.OPCODE ORDER BY o.rowid LIMIT 1)"
    " FROM MODA m ORDER BY m.DATE, m.LOGINTIME, m.rowid";

// The new bytes of each file, by file name.
std::optional<QMap<QString, QByteArray>> linesByFile(Database& db) {
    auto rows = db.select(QString::fromLatin1(kPostings));
    if (!rows) return std::nullopt;
    QMap<QString, QByteArray> files;
    while (rows->next()) {
        const QDate day = QDate::fromString(rows->value(0).toString(), Qt::ISODate);
        const QTime time = QTime::fromString(rows->value(1).toString(), Qt::ISODate);
        // A row whose date does not parse is skipped, but an unparsable time is still passed to
        // the line.
        if (!day.isValid()) continue;
        const QString line = PostingLine::build(
            {rows->value(2).toString(), rows->value(4).toString(), rows->value(5).toString(),
             rows->value(6).toString(), time, rows->value(3).toString()});
        // Appending in query order keeps each file's lines in day and time order.
        files[fileName(day)] += lineBytes(day, line);
    }
    return files;
}

// The lines of `bytes` the file does not hold yet.
QByteArray missingFrom(const QByteArray& held, const QByteArray& bytes) {
    const QList<QByteArray> heldLines = held.split('\n');
    // Lines are matched whole. A line repeated in the new bytes is added every time, because the
    // set holds only the file's existing lines.
    const QSet<QByteArray> have(heldLines.begin(), heldLines.end());
    QByteArray out;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty() && !have.contains(line)) out += line + '\n';
    return out;
}

}  // namespace

Written writePostedLines(Database& db, const QString& folder) {
    Written written;
    const auto files = linesByFile(db);
    if (!files) {
        written.error = QStringLiteral("the postings could not be read: %1").arg(db.error().text);
        return written;
    }
    for (auto it = files->cbegin(); it != files->cend(); ++it) {
        const QString path = files::inFolder(folder, it.key());
        QFile file(path);
        // A file that does not exist yet reads as empty and is not an error.
        const QByteArray held = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (file.exists() && file.error() != QFileDevice::NoError) {
            written.error = QStringLiteral("%1: %2").arg(path, file.errorString());
            return written;
        }
        const QByteArray add = missingFrom(held, it.value());
        if (add.isEmpty()) continue;
        if (const files::Written appended = files::appendWhole(path, add); !appended.ok) {
            written.error = QStringLiteral("%1: %2").arg(path, appended.error);
            return written;
        }
        // Each added line ends in one newline, so counting newlines counts lines.
        written.lines += static_cast<int>(add.count('\n'));
        written.files << it.key();
    }
    return written;
}

}  // namespace monthly
