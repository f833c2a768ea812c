#pragma once
// Small plants for the location reports: jobs with chosen dates and JOB rows in a chosen order.

#include <QDate>
#include <QVariant>

#include "demo_activity.h"
#include "test_plant.h"

namespace fixture {

inline QVariant day(int year, int month, int d) {
    return QDate(year, month, d).toString(Qt::ISODate);
}

struct Job {
    QString job;
    QVariant start, due;
    int status = 0;
    QString acctName = QStringLiteral("Harbor View");
    QString stockNo = QStringLiteral("1001");
    QString csr = QStringLiteral("JS");
    QString desc = QStringLiteral("Cards");
};

inline void addJob(const TestPlant& plant, const Job& j) {
    plant.exec(
        "INSERT INTO JOBLOG (Job, StartDate, ProofDate, PressDate, BindDate, DueDate,"
        " AcctName, StockNo, CSRCode, \"Desc\", Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?,"
        " ?, ?)",
        {j.job, j.start, j.start, j.start, j.due, j.due, j.acctName, j.stockNo, j.csr, j.desc,
         j.status});
}

// A JOB row as the station writes it (OrderBy empty unless given).
inline void addRow(const TestPlant& plant, const QString& job, const QVariant& date,
                   const QString& code, const QVariant& orderBy = QVariant(),
                   const QString& time = QStringLiteral("08:15:00")) {
    plant.exec(
        "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code,"
        " OrderBy) VALUES (?, ?, '04', ?, ?, '00:00', ?, ?)",
        {job, date, time, time, code, orderBy});
}

// Department 03 "Bindery" (stored between blanks) with its operation 03002 "Fold".
inline void addBindery(const TestPlant& plant) {
    plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('03', ' Bindery ')");
    plant.exec("INSERT INTO OPN (DeptID, OpCode, \"Desc\") VALUES ('03', '03002', 'Fold')");
}

// The demo plant's postings, as the run script loads them after the demo plant.
inline bool loadDemoActivity(const TestPlant& plant) {
    return demo::loadActivity(plant);
}

}  // namespace fixture
