/*
 * Reads PDFs back by running external command-line tools (pdfinfo, pdftotext, pdftoppm, zbarimg)
 * through one helper that captures their standard output. Text and word-box queries use pdftotext,
 * and the `-bbox` output is parsed into pages holding their words; the printable-area and column
 * checks then test those boxes. Images are rendered into temporary folders for zbarimg to decode
 * as Code 39. A page number of 0 means every page.
 */
#include "printout_check.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>
#include <QXmlStreamReader>

namespace printout {
namespace {

// Only standard output is kept. A run that times out after a minute gives a warning and still
// returns whatever was read, so callers see empty or partial output rather than an error.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) qWarning("%s did not finish", qPrintable(program));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Passing the same number as first and last page limits the tool to that one page; zero or below
// adds nothing, so the tool reads the whole file.
QStringList pageArguments(int page) {
    if (page <= 0) return {};
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page)};
}

}  // namespace

QStringList pdfFiles(const QString& folder) {
    QStringList files;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        files << QDir(folder).filePath(name);
    return files;
}

int pageCount(const QString& pdf) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(run(QStringLiteral("pdfinfo"), {pdf}));
    // Gives 0 when pdfinfo printed no Pages line, for example for a missing file.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString pageSize(const QString& pdf) {
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)"))
                           .match(run(QStringLiteral("pdfinfo"), {pdf}));
    // A failed match captures an empty string, so this returns "" rather than failing.
    return match.captured(1);
}

QString text(const QString& pdf, int page) {
    return run(QStringLiteral("pdftotext"), pageArguments(page) + QStringList{"-layout", pdf, "-"});
}

namespace {
// Each page element starts a new Page, and each word is added to the last page seen; a word before
// any page is skipped. readElementText also consumes the word's end element.
QList<Page> pagesOf(const QString& pdf, int page) {
    QXmlStreamReader xml(
        run(QStringLiteral("pdftotext"), pageArguments(page) + QStringList{"-bbox", pdf, "-"}));
    QList<Page> found;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page"))
            found << Page{a.value("width").toDouble(), a.value("height").toDouble(), {}};
        if (xml.name() != QLatin1String("word") || found.isEmpty()) continue;
        Word w{{},
               a.value("xMin").toDouble(),
               a.value("yMin").toDouble(),
               a.value("xMax").toDouble(),
               a.value("yMax").toDouble()};
        w.text = xml.readElementText();
        found.last().words << w;
    }
    return found;
}
}  // namespace

QList<Word> words(const QString& pdf, int page) {
    const QList<Page> found = pagesOf(pdf, page);
    // With a page given, pdftotext emits only that page, so the first parsed page is it.
    return found.isEmpty() ? QList<Word>() : found.first().words;
}

QList<Page> pages(const QString& pdf) {
    return pagesOf(pdf, 0);
}

QStringList wordsOutsidePrintableArea(const QString& pdf, double margin) {
    constexpr double kSlack = 0.25;  // the word boxes' rounding
    QStringList outside;
    const QList<Page> all = pages(pdf);
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Example: on a 612 x 792 page with margin 18, the area runs from 18,18 to 594,774, and
        // the slack lets a word box reach 17.75 to 594.25.
        const QRectF area(margin, margin, all[i].width - 2 * margin, all[i].height - 2 * margin);
        for (const Word& w : all[i].words)
            if (!area.adjusted(-kSlack, -kSlack, kSlack, kSlack)
                     .contains(QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax))))
                outside << QStringLiteral("page %1: %2 at %3,%4-%5,%6 on %7 x %8")
                               .arg(i + 1)
                               .arg(w.text)
                               .arg(w.xMin)
                               .arg(w.yMin)
                               .arg(w.xMax)
                               .arg(w.yMax)
                               .arg(all[i].width)
                               .arg(all[i].height);
    }
    return outside;
}

Word word(const QString& pdf, int page, const QString& text) {
    for (const Word& w : words(pdf, page))
        if (w.text == text) return w;
    return {};
}

QStringList wordsCrossingColumns(const QString& pdf, int page, const QList<double>& edges,
                                 double top, double bottom) {
    constexpr double kSlack = 0.25;  // the word boxes' rounding
    // Word boxes are measured from the page corner, so subtracting this quarter inch puts them in
    // the printable-area coordinates that the edges, top and bottom use.
    constexpr double kMargin = 18;
    QStringList crossing;
    for (Word w : words(pdf, page)) {
        w.xMin -= kMargin;
        w.xMax -= kMargin;
        const double middle = (w.yMin + w.yMax) / 2 - kMargin;
        if (middle < top || middle > bottom) continue;
        // Finds the first edge past the word's start, which is the next column's edge. Example:
        // edges {0, 100, 200}, word shifted to 100..212: the edge found is 200, and 212 > 200.25,
        // so the word is reported.
        const auto next = std::upper_bound(edges.begin(), edges.end(), w.xMin + kSlack);
        if (next != edges.end() && w.xMax > *next + kSlack)
            crossing << QStringLiteral("%1 (ends at %2, the next column starts at %3)")
                            .arg(w.text)
                            .arg(w.xMax)
                            .arg(*next);
    }
    return crossing;
}

QImage pageImage(const QString& pdf, int page, int dotsPerInch) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        pageArguments(page) +
            QStringList{"-r", QString::number(dotsPerInch), "-singlefile", "-png", pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

namespace {
QStringList decode(const QString& image) {
    // `-Sdisable` turns off every symbology before Code 39 is enabled; `--raw` prints only the
    // data, one code per line.
    return run(QStringLiteral("zbarimg"), {"-q", "--raw", "-Sdisable", "-Scode39.enable", image})
        .split(u'\n', Qt::SkipEmptyParts);
}
}  // namespace

QList<QStringList> barCodesIn(const QString& pdf, int page, const QList<QRectF>& areas,
                              int dotsPerInch) {
    const QImage rendered = pageImage(pdf, page, dotsPerInch);
    // PDF points are 1/72 inch; at 200 dpi a 72 x 36 point area becomes 200 x 100 pixels, and
    // toAlignedRect rounds outward.
    const QTransform toPixels = QTransform::fromScale(dotsPerInch / 72.0, dotsPerInch / 72.0);
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("area.png"));
    QList<QStringList> codes;
    for (const QRectF& area : areas) {
        rendered.copy(toPixels.mapRect(area).toAlignedRect()).save(image);
        codes << decode(image);
    }
    return codes;
}

QStringList barCodes(const QString& pdf, int page) {
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("page.png"));
    pageImage(pdf, page, 200).save(image);
    return decode(image);
}

}  // namespace printout
