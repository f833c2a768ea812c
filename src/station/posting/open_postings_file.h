#pragma once
// The open-postings file LogFile.Dat: fixed 62-byte records, one per employee with an open
// posting, in the order the employees first posted.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/found.h"
#include "common/system_file.h"

namespace openpostings {

inline constexpr int kRecordLength = 62;
inline constexpr const char* kFileName = "LogFile.Dat";
inline constexpr const char* kWorkFileName = "LogTemp.Dat";

// The number of records a file of `bytes` holds: its length over 62, rounded half to even.
int recordCount(qint64 bytes);

// Every record of the file content, as text (a short last record is padded with blanks).
QStringList records(const QByteArray& content);

// The file content holding `list`, each record cut or padded to 62 bytes.
QByteArray content(const QStringList& list);

// Start-up lists a record unless its first five characters are blanks.
bool isListedAtStartUp(const QString& record);

// A record as stations write it: a posting line (blanks between its fields, a time of day where
// the time stands), or 62 blanks.
bool isPostingRecord(const QString& record);

// The file's content sorted: every whole record as stations write it (without control
// characters), in its order, and each stretch between them that is none (a damaged record, one
// cut short, another file's text) as its bytes stand in the file. One damaged line costs no
// other posting.
struct SortedContent {
    QStringList records;
    QList<QByteArray> damaged;
};
SortedContent sortContent(const QByteArray& content);

// A record holds a posting when the number it starts with is above 0.
bool isValidRecord(const QString& record);

// A record belongs to the shown employee when its whole 13-character name field equals the
// shown name in that form; an empty display matches nothing. Case counts.
bool passesEmployeeTest(const QString& record, const QString& display);

}  // namespace openpostings

// One station's LogFile.Dat. Every operation creates the file empty when it is missing; a
// failure leaves the file as it was and is reported through errorString(). The file stays open
// from the first operation to the object's end, so that a posting reads it before its database
// rows and writes its record after them through one handle; a rebuild closes it before it puts
// the new file in its place.
class OpenPostingsFile {
public:
    using KeepRule = std::function<bool(const QString& record)>;

    explicit OpenPostingsFile(const QString& folder);
    const QString& path() const;

    std::optional<QStringList> read();
    std::optional<QByteArray> readBytes();

    // LoadLogFile: `line` replaces the first record with the same name field, or is added as
    // the last record. Returns the records afterwards.
    std::optional<QStringList> LoadLogFile(const QString& line);
    // The same, on the file's `records` as this object read them last (no other writes between).
    std::optional<QStringList> LoadLogFile(const QString& line, QStringList records);

    // FindEmplPosting: whether a record passes the employee test for `display`; failed() when
    // the file cannot be read.
    Found<Present> FindEmplPosting(const QString& display);

    // RebuildLogFile: keeps exactly the records `keep` keeps, in their order. The new file is
    // written beside the old one and takes its place in one rename, so a failure at any point
    // leaves either the old or the new file, never none. Returns the kept records.
    std::optional<QStringList> RebuildLogFile(const KeepRule& keep);

    // The file made to hold exactly `records`, in one piece as a rebuild puts it.
    bool keepOnly(const QStringList& records);

    // Puts earlier content back (a posting that could not be completed): in one piece, or in
    // place when no work file can be made.
    bool restore(const QByteArray& bytes);

    QString errorString() const { return error_; }
    int errorNumber() const { return errorNumber_; }

private:
    bool fail(int number, const QString& text);
    std::nullopt_t failedWith(int number, int error);  // error: the system's errno
    bool open();
    bool openAt(const QString& path);
    bool replaceWith(const QByteArray& bytes);

    QString folder_;
    mutable QString path_;  // found when first needed
    SystemFile file_;       // open for the object's life
    QString error_;
    int errorNumber_ = 0;
};
