/*
 * Connects the printer to Qt's print support: a target wrapping a QPrinter, a provider for the
 * computer's default printer, a one-page report of a window's image, the messages telling the user
 * how printing went, and the printer-selection dialog. The dialog is answered from a queue filled
 * by tests when one is waiting or test mode is on; otherwise QPrintDialog is shown and its choice
 * becomes a target.
 */
#include "common/printer_ui.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QQueue>
#include <QWidget>
#include <optional>

#include "common/end_request.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/ui_services.h"

namespace {

// A printer of the computer; each job is one QPainter run on it.
class SystemPrinterTarget : public PrintTarget {
public:
    explicit SystemPrinterTarget(const QPrinterInfo& info)
        : printer_(info, QPrinter::HighResolution) {}
    // Copies the dialog's page layout, copy count, duplex and colour mode onto a high-resolution
    // printer opened by the same name.
    explicit SystemPrinterTarget(const QPrinter& chosen)
        : printer_(QPrinterInfo::printerInfo(chosen.printerName()), QPrinter::HighResolution) {
        printer_.setPageLayout(chosen.pageLayout());
        printer_.setCopyCount(chosen.copyCount());
        printer_.setDuplex(chosen.duplex());
        printer_.setColorMode(chosen.colorMode());
    }
    QString name() const override { return printer_.printerName(); }
    QPageLayout pageLayout() const override { return printer_.pageLayout(); }
    int resolution() const override { return printer_.resolution(); }
    // Each job draws on the target's own QPrinter, so the device lives as long as the target;
    // orientation is set on it per job.
    QPagedPaintDevice* beginJob(QPageLayout::Orientation orientation, QString& error) override {
        if (!printer_.isValid()) {
            error = QStringLiteral("The printer %1 is not available.").arg(name());
            return nullptr;
        }
        printer_.setPageOrientation(orientation);
        return &printer_;
    }
    // Nothing is written to a file, so no name is returned; an error or aborted state becomes a
    // message.
    QString endJob(QString& error) override {
        if (printer_.printerState() == QPrinter::Error ||
            printer_.printerState() == QPrinter::Aborted)
            error = QStringLiteral("The printer %1 did not accept the pages.").arg(name());
        return {};
    }

private:
    QPrinter printer_;
};

// The dialog's "print to file" is a folder of numbered PDF files named after the file chosen,
// since every print job would otherwise overwrite the one file.
std::shared_ptr<PrintTarget> targetFor(const QPrinter& chosen) {
    // Example: choosing /tmp/out/report.pdf gives a folder target in /tmp/out writing
    // report-0001.pdf, report-0002.pdf and so on.
    if (chosen.outputFormat() == QPrinter::PdfFormat && !chosen.outputFileName().isEmpty()) {
        const QFileInfo file(chosen.outputFileName());
        return std::make_shared<PdfFolderTarget>(file.absolutePath(), file.completeBaseName());
    }
    return std::make_shared<SystemPrinterTarget>(chosen);
}

bool g_testMode = false;
// Counts every call of chooseForOnePrint, test answers included.
int g_shown = 0;
QQueue<std::optional<QString>> g_answers;  // a folder, or nullopt for Cancel

}  // namespace

namespace printing {

void useSystemDefaultPrinter() {
    // Asked lazily by Printer::target(); a null answer when no default exists sends pages to PDF
    // files.
    Printer::setSystemDefault([]() -> std::shared_ptr<PrintTarget> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return nullptr;
        return std::make_shared<SystemPrinterTarget>(info);
    });
}

namespace {

void drawWindowImage(Printer& p, QWidget* window) {
    // Window pixels become points through the logical DPI, e.g. 960 pixels at 96 dpi are 720
    // points; the scale shrinks to the printable area but never enlarges.
    const QSizeF points(window->width() * 72.0 / window->logicalDpiX(),
                        window->height() * 72.0 / window->logicalDpiY());
    const double scale =
        std::min({1.0, p.ScaleWidth() / points.width(), p.ScaleHeight() / points.height()});
    // Drawn onto the page itself rather than as a picture of the screen: texts stay texts and
    // bar codes stay sharp at the printer's resolution.
    window->ensurePolished();
    p.PaintOnPage([&](QPainter& painter, double dotsPerPoint) {
        painter.fillRect(QRectF(QPointF(0, 0), points * scale * dotsPerPoint), Qt::white);
        // Maps window pixels to device dots: pixels to points, then the fit scale, then points to
        // dots.
        painter.scale(dotsPerPoint * scale * 72.0 / window->logicalDpiX(),
                      dotsPerPoint * scale * 72.0 / window->logicalDpiY());
        window->render(&painter);
    });
}

}  // namespace

PagedReport windowImageReport(QWidget* window) {
    // The page's drawing starts its own document; QPointer lets a window closed by then draw
    // nothing instead of being touched.
    return {printer(), 1, PagedReport::Documents::Whole,
            [window = QPointer<QWidget>(window)](Printer& p, int, int) {
                p.StartDoc(QPageLayout::Portrait);
                if (window) drawWindowImage(p, window);
            }};
}

void printWindowImage(QWidget* window) {
    windowImageReport(window).printAll();
}

void tellOutcome(QWidget* parent, int cancelledAfterPages) {
    // Taking the outcome clears it, so each print reports only its own files and failures.
    // Failures show as a warning; cancellation and saved PDF files share one information message,
    // whose folder is taken from the first file.
    const PrintOutcome outcome = printer().takeOutcome();
    if (!outcome.failures.isEmpty())
        MessageBox::show(
            parent,
            QStringLiteral("Printing failed:\r\n") + outcome.failures.join(QStringLiteral("\r\n")),
            {}, QMessageBox::Warning);
    QString told;
    if (cancelledAfterPages >= 0)
        told =
            QStringLiteral("Printing was cancelled after %1 %2.")
                .arg(cancelledAfterPages)
                .arg(cancelledAfterPages == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    if (!outcome.pdfFiles.isEmpty()) {
        QStringList names;
        for (const QString& file : outcome.pdfFiles) names << QFileInfo(file).fileName();
        const QString folder = QFileInfo(outcome.pdfFiles.first()).absolutePath();
        told += (told.isEmpty() ? QStringLiteral("The pages were") : QStringLiteral(" They were")) +
                QStringLiteral(" saved as PDF files in the folder\r\n%1\r\n%2")
                    .arg(QDir::toNativeSeparators(folder), names.join(QStringLiteral(", ")));
    }
    if (!told.isEmpty()) MessageBox::show(parent, told, {}, QMessageBox::Information);
}

}  // namespace printing

std::shared_ptr<PrintTarget> PrinterDialog::chooseForOnePrint(QWidget* parent) {
    ++g_shown;
    // A queued answer is used even with test mode off; with test mode on and the queue empty the
    // dialog counts as cancelled.
    if (!g_answers.isEmpty() || g_testMode) {
        const std::optional<QString> answer =
            g_answers.isEmpty() ? std::nullopt : g_answers.dequeue();
        if (!answer) return nullptr;
        return std::make_shared<PdfFolderTarget>(*answer);
    }
    if (endrequest::requested()) return nullptr;  // nobody is there to choose
    QPrinter chosen(QPrinter::HighResolution);
    // The dialog opens on the printer in use when the system knows a printer by that name;
    // otherwise Qt's own selection stays.
    const QPrinterInfo current = QPrinterInfo::printerInfo(printer().target()->name());
    if (!current.isNull()) chosen.setPrinterName(current.printerName());
    const ui::KeptWhileAsking kept(parent ? parent->window() : nullptr);
    QPrintDialog dialog(&chosen, parent);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return targetFor(chosen);
}

bool PrinterDialog::choose(QWidget* parent) {
    std::shared_ptr<PrintTarget> chosen = chooseForOnePrint(parent);
    // Only a non-null choice replaces the run's printer, so Cancel leaves it as it was.
    if (!chosen) return false;
    printer().setTarget(std::move(chosen));
    return true;
}

void PrinterDialog::setNextAnswerPdfFolder(const QString& folder) {
    g_answers.enqueue(folder);
}
void PrinterDialog::setNextAnswerCancel() {
    g_answers.enqueue(std::nullopt);
}
void PrinterDialog::setTestMode(bool on) {
    g_testMode = on;
}
int PrinterDialog::shownCount() {
    return g_shown;
}
