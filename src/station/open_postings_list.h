#pragma once
// The open postings as the station lists them: what its LogFile.Dat holds, after each change to
// it. The file and its rules stay posting/'s (open_postings_file.h); the list here always shows
// what the file holds, and the steps a person takes on it (an employee logging off, a posting
// deleted, the records that hold none dropped) say what failed.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace station {

class OpenPostings {
public:
    const QStringList& lines() const { return lines_; }
    // As start-up or a posting left the file.
    void take(const QStringList& records) { lines_ = records; }
    // What the file in `folder` holds now; the list stays as it is when it cannot be read
    // (`orNone`: the list is emptied then, as for a folder taken anew).
    void reload(const QString& folder, bool orNone = false);

    // Each keeps the file whole when it fails: the file's error number then, and the list shows
    // what the file holds either way.
    // Every posting of `employee` (as the display shows it) goes, and every record holding none.
    std::optional<int> dropEmployee(const QString& folder, const QString& employee);
    // The posting of `job` by the employee of `nameField` goes.
    std::optional<int> dropPosting(const QString& folder, const QString& job,
                                   const QString& nameField);
    std::optional<int> dropRecordsWithoutPosting(const QString& folder);

    // The employee test looks at 13 characters of the display: the name shown, cut so while the
    // file holds any record.
    static QString testedName(const QString& folder, const QString& shown);
    static bool hasPostingOf(const QString& folder, const QString& employee);

private:
    // `keep`: whether a record stays.
    std::optional<int> rebuild(const QString& folder,
                               const std::function<bool(const QString&)>& keep);

    QStringList lines_;
};

}  // namespace station
