#pragma once
// The plant database, opened for one operation at a time as every station does.
//
// Opening never creates a file: a wrong path is an error, not a new empty database. Several
// stations share the file, so a busy database is waited for before giving up. Values are always
// bound, never written into the statement text. Failures come back as values. A connection is
// opened, used and closed on one thread; a wait on any other thread than the program's first
// shows no busy sign.

#include <QDeadlineTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

struct DbError {
    int number = 0;  // the engine's result code (SQLite's), 0 when none
    QString text;
    int detail = 0;  // the engine's extended code, where it says more (which kind of constraint)
    QString reason = {};  // the engine's own message: what a trigger that refused the change said
    bool isError() const { return number != 0 || !text.isEmpty(); }
};

// A statement's rows, walked with next() through -> as a QSqlQuery's: the statement's own query,
// or one the database keeps prepared for the next run of the same text, shared with it and never
// copied (copies of a QSqlQuery share one result set). Empty when the statement failed.
class QueryRows {
public:
    QueryRows() = default;
    explicit QueryRows(std::shared_ptr<QSqlQuery> query) : query_(std::move(query)) {}

    explicit operator bool() const { return query_ != nullptr; }
    QSqlQuery* operator->() const { return query_.get(); }
    QSqlQuery& operator*() const { return *query_; }
    // Lets go of the rows (a kept statement stays kept).
    void reset() { query_.reset(); }

private:
    std::shared_ptr<QSqlQuery> query_;
};

class Database {
public:
    static Database open(const QString& filePath);
    Database(Database&& other) noexcept;
    Database& operator=(Database&&) = delete;
    ~Database();

    bool isOpen() const { return opened_; }
    const DbError& error() const { return error_; }

    // A statement that returns rows, ready to walk with next(); empty on failure.
    QueryRows select(const QString& sql, const QVariantList& values = {});
    // A statement that changes rows; false on failure.
    bool execute(const QString& sql, const QVariantList& values = {});
    // The rows changed by the last execute().
    int changedRows() const { return changed_; }
    bool tableExists(const QString& table);
    // The database file, for a reader that opens a connection of its own (RawRows).
    const QString& filePath() const { return filePath_; }
    // Keeps the failure of such a reader as this database's error.
    void noteError(const DbError& error) { error_ = error; }

    // Keeps each statement prepared for the next run of the same text, for a long run of the
    // same few statements (an import's, the station's postings); false finishes and drops them.
    void keepStatements(bool keep);
    // Lets go of the rows of every kept statement, which stays prepared: a statement left
    // half-read holds a read lock that keeps the other stations from committing. A transaction
    // does it when it begins and ends; a caller does it at the end of a step that only reads.
    void finishStatements();

    QSqlDatabase connection() const;

    // The engine's own statement of `sql` (a text that stays, unchanged, at its address while the
    // connection lives: kept by its address), prepared at its first use and kept until the
    // connection closes; nullptr, the failure kept, when it cannot be. For
    // a long run of a few statements bound through SQLite's interface (the import's), where
    // QtSql's binding of every value through a QVariant costs as much as the statements do.
    sqlite3_stmt* engineStatement(const char* sql);
    // A step of such a statement, waiting for another station's lock as every statement here
    // does; the engine's result code, a failure kept as error().
    int stepEngine(sqlite3_stmt* statement);

    // How long a statement waits for another station's lock before failing.
    static void setBusyTimeoutMs(int ms);
    static int busyTimeoutMs();

    // A wait for a lock that lasts longer than this shows the busy sign until the wait ends: a
    // tenth of a second, which a user still reads as the program answering at once.
    static constexpr int kBusySignAfterMs = 100;
    // Of that tenth of a second, counted from the user's press (`userstep`), the part left for
    // showing the sign: painting it, and a loaded machine waking the wait late.
    static constexpr int kSignPaintMs = 20;
    using BusySign = void (*)(bool waiting);
    static void setBusySign(BusySign sign);

private:
    friend class Transaction;
    explicit Database(QString name) : name_(std::move(name)) {}
    QueryRows run(const QString& sql, const QVariantList& values);
    QueryRows attempt(const QString& sql, const QVariantList& values);
    void setLockWait(int ms);
    // Runs `attemptDone` as waitForLock does.
    void untilLockTaken(const std::function<bool()>& attemptDone);
    void takeError(const class QSqlError& error);
    void takeEngineError(int code);

    QString name_;
    QString filePath_;
    bool opened_ = false;
    sqlite3* handle_ = nullptr;  // the engine's, under the Qt connection
    int lockWaitMs_ = -1;
    bool keepStatements_ = false;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
    QHash<const char*, sqlite3_stmt*> engineStatements_;
    int changed_ = 0;
    DbError error_;
};

// Rolls back unless committed: a change of several rows lands whole or not at all.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return active_; }
    bool commit();

private:
    Database& db_;
    bool active_ = false;
};

// One step a user waits for (a scan, a refresh): all its statements together wait at most
// `budgetMs` for other stations' locks, so a step is never frozen longer than one busy timeout
// however many statements it runs. A step inside a step may wait less, never longer than
// what is left of the outer one. A budget holds for the statements of its own thread.
class LockWaitBudget {
public:
    explicit LockWaitBudget(int budgetMs = Database::busyTimeoutMs());
    // A step the user asked for and stands waiting on shows the busy sign once a wait has lasted
    // `signAfterMs`, sooner than the usual first part of a wait.
    LockWaitBudget(int budgetMs, int signAfterMs);
    ~LockWaitBudget();
    LockWaitBudget(const LockWaitBudget&) = delete;
    LockWaitBudget& operator=(const LockWaitBudget&) = delete;

    // What is left of the innermost budget in force; the full busy timeout without one.
    static int remainingMs();
    // How long a wait lasts before the busy sign shows.
    static int signAfterMs();

private:
    std::optional<QDeadlineTimer> enclosing_;
    int enclosingSignAfterMs_;
};

// Runs one statement as every statement of the program waits for another station's lock: with a
// short wait first (`setWait` sets the connection's), then, when `attemptDone` says it was refused
// as busy, once more with what is left of the step's budget, the busy sign shown meanwhile.
// `attemptDone` is true when the statement ran or failed otherwise. The wait is shown beside
// `databaseFile` (lockretry::WaitShown) to the long runs that let waiting stations in.
void waitForLock(const QString& databaseFile, const std::function<void(int ms)>& setWait,
                 const std::function<bool()>& attemptDone);

// The engine's result codes for a database another connection holds.
constexpr int kDbBusy = 5;
constexpr int kDbLocked = 6;
inline bool isBusy(const DbError& error) {
    return error.number == kDbBusy || error.number == kDbLocked;
}

// The engine's code for a refused duplicate key (the unique-constraint error).
constexpr int kDbConstraintError = 19;

// What a failed step means for the user, in the program's own words: messages never show the
// engine's text, which names tables and statements the user cannot act on.
QString plainWords(const DbError& error);
