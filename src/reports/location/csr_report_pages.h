#pragma once
// The CSR morning report on paper: one page per CSR (more when a CSR's jobs run past the page's
// foot, each with the frame and headings again), in portrait with 80 columns or in landscape
// with the phone, estimated cost and hours added; all pages of a run are one print job.

#include <QDateTime>
#include <QList>

#include "reports/location/csr_report_data.h"
#include "common/paged_report.h"

class Printer;

namespace location::csr {

enum class Form { Portrait, Landscape };

// How many rows fit on a page of the printer's current orientation.
int rowsPerPage(Printer& printer);

// How many pages the groups fill in the form's orientation, which the printer is set to.
int reportPages(Printer& printer, Form form, const QList<CsrGroup>& groups);

// The report of the groups, to print a page at a time; the printer is set to the form's
// orientation.
PagedReport csrReport(Printer& printer, Form form, Mode mode, QList<CsrGroup> groups,
                      const QDateTime& now);

// Prints the groups; nothing when there is none. After each page but the last, `pageDone` (when
// given) says whether to go on. Returns the number of pages printed.
int printCsrReport(Printer& printer, Form form, Mode mode, const QList<CsrGroup>& groups,
                   const QDateTime& now, const PagedReport::PageDone& pageDone = {});

// "$1,234.50" and "12.0".
QString costText(double cost);
QString hoursText(double hours);

}  // namespace location::csr
