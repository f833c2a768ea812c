#include "station/posting.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <optional>
#include <utility>

#include "station/monthly_activity_file.h"
#include "station/open_postings_file.h"
#include "station/posting_line.h"
#include "station/posting_rows.h"

namespace posting {
namespace {

// SQLite's codes for a database another connection holds.
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kJobCheckWaitMs = 250;

Result failed(Failure failure, const QString& detail = {}) {
    Result result;
    result.failure = failure;
    result.detail = detail;
    return result;
}

Result databaseFailed(const DbError& error) {
    Result result = failed(Failure::Database, error.text);
    result.dbError = error;
    return result;
}

// A station posts all day into one database: its connection is kept between postings instead
// of being opened, and its schema read, each time. It is opened again when the name leads to
// another file (a new path, or the file replaced under the same name), so that no posting goes
// into a file that is no longer the plant's, and after any failure.
class PostingConnection {
public:
    Database& to(const QString& file) {
        const FileIdentity identity = identityOf(file);
        if (!db_ || !db_->isOpen() || file != file_ || identity != identity_) {
            db_.reset();
            db_.emplace(Database::open(file));
            file_ = file;
            identity_ = identity;
        }
        return *db_;
    }
    void drop() { db_.reset(); }

private:
    using FileIdentity = std::pair<dev_t, ino_t>;
    static FileIdentity identityOf(const QString& file) {
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) != 0) return {};
        return {info.st_dev, info.st_ino};
    }

    std::optional<Database> db_;
    QString file_;
    FileIdentity identity_;
};

PostingConnection& postingConnection() {
    static PostingConnection* const connection = [] {
        auto* kept = new PostingConnection;
        // Closed with the application, while the database layer still stands.
        qAddPostRoutine([] { postingConnection().drop(); });
        return kept;
    }();
    return *connection;
}

}  // namespace

Result recordPosting(const Request& request) {
    const Result result = recordPosting(postingConnection().to(request.databaseFile), request);
    if (result.failure == Failure::Database) postingConnection().drop();
    return result;
}

Result recordPosting(Database& db, const Request& request) {
    if (!db.isOpen()) return databaseFailed(db.error());
    OpenPostingsFile openPostings(request.stationFolder);
    const auto before = openPostings.readBytes();
    if (!before) return failed(Failure::OpenPostings, openPostings.errorString());

    const QString nameField = PostingLine::nameFieldOf(request.line);
    const auto emplId = postingrows::employeeId(db, request.employeeCode, nameField);
    if (!emplId) return databaseFailed(db.error());
    if (emplId->isEmpty()) return failed(Failure::NoEmployee);
    DbError error;
    const auto rows =
        postingrows::PostHal(db, postingrows::valuesFor(request.line, request.at, *emplId), error);
    if (!rows) return databaseFailed(error);

    const auto after = openPostings.LoadLogFile(request.line);
    Result result;
    if (!after) {
        result = failed(Failure::OpenPostings, openPostings.errorString());
    } else if (const auto appended =
                   monthly::PostFile(request.dataFolder, request.at, request.line);
               !appended.ok) {
        result = failed(Failure::MonthlyFile, appended.error);
    } else {
        result.openPostings = *after;
        return result;
    }
    openPostings.restore(*before);
    result.rowsLeftBehind = !postingrows::removeRows(db, *rows);
    return result;
}

std::optional<bool> jobIsOpen(const QString& databaseFile, const QString& job) {
    Database& db = postingConnection().to(databaseFile);
    // Long enough for another station's commit; a longer lock leaves the word to the posting,
    // which waits for the database itself, so that a scan does not wait twice.
    db.execute(QStringLiteral("PRAGMA busy_timeout = %1")
                   .arg(std::min(kJobCheckWaitMs, Database::busyTimeoutMs())));
    const auto open = postingrows::jobIsOpen(db, job);
    db.execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(Database::busyTimeoutMs()));
    if (!open) postingConnection().drop();
    return open;
}

QString failureMessage(const Result& result, const QString& nameField) {
    const QString notSaved = QStringLiteral("The posting was NOT saved.\r\n");
    QString message;
    switch (result.failure) {
        case Failure::None:
            return {};
        case Failure::Database:
            if (result.dbError.number == kBusy || result.dbError.number == kLocked)
                return notSaved + QStringLiteral(
                                      "The database is in use by another station. "
                                      "Scan the job number again.");
            return notSaved + QStringLiteral("The database could not be written: ") + result.detail;
        case Failure::NoEmployee:
            return notSaved +
                   QStringLiteral("No employee is named \"%1\".").arg(nameField.trimmed());
        case Failure::OpenPostings:
            message = QStringLiteral("The open-postings file could not be written: ");
            break;
        case Failure::MonthlyFile:
            message = QStringLiteral("The monthly activity file could not be written: ");
            break;
    }
    message = notSaved + message + result.detail;
    if (result.rowsLeftBehind)
        message += QStringLiteral(
            "\r\nIts database rows could not be taken back; "
            "tell the supervisor.");
    return message;
}

}  // namespace posting
