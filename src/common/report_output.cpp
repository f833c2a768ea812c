#include "common/report_output.h"

#include "common/printer.h"
#include "common/text_rules.h"

namespace reportout {

namespace {
long long roundedWidth(Printer& printer, const QString& text) {
    return text::roundHalfEven(printer.TextWidth(text));
}
}  // namespace

QString fitBelow(Printer& printer, QString text, double limit, int step) {
    while (!text.isEmpty() && roundedWidth(printer, text) >= limit)
        text.chop(std::min<qsizetype>(step, text.size()));
    return text;
}

QString fitWithin(Printer& printer, QString text, double limit) {
    text = text.trimmed();
    while (!text.isEmpty() && roundedWidth(printer, text) > limit) text.chop(1);
    return text;
}

bool printsToFiles(Printer& printer) {
    return dynamic_cast<PdfFolderTarget*>(printer.target().get()) != nullptr;
}

void endPage(Printer& printer, bool last) {
    if (last || !printsToFiles(printer))
        printer.EndDoc();
    else
        printer.NewPage();
}

}  // namespace reportout
