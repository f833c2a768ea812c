/*
 * Lays the CSR report out on pages: each group's jobs are cut into runs of as many rows as a page
 * holds, and each page gets the frame, the CSR's name centred under the titles, and one
 * fixed-column row per job. reportPages sets the printer's orientation before rowsPerPage measures
 * the page, so the page count and the rows per page both follow the form. csrReport works out each
 * page's place once: its group, its page within that group, and the group's page count. It keeps
 * these with the groups in a shared read-only object, which the PagedReport's draw callback
 * consults for each page number it is given.
 */
#include "reports/location/csr_report_pages.h"

#include <QLocale>
#include <memory>

#include "common/printer.h"
#include "common/report_output.h"
#include "common/report_page_frame.h"
#include "common/text_rules.h"

namespace location::csr {

namespace {

// The top of the first job row and the drop from one row to the next, in the printer's scale
// units; rowsPerPage and CsrPages::draw both place rows from these two.
constexpr double kFirstRow = 103;
constexpr double kRowStep = 14;

using reportout::printInColumn;

// An invalid date (a job not started, or one with no due date) prints as an empty column and not
// as a text of its own.
QString shortDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yy")) : QString();
}

// Landscape widens the right edge from 570 to 741 and adds the Phone, Cost and Hours heads, which
// moves the status column S from 560 to 731; portrait puts S where Phone would start.
ReportPageFrame frameFor(Form form, Mode mode, int page, int pages) {
    const bool landscape = form == Form::Landscape;
    ReportPageFrame frame;
    frame.title = QStringLiteral("C S R   P R O D U C T I O N   R E P O R T");
    frame.right = landscape ? 741 : 570;
    frame.subtitle = subtitle(mode);
    frame.pageLine = report::pageLine(page, pages);
    frame.bandTop = 86;
    frame.bandBottom = 99;
    frame.heads = {{20, QStringLiteral("Job Number")},   {80, QStringLiteral("Date")},
                   {120, QStringLiteral("Due")},         {164, QStringLiteral("Client")},
                   {287, QStringLiteral("Description")}, {437, QStringLiteral("Location")}};
    if (landscape)
        frame.heads << ReportPageFrame::Head{560, QStringLiteral("Phone")}
                    << ReportPageFrame::Head{630, QStringLiteral("Cost")}
                    << ReportPageFrame::Head{690, QStringLiteral("Hours")}
                    << ReportPageFrame::Head{731, QStringLiteral("S")};
    else
        frame.heads << ReportPageFrame::Head{560, QStringLiteral("S")};
    return frame;
}

// The frame, with the CSR's name between the page line and the band.
void drawFrame(Printer& printer, const ReportPageFrame& frame, const QString& name,
               const QDateTime& now) {
    frame.drawTitleBox(printer);
    frame.drawDateAndTime(printer, now);
    frame.drawCentredLines(printer, now);
    // The name is shrunk at 16 points to fit between the frame's edges, then centred on half the
    // page width at height 62.
    printer.FontSize = 16;
    const QString shown = reportout::shrinkBelow(printer, name, frame.right - frame.left);
    printer.PrintAt(report::centredX(printer, shown, printer.ScaleWidth() / 2), 62, shown);
    // Back to the rows' face before the band, so the headings print at 9.
    printer.FontSize = 9;
    frame.drawBand(printer);
}

// A phone number is dialled from the page: it prints whole in the room before the Cost column,
// in a smaller face when it must, and is cut only when even that cannot hold it.
void printPhone(Printer& printer, double y, const QString& phone) {
    // The room runs from the Phone column at 560 to just short of Cost at 630.
    constexpr double kRoom = 68;
    const QString whole = phone.trimmed();
    // Down to the smallest face the reports print: a phone of twenty digits fits there.
    for (const double size : {9.0, 8.0, 7.0, 6.0}) {
        printer.FontSize = size;
        if (text::roundHalfEven(printer.TextWidth(whole)) <= kRoom) break;
    }
    // When no size fit, the loop leaves the face at 6 and fitWithin cuts the number to the room.
    printInColumn(printer, 560, y, reportout::fitWithin(printer, whole, kRoom), 630);
    // Cost and Hours, which print next, expect the rows' size of 9.
    printer.FontSize = 9;
}

void printRow(Printer& printer, Form form, const CsrJob& job, double y, double descWidth,
              const QDate& today) {
    // Each row resets size and colour, because the frame and the phone change the printer's font
    // state.
    printer.FontSize = 9;
    printer.ForeColor = Qt::black;
    using reportout::fitWithin;
    printInColumn(printer, 20, y, job.job + u' ', 76);
    // The mark spans the Due column from 119 to 154 and is drawn before the dates, so the due date
    // prints over it.
    if (job.pastDue(today)) {
        printer.DrawWidth = 9;
        printer.FilledBox(119, y, 154, y + 10, report::kPastDueMark);
    }
    printInColumn(printer, 162, y, fitWithin(printer, job.acctName, 137), 286);
    printInColumn(printer, 76, y, u' ' + shortDate(job.start), 116);
    printInColumn(printer, 116, y, u' ' + shortDate(job.due), 162);
    printInColumn(printer, 286, y, fitWithin(printer, job.desc, descWidth), 436);
    printInColumn(printer, 436, y, fitWithin(printer, job.location, 121), 560);
    const QString status = job.open ? QStringLiteral("O") : QStringLiteral("C");
    // Portrait stops after the status, printed where landscape starts the phone.
    if (form == Form::Portrait) {
        printer.PrintAt(560, y, status);
        return;
    }
    printPhone(printer, y, job.phone);
    reportout::printShrunkInColumn(printer, 630, y, costText(job.estCost), 690);
    reportout::printShrunkInColumn(printer, 690, y, hoursText(job.estHrs), 731);
    printer.PrintAt(731, y, status);
}

}  // namespace

// The sign goes before the dollar: -1234.5 gives "-$1,234.50", with US English grouping and two
// decimals on the absolute value.
QString costText(double cost) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString amount = english.toString(std::abs(cost), 'f', 2);
    return (cost < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + amount;
}

QString hoursText(double hours) {
    return QString::number(hours, 'f', 1);
}

// Counts the row tops from kFirstRow down to one step above the foot. A scale height of 792 gives
// lastTop 778, and (778 - 103) / 14 = 48.2 truncates to 48, so 49 rows. It never drops below one,
// even on a page too short for a row.
int rowsPerPage(Printer& printer) {
    const double lastTop = printer.ScaleHeight() - kRowStep;
    return std::max(1, static_cast<int>((lastTop - kFirstRow) / kRowStep) + 1);
}

namespace {

// Ceiling division: 50 jobs at 49 a page give (50 + 48) / 49 = 2 pages, and an empty group gives
// 0.
int pagesOf(const CsrGroup& group, int perPage) {
    return static_cast<int>((group.jobs.size() + perPage - 1) / perPage);
}

}  // namespace

int reportPages(Printer& printer, Form form, const QList<CsrGroup>& groups) {
    // Starting the document sets the orientation before rowsPerPage reads the page height, so the
    // count matches the pages drawn later.
    printer.StartDoc(form == Form::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int perPage = rowsPerPage(printer);
    int pages = 0;
    for (const CsrGroup& group : groups) pages += pagesOf(group, perPage);
    return pages;
}

namespace {

// Where each page of the report lies: its group and its page within the group.
struct PagePlace {
    qsizetype group;
    int page;
    int pages;
};

// Indexed by page number less one; groups of no job add no entry, so they print no page.
QList<PagePlace> pagePlaces(const QList<CsrGroup>& groups, int perPage) {
    QList<PagePlace> places;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const int pages = pagesOf(groups[g], perPage);  // a group of no job has none
        for (int page = 1; page <= pages; ++page) places.append({g, page, pages});
    }
    return places;
}

struct CsrPages {
    Form form;
    Mode mode;
    QList<CsrGroup> groups;
    QDateTime now;
    int perPage;
    QList<PagePlace> places;

    // Page 2 of a group at 49 a page draws that group's jobs 49 to 97 (from 0), or fewer on its
    // last page.
    void draw(Printer& printer, int page) const {
        const PagePlace& place = places[page - 1];
        const CsrGroup& group = groups[place.group];
        // The last group's descriptions in portrait keep up to two points more, as they always
        // have.
        const double descWidth =
            form == Form::Portrait && place.group == groups.size() - 1 ? 146 : 144;
        drawFrame(printer, frameFor(form, mode, place.page, place.pages), group.name(), now);
        const qsizetype first = qsizetype(place.page - 1) * perPage;
        const qsizetype last = std::min<qsizetype>(first + perPage, group.jobs.size());
        for (qsizetype i = first; i < last; ++i)
            printRow(printer, form, group.jobs[i], kFirstRow + double(i - first) * kRowStep,
                     descWidth, now.date());
    }
};

}  // namespace

// reportPages must run first: it sets the orientation that rowsPerPage and pagePlaces then rely
// on. The callback holds the pages' state through a shared pointer, so the state lives as long as
// the callback does.
PagedReport csrReport(Printer& printer, Form form, Mode mode, QList<CsrGroup> groups,
                      const QDateTime& now) {
    const int pages = reportPages(printer, form, groups);
    const int perPage = rowsPerPage(printer);
    QList<PagePlace> places = pagePlaces(groups, perPage);
    auto report = std::make_shared<const CsrPages>(
        CsrPages{form, mode, std::move(groups), now, perPage, std::move(places)});
    return {printer, pages, PagedReport::Documents::Whole,
            [report](Printer& p, int page, int) { report->draw(p, page); }};
}

// Builds the whole report and prints every page at once, asking pageDone between pages.
int printCsrReport(Printer& printer, Form form, Mode mode, const QList<CsrGroup>& groups,
                   const QDateTime& now, const PagedReport::PageDone& pageDone) {
    return csrReport(printer, form, mode, groups, now).printAll(pageDone);
}

}  // namespace location::csr
