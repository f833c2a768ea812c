#include "common/plant_schema.h"

#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <functional>

#include "common/database.h"
#include "common/raw_rows.h"

namespace schema {

namespace {

// A statement's own text as the engine keeps it in sqlite_master: from CREATE to before the
// semicolon, without the comment lines above it.
QString withoutLeadingComments(const QString& chunk) {
    QStringList lines = chunk.split(u'\n');
    while (!lines.isEmpty() &&
           (lines.first().trimmed().isEmpty() || lines.first().trimmed().startsWith(u"--")))
        lines.removeFirst();
    QString text = lines.join(u'\n').trimmed();
    if (text.endsWith(u';')) text.chop(1);
    return text;
}

struct Created {
    QString name;  // upper case
    QString statement;
};

// Each statement of a script that creates something, in the script's order, with the name it
// creates. The engine itself says where a statement ends, triggers' bodies included.
QList<Created> statementsOf(const char* script) {
    static const QRegularExpression creates(
        QStringLiteral(
            R"(^CREATE\s+(?:UNIQUE\s+)?(?:TABLE|INDEX|TRIGGER|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    QList<Created> found;
    QByteArray chunk;
    for (const QByteArray& line : QByteArray(script).split('\n')) {
        chunk += line + '\n';
        if (!sqlite3_complete(chunk.constData())) continue;
        const QString statement = withoutLeadingComments(QString::fromUtf8(chunk));
        if (const auto match = creates.match(statement); match.hasMatch())
            found << Created{match.captured(1).toUpper(), statement};
        chunk.clear();
    }
    return found;
}

QHash<QString, QString> statementsByName() {
    QHash<QString, QString> byName;
    for (const char* script : {kScript, kArchiveScript})
        for (const Created& created : statementsOf(script))
            byName.insert(created.name, created.statement);
    return byName;
}

bool exists(Database& db, const QString& name) {
    auto rows = db.select(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {name});
    return rows && rows->next();
}

// True when the database holds `name` exactly as the script makes it.
bool sameAsScript(Database& db, const QString& name) {
    auto rows = db.select(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {name});
    return rows && rows->next() && rows->value(0).toString() == statementOf(name);
}

// The table's columns, quoted as names.
QStringList columnsOf(Database& db, const QString& table) {
    QStringList columns;
    auto rows =
        db.select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (rows && rows->next())
        columns << u'"' + rows->value(0).toString().replace(u'"', QStringLiteral("\"\"")) + u'"';
    return columns;
}

bool createAll(Database& db, const QStringList& names) {
    for (const QString& name : names)
        if (!createIfMissing(db, name)) return false;
    return true;
}

// An index made anew as the script has it, in place of what the database holds under `dropped`.
bool remakeIndex(Database& db, const QString& dropped, const QString& name) {
    if (sameAsScript(db, name) && (dropped == name || !exists(db, dropped))) return true;
    // A name cannot be bound; these are the script's own names.
    return db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(dropped)) &&
           db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(name)) &&
           createIfMissing(db, name);
}

// STOCK's codes were first held to four characters.
bool widenStockCodes(Database& db) {
    return sameAsScript(db, QStringLiteral("STOCK")) ||
           (rebuildTable(db, QStringLiteral("STOCK"), statementOf(QStringLiteral("STOCK"))) &&
            createIfMissing(db, QStringLiteral("STOCK_STOCKID")));
}

// A job's phone was first held to 14 characters; a customer's is kept whole, and so is the
// job's copy of it. The table as this program made it becomes the script's; a column a plant
// added of its own (Invoiced) stays.
bool widenJobPhones(Database& db) {
    static const QRegularExpression phoneCheck(
        QStringLiteral(R"(CHECK\(length\(Phone\) <= \d+\))"));
    const QString wide = phoneCheck.match(statementOf(QStringLiteral("JOBLOG"))).captured();
    return !wide.isEmpty() &&
           widenCheck(db, QStringLiteral("JOBLOG"), QStringLiteral("CHECK(length(Phone) <= 14)"),
                      wide) &&
           createAll(db,
                     {QStringLiteral("JOBLOG_Job"), QStringLiteral("JOBLOG_Status"),
                      QStringLiteral("JOBLOG_AcctNo"), QStringLiteral("JOBLOG_AcctNo_trimmed")});
}

const QStringList kJobLocationObjects = {
    QStringLiteral("JOBLOCATION"), QStringLiteral("JOB_LocationAppended"),
    QStringLiteral("JOB_LocationInserted"), QStringLiteral("JOB_LocationDeleted"),
    QStringLiteral("JOB_LocationUpdated")};

// Each job's current location, kept by the database from now on, filled once from JOB: the last
// location row of each job under each of the two rules the reports use.
bool keepJobLocations(Database& db) {
    if (std::all_of(kJobLocationObjects.begin(), kJobLocationObjects.end(),
                    [&](const QString& name) { return exists(db, name); }))
        return true;
    for (qsizetype i = kJobLocationObjects.size() - 1; i >= 0; --i) {
        const QString kind = i == 0 ? QStringLiteral("TABLE") : QStringLiteral("TRIGGER");
        if (!db.execute(QStringLiteral("DROP %1 IF EXISTS %2").arg(kind, kJobLocationObjects[i])))
            return false;
    }
    return createAll(db, kJobLocationObjects) &&
           db.execute(QStringLiteral(
               "INSERT INTO JOBLOCATION (Job, Code, Date, EmptyCode, EmptyDate)\n"
               "SELECT a.Job, a.Code, a.Date, e.Code, e.Date\n"
               "FROM (SELECT Job, max(rowid) AS r FROM JOB WHERE OrderBy IS NULL OR OrderBy < 1\n"
               "      GROUP BY Job) l\n"
               "JOIN JOB a ON a.rowid = l.r\n"
               "LEFT JOIN JOB e ON e.rowid = (SELECT max(rowid) FROM JOB WHERE Job = l.Job AND "
               "OrderBy IS NULL)"));
}

// Account numbers compared trimmed and without case, through indexes on that expression.
bool indexTrimmedAccountNumbers(Database& db) {
    if (!createAll(db, {QStringLiteral("JOBLOG_AcctNo_trimmed"),
                        QStringLiteral("CUSTOMERS_AcctNo_trimmed"),
                        QStringLiteral("CLIENT_ClientID_trimmed")}))
        return false;
    return !db.tableExists(QStringLiteral("JOBARCH")) ||
           createIfMissing(db, QStringLiteral("JOBARCH_AcctNo_trimmed"));
}

// The plant's identity, given once: a station that took this step before this one (it waited
// for the lock) left the row there.
bool namePlant(Database& db) {
    return createIfMissing(db, QStringLiteral("PLANT")) &&
           db.execute(QStringLiteral("INSERT OR IGNORE INTO PLANT (ID, PlantID) VALUES (1, ?)"),
                      {QUuid::createUuid().toString(QUuid::WithoutBraces)});
}

// The kept locations' delete trigger as the script now has it: it finds a job's entry again only
// when the row deleted was one the entry came from.
bool seekLocationOnDelete(Database& db) {
    return db.execute(QStringLiteral("DROP TRIGGER IF EXISTS JOB_LocationDeleted")) &&
           db.execute(statementOf(QStringLiteral("JOB_LocationDeleted")));
}

// In the order they were made; a step's number is the version it brings a database to.
const std::function<bool(Database&)> kSteps[] = {
    [](Database& db) {
        return remakeIndex(db, QStringLiteral("JOB_Job"), QStringLiteral("JOB_Job_OrderBy"));
    },
    [](Database& db) {
        return remakeIndex(db, QStringLiteral("JOBLOG_Status"), QStringLiteral("JOBLOG_Status"));
    },
    widenStockCodes,
    keepJobLocations,
    indexTrimmedAccountNumbers,
    [](Database& db) { return createIfMissing(db, QStringLiteral("PWD")); },
    widenJobPhones,
    namePlant,
    seekLocationOnDelete,
};

std::optional<int> version(Database& db) {
    auto rows = db.select(QStringLiteral("PRAGMA user_version"));
    if (!rows || !rows->next()) return std::nullopt;
    return rows->value(0).toInt();
}

// One step in its own transaction, unless another station took it while this one waited.
bool takeStep(Database& db, int step) {
    DbError failure;
    {
        Transaction transaction(db);
        if (!transaction.isActive()) return false;
        const std::optional<int> now = version(db);
        if (!now) return false;
        if (*now > step) return true;
        if (kSteps[step](db) &&
            db.execute(QStringLiteral("PRAGMA user_version = %1").arg(step + 1)) &&
            transaction.commit())
            return true;
        failure = db.error();
    }
    db.noteError(failure);  // the rollback went well: the step's own failure is what tells
    return false;
}

}  // namespace

int latestVersion() {
    return static_cast<int>(std::size(kSteps));
}

QString statementOf(const QString& name) {
    static const QHash<QString, QString> statements = statementsByName();
    return statements.value(name.toUpper());
}

bool createIfMissing(Database& db, const QString& name) {
    return exists(db, name) || db.execute(statementOf(name));
}

// The old table is renamed first, so that the new one's stored statement is `statement` as
// written; with the legacy rename, views and triggers of other tables that name it go on naming
// it, not the copy dropped.
bool rebuildTable(Database& db, const QString& table, const QString& statement) {
    auto rows = db.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? "
                                         "COLLATE NOCASE AND type IN ('index', 'trigger') AND "
                                         "sql IS NOT NULL ORDER BY rowid"),
                          {table});
    if (!rows) return false;
    QStringList dependents;
    while (rows->next()) dependents << rows->value(0).toString();
    const QStringList columns = columnsOf(db, table);
    if (columns.isEmpty()) return false;
    const QString before = table + QStringLiteral("_before_upgrade");
    const QString copied = QStringLiteral("rowid, ") + columns.join(QStringLiteral(", "));
    // Names cannot be bound; these are the database's own.
    if (!db.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"))) return false;
    const bool renamed =
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, before));
    if (!db.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF")) || !renamed) return false;
    if (!db.execute(statement) ||
        !db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                        .arg(table, copied, before)) ||
        !db.execute(QStringLiteral("DROP TABLE %1").arg(before)))
        return false;
    for (const QString& dependent : dependents)
        if (!db.execute(dependent)) return false;
    return true;
}

bool widenCheck(Database& db, const QString& table, const QString& narrow, const QString& wide) {
    auto rows = db.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                         "name = ? COLLATE NOCASE"),
                          {table});
    if (!rows) return false;
    QString statement = rows->next() ? rows->value(0).toString() : QString();
    rows.reset();
    if (!statement.contains(narrow)) return true;
    return rebuildTable(db, table, statement.replace(narrow, wide));
}

namespace {

// The archive script's objects of `table`: the table first, then its indexes, in the script's
// order.
QStringList archiveObjectsOf(const QString& table) {
    static const QList<Created> archive = statementsOf(kArchiveScript);
    const QRegularExpression onTable(QStringLiteral(R"(\sON\s+%1\s*\()").arg(table),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const Created& created : archive)
        if (created.name == table.toUpper() || onTable.match(created.statement).hasMatch())
            names << created.name;
    return names;
}

// The line of the archive script's CREATE TABLE that defines `column`, without its comma.
QString columnDefinition(const QString& table, const QString& column) {
    const QRegularExpression line(
        QStringLiteral(R"(^\s*(%1\s.*?),?\s*$)").arg(column),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    return line.match(statementOf(table)).captured(1);
}

bool hasColumn(Database& db, const QString& table, const QString& column) {
    auto rows = db.select(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? "
                                         "COLLATE NOCASE"),
                          {table, column});
    return rows && rows->next();
}

}  // namespace

bool createArchiveTable(Database& db, const QString& table) {
    if (db.tableExists(table)) return true;
    Transaction transaction(db);
    if (!transaction.isActive()) return false;
    for (const QString& name : archiveObjectsOf(table))
        if (!db.execute(statementOf(name))) return false;
    return transaction.commit();
}

void upgradeArchiveTables(Database& db) {
    const QString table = QStringLiteral("JOBARCH");
    if (!db.tableExists(table)) return;
    // The columns JOBLOG gained after JOBARCH was first made.
    for (const char* column : {"DESCRIPTION", "DATAENTRY", "PRINTSTATUS"})
        if (!hasColumn(db, table, QString::fromLatin1(column)))
            db.execute(QStringLiteral("ALTER TABLE JOBARCH ADD COLUMN ") +
                       columnDefinition(table, QString::fromLatin1(column)));
    db.execute(QStringLiteral("UPDATE JOBARCH SET PRINTSTATUS = 0 WHERE PRINTSTATUS IS NULL"));
    // The job's phone was first held to 14 characters, as JOBLOG held it. A table made
    // otherwise is left as it is.
    static const QRegularExpression phoneCheck(
        QStringLiteral(R"(CHECK\(length\(PHONE\) <= \d+\))"));
    const QString wide =
        phoneCheck.match(columnDefinition(table, QStringLiteral("PHONE"))).captured();
    {
        Transaction transaction(db);
        if (transaction.isActive() && !wide.isEmpty() &&
            widenCheck(db, table, QStringLiteral("CHECK(length(PHONE) <= 14)"), wide))
            transaction.commit();
    }
    createIfMissing(db, QStringLiteral("JOBARCH_AcctNo_trimmed"));
}

namespace {
const char* const kPlantIdentity = "SELECT PlantID FROM PLANT WHERE ID = 1";
}  // namespace

QString plantIdentity(Database& db) {
    auto rows = db.select(QString::fromLatin1(kPlantIdentity));
    return rows && rows->next() ? rows->value(0).toString() : QString();
}

QString plantIdentityPastLock(const QString& databaseFile) {
    DbError error;
    auto rows = RawRows::select(databaseFile, QString::fromLatin1(kPlantIdentity), {}, error,
                                RawRows::Locks::ReadPast);
    const QString id = rows && rows->next() ? rows->text(0) : QString();
    return QUuid::fromString(id).isNull() ? QString() : id;
}

Upgrade upgrade(Database& db) {
    const std::optional<int> found = version(db);
    if (!found) return Upgrade::Unchecked;
    if (*found > latestVersion()) return Upgrade::Newer;
    if (*found == latestVersion()) return Upgrade::Current;
    for (int step = *found; step < latestVersion(); ++step)
        if (!takeStep(db, step)) return Upgrade::Failed;
    return Upgrade::Upgraded;
}

}  // namespace schema
