#include "reports/activity/report_pages.h"

#include "common/printer.h"
#include "common/text_rules.h"

namespace activity {

int pageCount(int rows, int perPage) {
    return (rows + perPage - 1) / perPage;
}

void endReportPage(Printer& printer, bool lastPage) {
    const bool toFiles = dynamic_cast<PdfFolderTarget*>(printer.target().get()) != nullptr;
    if (lastPage || !toFiles)
        printer.EndDoc();
    else
        printer.NewPage();
}

QString fitted(Printer& printer, QString text, double limit, Fit fit) {
    const auto tooWide = [&] {
        const auto width = static_cast<double>(text::roundHalfEven(printer.TextWidth(text)));
        return fit == Fit::Below ? width >= limit : width > limit;
    };
    while (!text.isEmpty() && tooWide()) text.chop(1);
    return text;
}

}  // namespace activity
