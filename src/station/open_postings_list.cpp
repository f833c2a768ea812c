/*
 * Keeps the station's shown copy of LogFile.Dat in step with the file: each change goes through
 * OpenPostingsFile, and the list is then set from what the file holds. rebuild is the shared path
 * of the three drops: it hands a keep test to RebuildLogFile and, on failure, rereads the file and
 * returns its error number.
 */
#include "station/open_postings_list.h"

#include "station/posting/open_postings_file.h"
#include "station/posting/posting_line.h"

namespace station {

using openpostings::isValidRecord;
using openpostings::passesEmployeeTest;

void OpenPostings::reload(const QString& folder, bool orNone) {
    if (const auto records = OpenPostingsFile(folder).read())
        lines_ = *records;
    else if (orNone)
        lines_.clear();
}

std::optional<int> OpenPostings::rebuild(const QString& folder,
                                         const std::function<bool(const QString&)>& keep) {
    OpenPostingsFile file(folder);
    if (const auto kept = file.RebuildLogFile(keep)) {
        lines_ = *kept;
        // No value means success.
        return std::nullopt;
    }
    // On failure the list is reread, so it never shows a rebuild that did not happen; if the read
    // fails too, it stays as it was.
    if (const auto records = file.read()) lines_ = *records;
    return file.errorNumber();
}

std::optional<int> OpenPostings::dropEmployee(const QString& folder, const QString& employee) {
    return rebuild(folder, [employee](const QString& record) {
        // Blank records fail isValidRecord, so they go along with the employee's.
        return isValidRecord(record) && !passesEmployeeTest(record, employee);
    });
}

std::optional<int> OpenPostings::dropPosting(const QString& folder, const QString& job,
                                             const QString& nameField) {
    return rebuild(folder, [job, nameField](const QString& record) {
        // No isValidRecord test here, so blank records stay.
        return !(PostingLine::jobOf(record) == job && passesEmployeeTest(record, nameField));
    });
}

std::optional<int> OpenPostings::dropRecordsWithoutPosting(const QString& folder) {
    return rebuild(folder, isValidRecord);
}

QString OpenPostings::testedName(const QString& folder, const QString& shown) {
    const auto records = OpenPostingsFile(folder).read();
    // Cut only when the file reads and holds records; an unreadable or empty file leaves the name
    // whole.
    if (records && !records->isEmpty() && shown.size() > PostingLine::kNameLength)
        return shown.left(PostingLine::kNameLength);
    return shown;
}

bool OpenPostings::hasPostingOf(const QString& folder, const QString& employee) {
    return OpenPostingsFile(folder).FindEmplPosting(employee).found();
}

}  // namespace station
