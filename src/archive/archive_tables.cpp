#include "archive/archive_tables.h"

#include "common/plant_schema.h"

namespace archive {

// What the tables look like, and how an earlier form is brought up to date, is the plant
// schema's (data/archive_schema.sql).
bool CreateJobArchive(Database& db) {
    return schema::createArchiveTable(db, QStringLiteral("JOBARCH"));
}

bool CreateJobDetailArchive(Database& db) {
    return schema::createArchiveTable(db, QStringLiteral("JOBDETLARCH"));
}

void addLaterColumns(Database& db) {
    schema::upgradeArchiveTables(db);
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
