#include "archive/archive_tables.h"

#include "common/plant_schema.h"

namespace archive {
namespace {

// Column definitions in the plant database's conventions (see data/schema.sql): text of at
// most n characters compared without case, ISO dates and times, numbers that refuse text.
QString text(const char* column, int size, bool required = false) {
    const QString c = QString::fromLatin1(column);
    return QStringLiteral("%1 TEXT COLLATE NOCASE%2 CHECK(%3length(%1) <= %4)")
        .arg(c, required ? QStringLiteral(" NOT NULL") : QString(),
             required ? c + QStringLiteral(" <> '' AND ") : QString())
        .arg(size);
}
QString date(const char* column, bool required = false) {
    return QStringLiteral("%1 TEXT%2 CHECK(%1 IS date(%1, '+0 days'))")
        .arg(QString::fromLatin1(column), required ? QStringLiteral(" NOT NULL") : QString());
}
QString time(const char* column, bool required = false) {
    return QStringLiteral("%1 TEXT%2 CHECK(%1 IS time(%1))")
        .arg(QString::fromLatin1(column), required ? QStringLiteral(" NOT NULL") : QString());
}
QString integer(const char* column, qint64 low, qint64 high, const char* extra = "") {
    return QStringLiteral(
               "%1 INTEGER%4 CHECK(typeof(%1) IN ('integer', 'null') AND %1 BETWEEN "
               "%2 AND %3)")
        .arg(QString::fromLatin1(column))
        .arg(low)
        .arg(high)
        .arg(QString::fromLatin1(extra));
}

QStringList jobArchiveDefinition() {
    return {text("JOB", 8, true),
            date("STARTDATE"),
            date("PROOFDATE"),
            date("DUEDATE"),
            text("ACCTNO", 10),
            text("ACCTNAME", 25),
            text("PRODCODE", 2),
            text("PHONE", 255),
            text("QUOTENO", 8),
            QStringLiteral("ESTCOST REAL CHECK(typeof(ESTCOST) IN ('real', 'integer', 'null'))"),
            text("STOCKNO", 4),
            text("\"DESC\"", 47),
            text("DESC2", 29),
            integer("QTY", -2147483648LL, 2147483647LL),
            integer("STATUS", 0, 255, " DEFAULT 0"),
            date("PRESSDATE"),
            date("BINDDATE"),
            time("DUETIME"),
            text("ESTHRS", 8),
            text("CSRCODE", 2)};
}

QStringList detailArchiveDefinition() {
    return {text("JOB", 8, true),     date("DATE", true),
            text("EMPLID", 4, true),  time("LOGINTIME", true),
            time("LOGOUTTIME", true), text("ELAPSED", 10),
            text("CODE", 8, true),    integer("ORDERBY", -32768, 32767)};
}

// The table, its one-column indexes (named after the table and the column, as every index of
// the plant database is) and nothing else, in one transaction: never a table without its
// indexes.
bool createTable(Database& db, const QString& table, const QStringList& columns,
                 const QStringList& indexed, const QString& uniqueColumn) {
    if (db.tableExists(table)) return true;
    Transaction transaction(db);
    if (!transaction.isActive()) return false;
    if (!db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(", "))))
        return false;
    for (const QString& column : indexed) {
        const bool unique = column == uniqueColumn;
        const QString name = table + u'_' + (unique ? QStringLiteral("PrimaryKey") : column);
        if (!db.execute(
                QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
                    .arg(unique ? QStringLiteral("UNIQUE ") : QString(), name, table, column)))
            return false;
    }
    return transaction.commit();
}

// The job's phone was first held to 14 characters, as JOBLOG held it. A table made otherwise is
// left as it is.
void widenPhone(Database& db) {
    Transaction transaction(db);
    if (transaction.isActive() &&
        schema::widenCheck(db, QStringLiteral("JOBARCH"), text("PHONE", 14), text("PHONE", 255)))
        transaction.commit();
}

bool hasColumn(Database& db, const char* table, const char* column) {
    auto rows = db.select(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? "
                                         "COLLATE NOCASE"),
                          {QString::fromLatin1(table), QString::fromLatin1(column)});
    return rows && rows->next();
}

}  // namespace

bool CreateJobArchive(Database& db) {
    if (!createTable(db, QStringLiteral("JOBARCH"), jobArchiveDefinition(),
                     {"JOB", "ACCTNO", "CSRCODE", "DUEDATE", "PRODCODE", "PROOFDATE", "STARTDATE"},
                     QStringLiteral("JOB")))
        return false;
    // Account numbers are compared trimmed and without case (a customer's number stays held
    // while archived jobs carry it). A table of that name made otherwise is taken as it is.
    db.execute(QString::fromLatin1(schema::kArchiveAccountIndex));
    return true;
}

bool CreateJobDetailArchive(Database& db) {
    return createTable(db, QStringLiteral("JOBDETLARCH"), detailArchiveDefinition(),
                       {"JOB", "DATE", "EMPLID", "LOGINTIME", "LOGOUTTIME", "CODE", "ORDERBY"},
                       QString());
}

void addLaterColumns(Database& db) {
    // DESCRIPTION takes the empty text: a job whose description was left empty must still move.
    const struct {
        const char* name;
        QString definition;
    } later[] = {
        {"DESCRIPTION", text("DESCRIPTION", 255)},
        {"DATAENTRY",
         QStringLiteral("DATAENTRY INTEGER NOT NULL DEFAULT 0 CHECK(DATAENTRY IN (-1, 0))")},
        {"PRINTSTATUS", integer("PRINTSTATUS", -32768, 32767)},
    };
    for (const auto& column : later)
        if (!hasColumn(db, "JOBARCH", column.name))
            db.execute(QStringLiteral("ALTER TABLE JOBARCH ADD COLUMN ") + column.definition);
    db.execute(QStringLiteral("UPDATE JOBARCH SET PRINTSTATUS = 0 WHERE PRINTSTATUS IS NULL"));
    widenPhone(db);
}

const QStringList& jobArchiveColumns() {
    static const QStringList columns = {
        "JOB",      "STARTDATE", "PROOFDATE",   "DUEDATE",   "ACCTNO",     "ACCTNAME",
        "PRODCODE", "PHONE",     "QUOTENO",     "ESTCOST",   "STOCKNO",    "[DESC]",
        "DESC2",    "QTY",       "STATUS",      "PRESSDATE", "BINDDATE",   "DUETIME",
        "ESTHRS",   "CSRCODE",   "DESCRIPTION", "DATAENTRY", "PRINTSTATUS"};
    return columns;
}

const QStringList& detailArchiveColumns() {
    static const QStringList columns = {"JOB",        "DATE",    "EMPLID", "LOGINTIME",
                                        "LOGOUTTIME", "ELAPSED", "CODE",   "ORDERBY"};
    return columns;
}

}  // namespace archive
