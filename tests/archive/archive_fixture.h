#pragma once
// Plants with jobs to archive: each job one JOBLOG row, some JOB rows and one MODA row.

#include <QString>
#include <QTest>

#include "archive/archive_tables.h"
#include "common/database.h"
#include "test_plant.h"

namespace archivetest {

inline QString jobNumber(int n) {
    return QStringLiteral("%1").arg(n, 8, 10, QChar(u'0'));
}

// Jobs first..first+count-1; job n has n % 5 + 1 JOB rows (a stock row among them) and one
// MODA row. Written in one transaction.
inline void addJobs(const TestPlant& plant, int count, int first = 1) {
    Database db = Database::open(plant.databaseFile());
    Transaction transaction(db);
    auto run = [&](const QString& sql, const QVariantList& values) {
        if (!db.execute(sql, values)) qFatal("%s", qPrintable(db.error().text));
    };
    for (int n = first; n < first + count; ++n) {
        run("INSERT INTO JOBLOG (Job, StartDate, AcctNo, AcctName, \"Desc\", Status, "
            "DESCRIPTION, PrintStatus) VALUES (?, '2026-11-02', 'ACME', 'Acme ''Print''', ?, ?, "
            "?, NULL)",
            {jobNumber(n), QStringLiteral("Job %1").arg(n), n % 2,
             n % 3 ? QStringLiteral("Full text of job %1").arg(n) : QString()});
        for (int k = 0; k <= n % 5; ++k)
            run("INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code, "
                "OrderBy) VALUES (?, '2026-11-03', '02', '08:00:00', '08:00:00', '00:00', ?, ?)",
                {jobNumber(n), k == 1 ? QStringLiteral("1404") : QStringLiteral("02002"),
                 k == 1 ? QVariant(1) : QVariant()});
        run("INSERT INTO MODA (DATE, EMPLID, JOB, OPCODE) VALUES ('2026-11-03', '02', ?, "
            "'02002')",
            {jobNumber(n)});
    }
    if (!transaction.commit()) qFatal("the jobs could not be added");
}

// Every row of a job in a table, the columns the archive copies, as one text per row.
inline QStringList rowsOf(const TestPlant& plant, const QString& table, const QString& job) {
    const bool header = table == "JOBLOG" || table == "JOBARCH";
    QStringList quoted;
    for (const QString& column :
         header ? archive::jobArchiveColumns() : archive::detailArchiveColumns())
        quoted << "quote(" + column + ")";
    return plant.column(QStringLiteral("SELECT %1 FROM %2 WHERE Job = ? ORDER BY rowid")
                            .arg(quoted.join(" || '|' || "), table),
                        {job});
}

// The totals that must never change: headers and location rows, live plus archived.
inline int headers(const TestPlant& plant) {
    return plant.column("SELECT (SELECT count(*) FROM JOBLOG) + (SELECT count(*) FROM JOBARCH)")
        .value(0)
        .toInt();
}
inline int details(const TestPlant& plant) {
    return plant.column("SELECT (SELECT count(*) FROM JOB) + (SELECT count(*) FROM JOBDETLARCH)")
        .value(0)
        .toInt();
}

}  // namespace archivetest
