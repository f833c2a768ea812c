#include "common/database.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <utility>

#include "common/lock_retry.h"
#include "common/user_step.h"

namespace {

std::atomic<int> g_connectionCounter{0};
std::atomic<int> g_busyTimeoutMs{5000};
std::atomic<Database::BusySign> g_busySign{nullptr};
// Of the innermost budget in force on this thread: a long run's connection on a thread of its own
// waits by its own budget, never by the step the window's thread is in.
thread_local std::optional<QDeadlineTimer> g_lockWaitDeadline;
thread_local int g_signAfterMs = Database::kBusySignAfterMs;

// The busy sign is the window's: a wait on another thread shows none.
void showBusySign(bool waiting) {
    const Database::BusySign sign = g_busySign;
    const QCoreApplication* app = QCoreApplication::instance();
    if (sign && app && QThread::currentThread() == app->thread()) sign(waiting);
}

// The first part of a wait, before the busy sign shows. A step the user started by a press or a
// key owes the sign within its time of that press: what the step did before it waited counts.
int firstLockWait() {
    int signAfterMs = LockWaitBudget::signAfterMs();
    if (const int sincePress = userstep::ageMs(); sincePress >= 0)
        signAfterMs = std::max(0, signAfterMs - Database::kSignPaintMs - sincePress);
    return std::min(signAfterMs, LockWaitBudget::remainingMs());
}

// The engine's own connection under Qt's, to give it the program's wait for locks.
sqlite3* engineHandle(const QSqlDatabase& c) {
    const QVariant handle = c.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// SQLite's primary result codes the program explains.
constexpr int kSqlError = 1;
constexpr int kReadOnly = 8;
constexpr int kIoError = 10;
constexpr int kCorrupt = 11;
constexpr int kDiskFull = 13;
constexpr int kCantOpen = 14;  // also a file it cannot open read-write
constexpr int kNotADatabase = 26;
constexpr int kLastEngineCode = 28;  // SQLite's primary result codes end here

int engineCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (ok && code != 0) return code & 0xFF;  // the primary result code
    return error.type() == QSqlError::NoError ? 0 : 1;
}

}  // namespace

Database Database::open(const QString& filePath) {
    Database db(QStringLiteral("jt-db-%1").arg(++g_connectionCounter));
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db.name_);
    db.filePath_ = filePath;
    if (!QDir::isAbsolutePath(filePath) || !QFileInfo(filePath).isFile()) {
        db.error_ = {kCantOpen, QStringLiteral("Database file not found: %1").arg(filePath)};
        return db;
    }
    c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    c.setDatabaseName(QUrl::fromLocalFile(filePath).toString() + QStringLiteral("?mode=rw"));
    if (!c.open()) {
        db.takeError(c.lastError());
        if (db.error_.number == 0) db.error_.number = kCantOpen;
        return db;
    }
    db.handle_ = engineHandle(c);
    db.opened_ = true;
    db.setLockWait(firstLockWait());
    return db;
}

Database::Database(Database&& other) noexcept
    : name_(std::move(other.name_)),
      filePath_(std::move(other.filePath_)),
      opened_(other.opened_),
      handle_(other.handle_),
      lockWaitMs_(other.lockWaitMs_),
      keepStatements_(other.keepStatements_),
      statements_(std::move(other.statements_)),
      engineStatements_(std::exchange(other.engineStatements_, {})),
      changed_(other.changed_),
      error_(std::move(other.error_)) {
    other.name_.clear();
    other.opened_ = false;
}

Database::~Database() {
    statements_.clear();
    for (sqlite3_stmt* statement : std::as_const(engineStatements_)) sqlite3_finalize(statement);
    if (name_.isEmpty()) return;
    {
        QSqlDatabase c = QSqlDatabase::database(name_, false);
        if (c.isOpen()) c.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(name_, false);
}

QueryRows Database::run(const QString& sql, const QVariantList& values) {
    if (!opened_) return {};
    QueryRows query;
    untilLockTaken([&] {
        query = attempt(sql, values);
        return query || error_.number != kDbBusy;
    });
    return query;
}

void Database::untilLockTaken(const std::function<bool()>& attemptDone) {
    waitForLock(filePath_, [&](int ms) { setLockWait(ms); }, attemptDone);
}

void Database::setLockWait(int ms) {
    if (ms == lockWaitMs_ || !handle_) return;
    lockretry::setLockWait(handle_, ms);
    lockWaitMs_ = ms;
}

QueryRows Database::attempt(const QString& sql, const QVariantList& values) {
    error_ = {};
    std::shared_ptr<QSqlQuery> query = keepStatements_ ? statements_.value(sql) : nullptr;
    if (!query) {
        query = std::make_shared<QSqlQuery>(connection());
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            takeError(query->lastError());
            return {};
        }
        if (keepStatements_) statements_.insert(sql, query);
    }
    for (const QVariant& value : values) query->addBindValue(value);
    if (!query->exec()) {
        takeError(query->lastError());
        return {};
    }
    return QueryRows(std::move(query));
}

QueryRows Database::select(const QString& sql, const QVariantList& values) {
    return run(sql, values);
}

bool Database::execute(const QString& sql, const QVariantList& values) {
    auto query = run(sql, values);
    changed_ = query ? query->numRowsAffected() : 0;
    return bool(query);
}

bool Database::tableExists(const QString& table) {
    auto query = select(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? "
                       "COLLATE NOCASE"),
        {table});
    return query && query->next();
}

sqlite3_stmt* Database::engineStatement(const char* sql) {
    if (sqlite3_stmt* kept = engineStatements_.value(sql)) return kept;
    error_ = {};
    sqlite3_stmt* statement = nullptr;
    if (!handle_) {
        error_ = {kCantOpen, QStringLiteral("The database is not open")};
        return nullptr;
    }
    // Preparing the first statement reads the plant's schema: another station's lock is waited
    // for here too.
    int code = SQLITE_OK;
    untilLockTaken([&] {
        code = sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        return (code & 0xFF) != kDbBusy;
    });
    if (code != SQLITE_OK) {
        takeEngineError(code);
        return nullptr;
    }
    engineStatements_.insert(sql, statement);
    return statement;
}

int Database::stepEngine(sqlite3_stmt* statement) {
    error_ = {};
    int code = SQLITE_OK;
    untilLockTaken([&] {
        code = sqlite3_step(statement);
        return (code & 0xFF) != kDbBusy;
    });
    if (code != SQLITE_ROW && code != SQLITE_DONE) takeEngineError(code);
    return code;
}

void Database::takeEngineError(int code) {
    error_.number = code & 0xFF;
    error_.text = QString::fromUtf8(sqlite3_errmsg(handle_));
    error_.detail = sqlite3_extended_errcode(handle_);
    error_.reason = error_.text;
}

void Database::keepStatements(bool keep) {
    keepStatements_ = keep;
    if (!keep) statements_.clear();
}

void Database::finishStatements() {
    for (const std::shared_ptr<QSqlQuery>& statement : std::as_const(statements_))
        statement->finish();
}

void Database::takeError(const QSqlError& error) {
    error_.number = engineCode(error);
    error_.text = error.text();
    error_.detail = handle_ ? sqlite3_extended_errcode(handle_) : 0;
    error_.reason = error.databaseText();
}

void Database::setBusyTimeoutMs(int ms) {
    g_busyTimeoutMs = ms;
}
int Database::busyTimeoutMs() {
    return g_busyTimeoutMs;
}
void Database::setBusySign(BusySign sign) {
    g_busySign = sign;
}

// Another station's lock is waited for in two parts: briefly, then, with the busy sign shown, for
// what is left of the step's budget. A statement refused as busy changed nothing, so it is simply
// run again.
void waitForLock(const QString& databaseFile, const std::function<void(int ms)>& setWait,
                 const std::function<bool()>& attemptDone) {
    const lockretry::WaitShown shown(databaseFile);
    const LockWaitBudget statement;
    setWait(firstLockWait());
    if (attemptDone()) return;
    const int rest = LockWaitBudget::remainingMs();
    if (rest <= 0) return;
    showBusySign(true);
    setWait(rest);
    attemptDone();
    showBusySign(false);
}

// A budget within another can only shorten the wait: the enclosing step's end still holds.
LockWaitBudget::LockWaitBudget(int budgetMs)
    : enclosing_(g_lockWaitDeadline), enclosingSignAfterMs_(g_signAfterMs) {
    const QDeadlineTimer own(std::max(0, budgetMs));
    g_lockWaitDeadline = enclosing_ ? std::min(*enclosing_, own) : own;
}
LockWaitBudget::LockWaitBudget(int budgetMs, int signAfterMs) : LockWaitBudget(budgetMs) {
    g_signAfterMs = std::clamp(signAfterMs, 0, enclosingSignAfterMs_);
}
LockWaitBudget::~LockWaitBudget() {
    g_lockWaitDeadline = enclosing_;
    g_signAfterMs = enclosingSignAfterMs_;
}
int LockWaitBudget::signAfterMs() {
    return g_signAfterMs;
}
int LockWaitBudget::remainingMs() {
    if (!g_lockWaitDeadline) return g_busyTimeoutMs;
    return static_cast<int>(std::max<qint64>(0, g_lockWaitDeadline->remainingTime()));
}

// A kept statement left half-read would hold its read lock past the transaction's end: the
// other stations could not commit until the next statement of this connection.
Transaction::Transaction(Database& db) : db_(db) {
    db_.finishStatements();
    active_ = db_.isOpen() && db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (!active_) return;
    db_.finishStatements();
    db_.execute(QStringLiteral("ROLLBACK"));
}

bool Transaction::commit() {
    if (!active_) return false;
    active_ = false;
    db_.finishStatements();
    if (db_.execute(QStringLiteral("COMMIT"))) return true;
    const DbError failure = db_.error();
    db_.execute(QStringLiteral("ROLLBACK"));
    db_.error_ = failure;
    return false;
}

QString plainWords(const DbError& error) {
    switch (error.number) {
        case kDbBusy:
        case kDbLocked:
            return QStringLiteral(
                "The database is in use by another station: try again in a moment.");
        case kDbConstraintError:
            if (error.detail == SQLITE_CONSTRAINT_CHECK)
                return QStringLiteral(
                    "The change was refused: a value does not fit its field (too long, or not "
                    "of the kind the field holds).");
            // A trigger the plant keeps refused it: its own message says why.
            if (error.detail == SQLITE_CONSTRAINT_TRIGGER)
                return error.reason.trimmed().isEmpty()
                           ? QStringLiteral("The change was refused by a rule the database keeps.")
                           : QStringLiteral(
                                 "The change was refused by a rule the database keeps: "
                                 "%1")
                                 .arg(error.reason.trimmed());
            return QStringLiteral(
                "The change was refused: it would leave two records with the same key or a "
                "record without a required value.");
        case kReadOnly:
            return QStringLiteral(
                "The database can only be read here: the data folder must allow writing.");
        case kIoError:
            return QStringLiteral(
                "The database file could not be read or written: check the data folder's disk "
                "or network connection.");
        case kCorrupt:
        case kNotADatabase:
            return QStringLiteral(
                "The database file is damaged: restore it from the latest backup.");
        case kDiskFull:
            return QStringLiteral("The disk holding the database is full.");
        case kCantOpen:
            return QStringLiteral(
                "The database could not be opened: check the data folder (File > Path).");
        case kSqlError:
            return QStringLiteral(
                "The database lacks a table or column this step needs: it may have been made "
                "for another version of the program.");
        default:
            // Numbers above the engine's own come with the program's words already.
            if (error.number > kLastEngineCode) return error.text;
            return QStringLiteral("The database refused the step (error %1).").arg(error.number);
    }
}
