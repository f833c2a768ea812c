/*
 * Fits report texts into columns by measuring each in the printer's current face, rounding the
 * width half to even, and chopping from the right, or for figures by shrinking the face first.
 * endPage ends the print job on every page of a printer run, but in a PDF folder run only on the
 * last page; the other pages get a page break and stay in one file.
 */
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
    // The test is strict: a text whose rounded width equals the limit is still cut, while
    // cutToWidth below keeps it.
    while (!text.isEmpty() && roundedWidth(printer, text) >= limit)
        text.chop(std::min<qsizetype>(step, text.size()));
    return text;
}

QString fitWithin(Printer& printer, QString text, double limit) {
    return cutToWidth(printer, text.trimmed(), limit);
}

QString cutToWidth(Printer& printer, QString text, double width) {
    while (!text.isEmpty() && roundedWidth(printer, text) > width) text.chop(1);
    return text;
}

void printInColumn(Printer& printer, double x, double y, const QString& text, double next) {
    printer.PrintAt(x, y, fitBelow(printer, text, next - x, 1));
}

QString shrinkBelow(Printer& printer, const QString& text, double limit) {
    constexpr double kSmallest = 6;
    // The face drops one point at a time, with 6 as the floor, and fitBelow cuts only what still
    // does not fit at that size.
    while (printer.FontSize > kSmallest && roundedWidth(printer, text) >= limit)
        printer.FontSize = std::max(kSmallest, printer.FontSize - 1);
    return fitBelow(printer, text, limit, 1);
}

void printShrunkInColumn(Printer& printer, double x, double y, const QString& text, double next) {
    // The caller's size is put back after printing, because shrinkBelow leaves the reduced size
    // set.
    const double size = printer.FontSize;
    printer.PrintAt(x, y, shrinkBelow(printer, text, next - x));
    printer.FontSize = size;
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
