#include "common/paged_report.h"

#include "common/printer.h"
#include "common/report_output.h"

PagedReport::PagedReport(Printer& printer, int pages, Documents documents, DrawPage draw)
    : printer_(&printer), pages_(pages), documents_(documents), draw_(std::move(draw)) {}

// A page is ended when the next one begins or the report stops: a stopped report ends on its
// last page drawn.
bool PagedReport::printNext() {
    if (finished()) return false;
    if (printed_ > 0) {
        if (documents_ == Documents::Whole)
            printer_->NewPage();
        else
            reportout::endPage(*printer_, false);
    }
    ++printed_;
    draw_(*printer_, printed_, pages_);
    if (printed_ == pages_) stop();
    return !finished();
}

void PagedReport::stop() {
    if (printed_ == 0 || ended_) return;
    printer_->EndDoc();
    ended_ = true;
}

int PagedReport::printAll(const PageDone& pageDone) {
    while (printNext())
        if (pageDone && !pageDone(printed_, pages_)) stop();
    return printed_;
}

int pagesFor(qsizetype rows, int perPage) {
    return static_cast<int>((rows + perPage - 1) / perPage);
}
