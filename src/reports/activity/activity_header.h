#pragma once
// The top of every page of the job activity report: the framed title, the date line with the
// window's date range, the job number in large type and the block of the job's header data.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "common/database.h"
#include "common/found.h"

class Printer;

namespace activity {

// The job's JOBLOG row as the header prints it.
struct JobHeader {
    QVariant estCost;  // null when empty
    QString estHrs;
    QString acctName, phone, desc;
    QDate startDate, proofDate, pressDate, bindDate, dueDate;
};

// The job's row.
Found<JobHeader> readJobHeader(Database& db, const QString& job);

struct HeaderPage {
    QString title;                    // gHead
    QString job;                      // txtSearch
    QString rangeStart, rangeEnd;     // apStart, apEnd as they stand
    std::optional<JobHeader> header;  // none: the job block stays empty
};

// "$1,234.50".
QString costText(const QVariant& cost);

// Draws the header on the current page; `progress` is told how far it got (10 .. 70). Leaves
// the printer in portrait, "MS Sans Serif" 9 pt, not bold, line width 9.
void PrintActivityHeader(Printer& printer, const HeaderPage& page, const QDateTime& now,
                         const std::function<void(int)>& progress = {});

}  // namespace activity
