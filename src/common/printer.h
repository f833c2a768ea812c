#pragma once
// The program's printer, as every printed page of the plant draws on it: positions in points
// from the top-left corner of the printable area, a current position that texts start at and
// move, named fonts, line widths in printer dots. Pages go to the printer chosen for the run, or
// to numbered PDF files in a folder (tests, and computers without a printer). Every print begins
// with StartDoc, which sets its page, so nothing one print leaves (landscape, a font) reaches the
// next; every EndDoc ends one print job, so a report that ends the job after each page sends
// each page on its own.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace fonts {
// The family that stands in for a font the pages and windows name: "MS Sans Serif" prints in
// Liberation Sans, "Courier" and "Courier New" in Liberation Mono; other names pass unchanged.
QString familyFor(const QString& fontName);
QFont named(const QString& fontName, double pointSize, bool bold = false);
// Lets widgets that name those fonts find the same families.
void installSubstitutes();
}  // namespace fonts

// Where print jobs go.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual QString name() const = 0;
    // Paper, margins and the orientation last used; the printable area is its paint rectangle.
    virtual QPageLayout pageLayout() const = 0;
    // Dots per inch of the device: the unit of line widths.
    virtual int resolution() const = 0;
    // The device of one print job; nullptr with `error` set when the job cannot start.
    virtual QPagedPaintDevice* beginJob(QPageLayout::Orientation orientation, QString& error) = 0;
    // Called once the job's painter has ended: the PDF file written (empty for a printer), with
    // `error` set when the job failed.
    virtual QString endJob(QString& error) = 0;
};

// Each print job becomes the next numbered file "<base>-0001.pdf", ... in a folder, which is
// created when missing. Paper follows the computer's locale (Letter or A4), quarter-inch
// margins, 600 dots per inch.
class PdfFolderTarget : public PrintTarget {
public:
    explicit PdfFolderTarget(QString folder, QString baseName = QStringLiteral("Printout"));
    ~PdfFolderTarget() override;
    const QString& folder() const { return folder_; }
    QString name() const override;
    QPageLayout pageLayout() const override;
    int resolution() const override { return 600; }
    QPagedPaintDevice* beginJob(QPageLayout::Orientation orientation, QString& error) override;
    QString endJob(QString& error) override;

private:
    QString nextFileName() const;

    QString folder_;
    QString baseName_;
    QString currentFile_;
    std::unique_ptr<QPdfWriter> writer_;
};

enum class PrintMode {
    End,   // x back to 0, y down one line of the current font
    Stay,  // x moves to the end of the text, y unchanged
};

// What the print jobs since the last look have left: files written and failures.
struct PrintOutcome {
    QStringList pdfFiles;
    QStringList failures;
};

class Printer {
public:
    static Printer& instance();

    // The printer chosen for the rest of the run.
    void setTarget(std::shared_ptr<PrintTarget> target);
    void usePdfFolder(const QString& folder);
    // The printer a print's own dialog chose, for the jobs that print starts while this lives
    // (none: no change); the run's printer again after it.
    class ForOnePrint {
    public:
        explicit ForOnePrint(std::shared_ptr<PrintTarget> target);
        ~ForOnePrint();
        ForOnePrint(const ForOnePrint&) = delete;
        ForOnePrint& operator=(const ForOnePrint&) = delete;

    private:
        std::shared_ptr<PrintTarget> before_;
    };
    // The printer of one print while it prints; else the chosen printer; else the computer's
    // default printer; else PDF files in the fallback folder.
    std::shared_ptr<PrintTarget> target();
    // The window library tells the printer how to find the computer's default printer (nullptr
    // when none is installed).
    static void setSystemDefault(std::function<std::shared_ptr<PrintTarget>()> provider);
    // Printouts without a printer: "Printouts" in the program's Data folder, else in the home
    // folder when that one cannot be written.
    static QString fallbackPdfFolder();

    // The drawing state the pages set, used by the next text or line.
    QString FontName = QStringLiteral("MS Sans Serif");
    double FontSize = 9;
    bool FontBold = false;
    int DrawWidth = 1;  // printer dots
    QColor ForeColor = Qt::black;
    double CurrentX = 0;
    double CurrentY = 0;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;  // taken at each new page

    // The plant's pages are laid out on Letter paper inside quarter-inch margins: this many
    // points across in portrait. On a printer whose printable area is smaller (A4, wider
    // margins) the pages are drawn smaller to fit it, never larger.
    static constexpr QSizeF kLaidOutFor{576, 756};

    // Begins a print: its orientation on the printer's paper, and the drawing state above back
    // to where a print starts (black "MS Sans Serif" 9 pt, line width 1, position 0, 0). A job
    // still open from an earlier print is ended first.
    void StartDoc(QPageLayout::Orientation orientation);

    // The printable area, in points of the page as laid out, in the current orientation.
    double ScaleWidth();
    double ScaleHeight();
    double TextWidth(const QString& text);
    double TextHeight();  // one line of the current font

    // A text with the top-left of its line at the current position.
    void Print(const QString& text, PrintMode mode = PrintMode::End);
    void PrintAt(double x, double y, const QString& text, PrintMode mode = PrintMode::End);
    void Line(double x1, double y1, double x2, double y2);  // in the fore colour
    void Line(double x1, double y1, double x2, double y2, const QColor& colour);
    void Box(double x1, double y1, double x2, double y2, const QColor& colour);
    void FilledBox(double x1, double y1, double x2, double y2, const QColor& colour);
    // Lets a caller paint the page itself: device units, `dotsPerPoint` of them to a point, the
    // origin at the printable area's corner.
    void PaintOnPage(const std::function<void(QPainter& painter, double dotsPerPoint)>& paint);

    void NewPage();
    // Ends the print job; false when it failed (the failure is in the outcome). Without a page
    // drawn there is no job and nothing is sent.
    bool EndDoc();

    PrintOutcome takeOutcome();

private:
    Printer();
    ~Printer();
    QPainter* page();  // the current page, the job begun when none is open
    std::shared_ptr<PrintTarget> currentTarget();  // the open job's, else the next job's
    double dotsPerPoint();
    QRectF printableArea();
    double fitScale();  // what the printable area leaves of a page as laid out, at most 1
    void fitToPrintableArea();
    QFont currentFont() const;
    void fail(const QString& error);
    void strokeRect(double x1, double y1, double x2, double y2, const QColor& pen,
                    const QColor& fill);

    std::shared_ptr<PrintTarget> chosen_;
    std::shared_ptr<PrintTarget> forOnePrint_;
    std::function<std::shared_ptr<PrintTarget>()> systemDefaultProvider_;
    std::shared_ptr<PrintTarget> systemDefault_;
    std::shared_ptr<PdfFolderTarget> fallback_;
    std::shared_ptr<PrintTarget> jobTarget_;
    QPagedPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    bool jobFailed_ = false;
    PrintOutcome outcome_;
};

inline Printer& printer() {
    return Printer::instance();
}
