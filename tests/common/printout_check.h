#pragma once
// Reading printed PDF pages back as a person would: their text, their page count, the place of
// their words, and the bar codes a scanner finds on them.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace printout {

// The PDF files of a folder, by name.
QStringList pdfFiles(const QString& folder);

int pageCount(const QString& pdf);
QString pageSize(const QString& pdf);  // "612 x 792"

// The text of one page (1 on), or of all pages with `page` 0.
QString text(const QString& pdf, int page = 0);

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
};
QList<Word> words(const QString& pdf, int page);
// The first word equal to `text` on the page; a word with empty text when there is none.
Word word(const QString& pdf, int page, const QString& text);

struct Page {
    double width, height;  // points
    QList<Word> words;
};
// Every page of the file with its size and words.
QList<Page> pages(const QString& pdf);
// The words of any page that reach outside its printable area, a `margin` in from each edge:
// each as its page, text and box.
QStringList wordsOutsidePrintableArea(const QString& pdf, double margin = 18);

// The words whose middle lies between `top` and `bottom` that run into the next column: `edges` are
// the columns' left edges, ascending; each word must end before the edge after the one it starts
// at. All in the printer's points, from the printable area's corner a quarter inch into the page.
// Each is given as its text and where it ends.
QStringList wordsCrossingColumns(const QString& pdf, int page, const QList<double>& edges,
                                 double top, double bottom);

// The page rendered at `dotsPerInch` (72: one pixel a point).
QImage pageImage(const QString& pdf, int page, int dotsPerInch = 72);

// Every bar code found on the page rendered at 200 dots per inch, in the order zbarimg reports.
QStringList barCodes(const QString& pdf, int page);
// The bar codes found inside each area of the page (points from the page's top-left corner),
// rendered at `dotsPerInch`.
// zbarimg reports equal symbols of one image once, so codes that may repeat on a page are read
// area by area.
QList<QStringList> barCodesIn(const QString& pdf, int page, const QList<QRectF>& areas,
                              int dotsPerInch = 200);

}  // namespace printout
