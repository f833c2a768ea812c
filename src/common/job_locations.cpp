/*
 * Keeps each job's current location in JOBLOCATION through four triggers on JOB. Only rows whose
 * OrderBy is null or below 1 are location rows, and a null OrderBy also marks the row that fills
 * EmptyCode and EmptyDate. An insert that takes JOB's highest rowid is merged straight in; any
 * other insert, a delete or an update rebuilds the job's entry with refind(). ensure() checks for
 * the five objects, checks again inside a transaction, and rebuilds them all when any is missing.
 */
#include "common/job_locations.h"

#include "common/database.h"

namespace joblocations {

namespace {

// The table comes first, then its triggers: create() drops them in reverse order, and isComplete()
// compares its count with this list's size.
const QStringList kObjects = {QStringLiteral("JOBLOCATION"), QStringLiteral("JOB_LocationAppended"),
                              QStringLiteral("JOB_LocationInserted"),
                              QStringLiteral("JOB_LocationDeleted"),
                              QStringLiteral("JOB_LocationUpdated")};

// The job's entry found again: its last location row under each rule, by seeks in the index on
// (Job, OrderBy). Nothing is assumed about row ids but their order.
QString refind(const QString& job) {
    // Code and Date come from the later of the two last rows, EmptyCode and EmptyDate from the
    // last null-OrderBy row; e.g. row 4 (OrderBy null) and row 9 (OrderBy 0) give Code and Date
    // from row 9 and the empty fields from row 4.
    return QStringLiteral(
               "    DELETE FROM JOBLOCATION WHERE Job = %1;\n"
               "    INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)\n"
               "    SELECT a.Job, a.Code, a.Date, e.Code, e.Date FROM JOB a LEFT JOIN JOB e\n"
               "        ON e.rowid = (SELECT max(rowid) FROM JOB WHERE Job = %1 AND OrderBy IS "
               "NULL)\n"
               "    WHERE a.rowid = max(\n"
               "        coalesce((SELECT max(rowid) FROM JOB WHERE Job = %1 AND OrderBy IS NULL), "
               "0),\n"
               "        coalesce((SELECT max(rowid) FROM JOB WHERE Job = %1 AND OrderBy < 1), "
               "0));\n")
        .arg(job);
}

// Appended keeps the previous EmptyCode and EmptyDate through coalesce when the new row's OrderBy
// is not null, so a move with OrderBy 0 leaves them as they were. Updated rebuilds both the old
// and the new Job, so a row moved to another job leaves the first job's entry and reaches the
// second's.
QStringList makeDefinition() {
    return {
        QStringLiteral("CREATE TABLE JOBLOCATION (\n"
                       "    Job       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,\n"
                       "    Code      TEXT COLLATE NOCASE NOT NULL,\n"
                       "    Date      TEXT NOT NULL,\n"
                       "    EmptyCode TEXT COLLATE NOCASE,\n"
                       "    EmptyDate TEXT\n"
                       ") WITHOUT ROWID"),
        QStringLiteral(
            "CREATE TRIGGER JOB_LocationAppended AFTER INSERT ON JOB\n"
            "WHEN (new.OrderBy IS NULL OR new.OrderBy < 1) AND new.rowid = (SELECT max(rowid) "
            "FROM JOB)\n"
            "BEGIN\n"
            "    INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)\n"
            "    VALUES (new.Job, new.Code, new.Date, CASE WHEN new.OrderBy IS NULL THEN new.Code "
            "END,\n"
            "            CASE WHEN new.OrderBy IS NULL THEN new.Date END)\n"
            "    ON CONFLICT (Job) DO UPDATE SET Code = excluded.Code, Date = excluded.Date,\n"
            "        EmptyCode = coalesce(excluded.EmptyCode, EmptyCode),\n"
            "        EmptyDate = coalesce(excluded.EmptyDate, EmptyDate);\n"
            "END"),
        QStringLiteral("CREATE TRIGGER JOB_LocationInserted AFTER INSERT ON JOB\n"
                       "WHEN (new.OrderBy IS NULL OR new.OrderBy < 1) AND new.rowid < (SELECT "
                       "max(rowid) FROM JOB)\n"
                       "BEGIN\n") +
            refind(QStringLiteral("new.Job")) + QStringLiteral("END"),
        QStringLiteral("CREATE TRIGGER JOB_LocationDeleted AFTER DELETE ON JOB\n"
                       "WHEN old.OrderBy IS NULL OR old.OrderBy < 1\n"
                       "BEGIN\n") +
            refind(QStringLiteral("old.Job")) + QStringLiteral("END"),
        QStringLiteral("CREATE TRIGGER JOB_LocationUpdated AFTER UPDATE ON JOB\n"
                       "WHEN old.OrderBy IS NULL OR old.OrderBy < 1 OR new.OrderBy IS NULL OR "
                       "new.OrderBy < 1\n"
                       "BEGIN\n") +
            refind(QStringLiteral("old.Job")) + refind(QStringLiteral("new.Job")) +
            QStringLiteral("END")};
}

bool isComplete(Database& db, bool& complete) {
    auto rows =
        db.select(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name COLLATE NOCASE IN "
                                 "(?, ?, ?, ?, ?)"),
                  {kObjects[0], kObjects[1], kObjects[2], kObjects[3], kObjects[4]});
    if (!rows || !rows->next()) return false;
    // Names compare without case, so objects made under another case count as present.
    complete = rows->value(0).toInt() == kObjects.size();
    return true;
}

bool create(Database& db) {
    // Triggers are dropped before the table their bodies write to.
    for (qsizetype i = kObjects.size() - 1; i >= 0; --i) {
        const QString kind = i == 0 ? QStringLiteral("TABLE") : QStringLiteral("TRIGGER");
        // A name cannot be bound; these are the fixed names above.
        if (!db.execute(QStringLiteral("DROP %1 IF EXISTS %2").arg(kind, kObjects[i])))
            return false;
    }
    for (const QString& statement : definition())
        if (!db.execute(statement)) return false;
    return db.execute(QStringLiteral(
        "INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)\n"
        "SELECT a.Job, a.Code, a.Date, e.Code, e.Date\n"
        "FROM (SELECT Job, max(rowid) AS r FROM JOB WHERE OrderBy IS NULL OR OrderBy < 1\n"
        "      GROUP BY Job) l\n"
        "JOIN JOB a ON a.rowid = l.r\n"
        "LEFT JOIN JOB e ON e.rowid = (SELECT max(rowid) FROM JOB WHERE Job = l.Job AND OrderBy "
        "IS NULL)"));
}

}  // namespace

const QStringList& definition() {
    static const QStringList statements = makeDefinition();
    return statements;
}

bool ensure(Database& db) {
    bool complete = false;
    // A complete database costs one query; the second look, inside the transaction, finds objects
    // another station made while this one waited.
    if (!isComplete(db, complete)) return false;
    if (complete) return true;
    Transaction transaction(db);
    if (!transaction.isActive() || !isComplete(db, complete)) return false;
    if (complete) return true;
    return create(db) && transaction.commit();
}

}  // namespace joblocations
