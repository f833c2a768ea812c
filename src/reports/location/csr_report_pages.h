#pragma once
// The CSR morning report on paper: one page per CSR (more when a CSR's jobs run past the page's
// foot, each with the frame and headings again), in portrait with 80 columns or in landscape
// with the phone, estimated cost and hours added; all pages of a run are one print job.

#include <QDateTime>
#include <QList>

#include "reports/location/csr_report_data.h"
#include "reports/location/location_report_pages.h"

class Printer;

namespace location::csr {

enum class Form { Portrait, Landscape };

// How many rows fit on a page of the printer's current orientation.
int rowsPerPage(Printer& printer);

// How many pages the groups fill in the form's orientation, which the printer is set to.
int reportPages(Printer& printer, Form form, const QList<CsrGroup>& groups);

// The report printed a page at a time, for a window that lets its user work (and cancel)
// between pages. The groups are kept by reference: they outlive the report.
class CsrReportPages {
public:
    CsrReportPages(Printer& printer, Form form, Mode mode, const QList<CsrGroup>& groups,
                   const QDateTime& now);
    // Draws the next page; false once the last is done and the document ended.
    bool printNext();
    // Ends the document on the last page drawn.
    void stop();
    bool finished() const { return ended_ || total_ == 0; }
    int printed() const { return printed_; }
    int pages() const { return total_; }

private:
    Printer& printer_;
    Form form_;
    Mode mode_;
    const QList<CsrGroup>& groups_;
    QDateTime now_;
    int total_;
    int perPage_;
    qsizetype group_ = 0;
    int page_ = 0;  // of the group
    int printed_ = 0;
    bool ended_ = false;
};

// Prints the groups; nothing when there is none. After each page but the last, `pageDone` (when
// given) says whether to go on. Returns the number of pages printed.
int printCsrReport(Printer& printer, Form form, Mode mode, const QList<CsrGroup>& groups,
                   const QDateTime& now, const PageDone& pageDone = {});

// "$1,234.50" and "12.0".
QString costText(double cost);
QString hoursText(double hours);

}  // namespace location::csr
