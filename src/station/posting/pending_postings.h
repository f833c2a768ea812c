#pragma once
// The pending-postings file Pending.Dat in the station's own folder: postings the database could
// not take (another station held it past the busy timeout), oldest first, kept until they are
// recorded. Each line holds the clock at the posting, the shown employee's code and the posting
// line, each percent-encoded, so that a posting is recorded later exactly as it was scanned.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pending {

inline constexpr const char* kFileName = "Pending.Dat";
// Kept postings that can never be recorded (their employee was deleted meanwhile), set aside
// for the supervisor rather than blocking every later posting.
inline constexpr const char* kRefusedFileName = "Refused.Dat";

struct Entry {
    QString line;
    QDateTime at;
    QString employeeCode;
    bool operator==(const Entry&) const = default;
};

QByteArray content(const QList<Entry>& entries);
// The entries of a file's content; a line that cannot be read (a torn last line) is left out.
QList<Entry> entries(const QByteArray& content);

}  // namespace pending

class PendingPostingsFile {
public:
    explicit PendingPostingsFile(const QString& folder);
    QString path() const { return path_; }

    // Whether the file holds anything; checked every clock tick, so it only looks at the size.
    bool hasAny() const;
    // The kept postings, oldest first; an empty list when there is no file.
    std::optional<QList<pending::Entry>> read();
    // Replaces the whole file in one rename: a crash leaves the old list or the new one. An empty
    // list removes the file.
    bool write(const QList<pending::Entry>& entries);
    // Adds a line to the refused file.
    bool setAside(const pending::Entry& entry);
    // How many postings the refused file holds: they stay to be entered by hand.
    qsizetype refusedCount() const;

    QString errorString() const { return error_; }

private:
    QString refusedPath() const;
    QString folder_;
    QString path_;
    QString error_;
};
