#pragma once
// The two archive tables the permanent archive moves jobs into: JOBARCH (one row per job, the
// JOBLOG columns) and JOBDETLARCH (the job's JOB rows), defined in data/archive_schema.sql.
// Created when missing; an existing table of that name is accepted as it is.

#include <QStringList>

#include "common/database.h"

namespace archive {

// True when JOBARCH exists on return (found, or created whole in one transaction).
bool CreateJobArchive(Database& db);
// The same for JOBDETLARCH.
bool CreateJobDetailArchive(Database& db);

// Adds to JOBARCH the three JOBLOG columns its first version lacked, when missing, gives
// PRINTSTATUS 0 wherever it is Null, and lets PHONE hold a phone whole where it held 14
// characters. Failures are left for the move to report.
void addLaterColumns(Database& db);

// The columns every copy names, in the tables' order.
const QStringList& jobArchiveColumns();     // the 23 of JOBARCH, as in JOBLOG
const QStringList& detailArchiveColumns();  // the 8 of JOBDETLARCH, as in JOB

}  // namespace archive
