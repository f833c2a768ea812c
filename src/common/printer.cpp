/*
 * Implements the program's single printer: drawing calls in points from the printable area's
 * corner become device units on a job opened lazily, at the first page drawn, on whichever target
 * is current. StartDoc resets the drawing state and ends any open job, page() opens the job and
 * fits the page to the printable area, and NewPage and EndDoc break pages and close the job.
 * Targets come, in order, from a print's own choice, the run's choice, the computer's default,
 * then numbered PDF files in a fallback folder. Failures and files written pile up in an outcome
 * that takeOutcome hands over and clears.
 */
#include "common/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include "common/code39.h"
#include "common/program_state.h"

namespace fonts {

// Names are trimmed and compared without regard to case, so " courier new " also maps to the mono
// family; any other name is returned trimmed as its own family.
QString familyFor(const QString& fontName) {
    const QString name = fontName.trimmed();
    if (name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

QFont named(const QString& fontName, double pointSize, bool bold) {
    QFont font(familyFor(fontName));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);  // the same widths on paper as measured
    return font;
}

// Registers each of the three names as a QFont substitute for its family, so widgets resolve them
// as familyFor does; the Printer constructor calls it once.
void installSubstitutes() {
    for (const char* name : {"MS Sans Serif", "Courier", "Courier New"})
        QFont::insertSubstitution(QString::fromLatin1(name), familyFor(QString::fromLatin1(name)));
}

}  // namespace fonts

// ---- PDF files in a folder ----

PdfFolderTarget::PdfFolderTarget(QString folder, QString baseName)
    : folder_(std::move(folder)), baseName_(std::move(baseName)) {}

PdfFolderTarget::~PdfFolderTarget() = default;

QString PdfFolderTarget::name() const {
    return QStringLiteral("PDF files in %1").arg(QDir::toNativeSeparators(folder_));
}

// Letter when the system locale measures in US imperial units or is the C locale, A4 otherwise;
// 18-point margins, a quarter inch, on every side.
QPageLayout PdfFolderTarget::pageLayout() const {
    const QLocale locale = QLocale::system();
    const bool letter =
        locale.measurementSystem() == QLocale::ImperialUSSystem || locale.language() == QLocale::C;
    const QPageSize paper(letter ? QPageSize::Letter : QPageSize::A4);
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

// Scans the folder for base-N.pdf, ignoring case, and takes one past the highest N, padded to four
// digits. Example: with Printout-0003.pdf and Printout-0010.pdf present the next is
// Printout-0011.pdf; an empty or missing folder gives Printout-0001.pdf. Lower numbers freed by
// deleted files are not reused.
QString PdfFolderTarget::nextFileName() const {
    const QRegularExpression numbered(
        QStringLiteral("^%1-(\\d+)\\.pdf$").arg(QRegularExpression::escape(baseName_)),
        QRegularExpression::CaseInsensitiveOption);
    int last = 0;
    for (const QString& name : QDir(folder_).entryList(QDir::Files))
        if (const auto match = numbered.match(name); match.hasMatch())
            last = std::max(last, match.captured(1).toInt());
    return QDir(folder_).filePath(
        QStringLiteral("%1-%2.pdf").arg(baseName_).arg(last + 1, 4, 10, QLatin1Char('0')));
}

// The folder is made before naming the file so nextFileName sees its contents; the writer stays
// owned here until endJob, and its device is what the job's painter draws on.
QPagedPaintDevice* PdfFolderTarget::beginJob(QPageLayout::Orientation orientation, QString& error) {
    if (!QDir().mkpath(folder_)) {
        error = QStringLiteral("The folder %1 could not be created.")
                    .arg(QDir::toNativeSeparators(folder_));
        return nullptr;
    }
    currentFile_ = nextFileName();
    writer_ = std::make_unique<QPdfWriter>(currentFile_);
    writer_->setResolution(resolution());
    writer_->setCreator(QString::fromLatin1(kProgramTitle));
    QPageLayout layout = pageLayout();
    layout.setOrientation(orientation);
    writer_->setPageLayout(layout);
    return writer_.get();
}

// Resetting the writer finishes the PDF before the file is checked; a missing or empty file
// becomes an error and no name is returned.
QString PdfFolderTarget::endJob(QString& error) {
    writer_.reset();
    if (!QFileInfo(currentFile_).isFile() || QFileInfo(currentFile_).size() == 0) {
        error = QStringLiteral("The file %1 could not be written.")
                    .arg(QDir::toNativeSeparators(currentFile_));
        return {};
    }
    return currentFile_;
}

// ---- the printer ----

Printer::Printer() {
    fonts::installSubstitutes();
}
Printer::~Printer() = default;

Printer& Printer::instance() {
    static Printer printer;
    return printer;
}

void Printer::setTarget(std::shared_ptr<PrintTarget> target) {
    chosen_ = std::move(target);
}

void Printer::usePdfFolder(const QString& folder) {
    setTarget(std::make_shared<PdfFolderTarget>(folder));
}

// Dropping the cached default makes the next target() ask the new provider.
void Printer::setSystemDefault(std::function<std::shared_ptr<PrintTarget>()> provider) {
    Printer& p = instance();
    p.systemDefaultProvider_ = std::move(provider);
    p.systemDefault_.reset();
}

// Saving the previous one-print target lets nested scopes restore in reverse order; a null target
// changes nothing now but still restores the saved one on destruction.
Printer::ForOnePrint::ForOnePrint(std::shared_ptr<PrintTarget> target)
    : before_(instance().forOnePrint_) {
    if (target) instance().forOnePrint_ = std::move(target);
}

Printer::ForOnePrint::~ForOnePrint() {
    instance().forOnePrint_ = std::move(before_);
}

// The computer's default is asked for once and cached; while the provider returns null it is asked
// again on each call. The fallback target is rebuilt only when the fallback folder changes.
std::shared_ptr<PrintTarget> Printer::target() {
    if (forOnePrint_) return forOnePrint_;
    if (chosen_) return chosen_;
    if (!systemDefault_ && systemDefaultProvider_) systemDefault_ = systemDefaultProvider_();
    if (systemDefault_) return systemDefault_;
    const QString folder = fallbackPdfFolder();
    if (!fallback_ || fallback_->folder() != folder)
        fallback_ = std::make_shared<PdfFolderTarget>(folder);
    return fallback_;
}

// Data/Printouts is used when it exists and is writable, or, when it does not exist yet, when the
// Data folder exists and is writable so it can be created there; a relative Data folder always
// falls back to the home folder.
QString Printer::fallbackPdfFolder() {
    const QString dataFolder = programState().defaultFolder();
    const QString inData = QDir(dataFolder).filePath(QStringLiteral("Printouts"));
    const QFileInfo existing(inData), data(dataFolder);
    const bool usable =
        existing.isDir() ? existing.isWritable() : (data.isDir() && data.isWritable());
    if (QDir::isAbsolutePath(dataFolder) && usable) return inData;
    return QDir::home().filePath(QStringLiteral("Job Tracking Printouts"));
}

// While a job is open its own target is used, so measurements match the device being drawn on even
// if target() would now answer otherwise.
std::shared_ptr<PrintTarget> Printer::currentTarget() {
    return jobTarget_ ? jobTarget_ : target();
}

// A point is 1/72 inch: at 600 dots per inch one point is about 8.33 dots.
double Printer::dotsPerPoint() {
    return currentTarget()->resolution() / 72.0;
}

// The layout is turned to the print's orientation before its paint rectangle is taken, so width
// and height swap in landscape.
QRectF Printer::printableArea() {
    QPageLayout layout = currentTarget()->pageLayout();
    layout.setOrientation(Orientation);
    return layout.paintRect(QPageLayout::Point);
}

// Example: Letter with quarter-inch margins leaves 576 by 756 points, scale 1; A4 with the same
// margins leaves about 559 by 806, so the width ratio, about 0.97, is the smaller and is used.
double Printer::fitScale() {
    const QSizeF laidOut =
        Orientation == QPageLayout::Landscape ? kLaidOutFor.transposed() : kLaidOutFor;
    const QSizeF area = printableArea().size();
    return std::min({1.0, area.width() / laidOut.width(), area.height() / laidOut.height()});
}

void Printer::fitToPrintableArea() {
    // Reset first so the scale set on each new page does not compound.
    painter_->resetTransform();
    const double scale = fitScale();
    painter_->scale(scale, scale);
}

// Dividing by the fit scale gives the area in layout points: that many points across, once scaled
// down, fill the printable width.
double Printer::ScaleWidth() {
    return printableArea().width() / fitScale();
}
double Printer::ScaleHeight() {
    return printableArea().height() / fitScale();
}

void Printer::StartDoc(QPageLayout::Orientation orientation) {
    if (painter_) EndDoc();
    Orientation = orientation;
    FontName = QStringLiteral("MS Sans Serif");
    FontSize = 9;
    FontBold = false;
    DrawWidth = 1;
    ForeColor = Qt::black;
    CurrentX = 0;
    CurrentY = 0;
}

QFont Printer::currentFont() const {
    return fonts::named(FontName, FontSize, FontBold);
}

namespace {
// Text is measured on an image of the printer's resolution, so widths do not depend on whether
// a job is open.
QFontMetricsF metricsAt(const QFont& font, int dotsPerInch) {
    // One shared 1x1 image whose resolution changes only when another printer resolution is asked
    // for; dividing by 0.0254 turns inches into metres, so 600 dpi is 23622 dots per metre.
    static QImage surface(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    if (surface.dotsPerMeterX() != dotsPerMeter) {
        surface.setDotsPerMeterX(dotsPerMeter);
        surface.setDotsPerMeterY(dotsPerMeter);
    }
    return QFontMetricsF(font, &surface);
}
}  // namespace

// Bar-code text is measured by code39 in points; other text in device dots at the target's
// resolution, then divided back to points.
double Printer::TextWidth(const QString& text) {
    if (code39::isBarCodeFont(FontName)) return code39::textWidth(text, FontSize);
    const double k = dotsPerPoint();
    return metricsAt(currentFont(), qRound(k * 72)).horizontalAdvance(text) / k;
}

double Printer::TextHeight() {
    if (code39::isBarCodeFont(FontName)) return code39::metricsAt(FontSize).lineHeight;
    const double k = dotsPerPoint();
    return metricsAt(currentFont(), qRound(k * 72)).lineSpacing() / k;
}

// Size is measured before drawing, so the position still advances when no job could be opened and
// page() returns null. Text is drawn one ascent below CurrentY, so CurrentY is the top of the
// line.
void Printer::Print(const QString& text, PrintMode mode) {
    const double width = TextWidth(text);
    const double height = TextHeight();
    if (QPainter* p = page()) {
        const double k = dotsPerPoint();
        if (code39::isBarCodeFont(FontName)) {
            code39::draw(*p, {CurrentX * k, CurrentY * k}, text, FontSize * k);
        } else {
            const QFont font = currentFont();
            p->setFont(font);
            p->setPen(ForeColor);
            const double ascent = QFontMetricsF(font, p->device()).ascent();
            p->drawText(QPointF(CurrentX * k, CurrentY * k + ascent), text);
        }
    }
    if (mode == PrintMode::Stay) {
        CurrentX += width;
    } else {
        CurrentX = 0;
        CurrentY += height;
    }
}

void Printer::PrintAt(double x, double y, const QString& text, PrintMode mode) {
    CurrentX = x;
    CurrentY = y;
    Print(text, mode);
}

void Printer::Line(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2, ForeColor);
}

void Printer::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
    QPainter* p = page();
    if (!p) return;
    const double k = dotsPerPoint();
    // DrawWidth is in device dots, at least one; the end point becomes the current position.
    p->setPen(QPen(colour, std::max(DrawWidth, 1), Qt::SolidLine, Qt::RoundCap));
    p->drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::strokeRect(double x1, double y1, double x2, double y2, const QColor& pen,
                         const QColor& fill) {
    QPainter* p = page();
    if (!p) return;
    const double k = dotsPerPoint();
    p->setPen(QPen(pen, std::max(DrawWidth, 1), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    // Corners may come in any order since the rectangle is normalized; the brush is cleared after
    // so later drawing on the shared painter does not fill.
    p->drawRect(QRectF(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k)).normalized());
    p->setBrush(Qt::NoBrush);
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::Box(double x1, double y1, double x2, double y2, const QColor& colour) {
    // An invalid QColor as fill means outline only.
    strokeRect(x1, y1, x2, y2, colour, QColor());
}

void Printer::FilledBox(double x1, double y1, double x2, double y2, const QColor& colour) {
    strokeRect(x1, y1, x2, y2, colour, colour);
}

void Printer::PaintOnPage(const std::function<void(QPainter&, double)>& paint) {
    if (QPainter* p = page()) {
        // save and restore keep whatever the callback sets on the painter out of later Print or
        // Line calls.
        p->save();
        paint(*p, dotsPerPoint());
        p->restore();
    }
}

// Opens the job on the first drawing call. After a failed open, jobFailed_ stops later calls of
// the same print from retrying and reporting again until EndDoc clears it; the painter is kept
// only after begin succeeds.
QPainter* Printer::page() {
    if (painter_) return painter_.get();
    if (jobFailed_) return nullptr;
    jobTarget_ = target();
    QString error;
    device_ = jobTarget_->beginJob(Orientation, error);
    auto painter = std::make_unique<QPainter>();
    if (!device_ || !painter->begin(device_)) {
        fail(error.isEmpty()
                 ? QStringLiteral("%1 could not start the print job.").arg(jobTarget_->name())
                 : error);
        jobFailed_ = true;
        return nullptr;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter_ = std::move(painter);
    fitToPrintableArea();
    return painter_.get();
}

// Orientation is applied to the device before the break so a change mid-print takes effect on the
// new page; the fit scale is set again and the position returns to the top-left.
void Printer::NewPage() {
    if (!page()) return;
    device_->setPageOrientation(Orientation);
    if (!device_->newPage())
        fail(QStringLiteral("%1 could not start a new page.").arg(jobTarget_->name()));
    fitToPrintableArea();
    CurrentX = 0;
    CurrentY = 0;
}

// Position and failure flag are reset in every case so the next print starts fresh. The painter
// ends before endJob so the device has finished its pages; the result is false when the open, the
// painter's end or the target's endJob failed.
bool Printer::EndDoc() {
    CurrentX = 0;
    CurrentY = 0;
    bool ok = !jobFailed_;
    if (painter_) {
        ok = painter_->end() && ok;
        painter_.reset();
        QString error;
        const QString file = jobTarget_->endJob(error);
        if (!file.isEmpty()) outcome_.pdfFiles << file;
        if (!error.isEmpty()) {
            fail(error);
            ok = false;
        }
    }
    device_ = nullptr;
    jobTarget_.reset();
    jobFailed_ = false;
    return ok;
}

// Identical messages are kept once, so repeated failures of one kind show one line.
void Printer::fail(const QString& error) {
    if (!outcome_.failures.contains(error)) outcome_.failures << error;
}

PrintOutcome Printer::takeOutcome() {
    // Hands back everything gathered since the last call and leaves an empty outcome.
    return std::exchange(outcome_, {});
}
