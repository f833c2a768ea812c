#include "common/printer_ui.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QQueue>
#include <QWidget>
#include <optional>

#include "common/message_box.h"
#include "common/printer.h"

namespace {

// A printer of the computer; each job is one QPainter run on it.
class SystemPrinterTarget : public PrintTarget {
public:
    explicit SystemPrinterTarget(const QPrinterInfo& info)
        : printer_(info, QPrinter::HighResolution) {}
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
    QPagedPaintDevice* beginJob(QPageLayout::Orientation orientation, QString& error) override {
        if (!printer_.isValid()) {
            error = QStringLiteral("The printer %1 is not available.").arg(name());
            return nullptr;
        }
        printer_.setPageOrientation(orientation);
        return &printer_;
    }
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
    if (chosen.outputFormat() == QPrinter::PdfFormat && !chosen.outputFileName().isEmpty()) {
        const QFileInfo file(chosen.outputFileName());
        return std::make_shared<PdfFolderTarget>(file.absolutePath(), file.completeBaseName());
    }
    return std::make_shared<SystemPrinterTarget>(chosen);
}

bool g_testMode = false;
int g_shown = 0;
QQueue<std::optional<QString>> g_answers;  // a folder, or nullopt for Cancel

// The window as the screen shows it, drawn at several times the screen's resolution so that its
// texts and bar codes stay sharp on paper.
QImage windowImage(QWidget* window, int times) {
    window->ensurePolished();
    QImage image(window->size() * times, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(times);
    image.setDotsPerMeterX(qRound(window->logicalDpiX() / 0.0254 * times));
    image.setDotsPerMeterY(qRound(window->logicalDpiY() / 0.0254 * times));
    image.fill(Qt::white);
    window->render(&image);
    return image;
}

}  // namespace

namespace printing {

void useSystemDefaultPrinter() {
    Printer::setSystemDefault([]() -> std::shared_ptr<PrintTarget> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return nullptr;
        return std::make_shared<SystemPrinterTarget>(info);
    });
}

void printWindowImage(QWidget* window) {
    Printer& p = printer();
    p.StartDoc(QPageLayout::Portrait);
    const QSizeF points(window->width() * 72.0 / window->logicalDpiX(),
                        window->height() * 72.0 / window->logicalDpiY());
    const double scale =
        std::min({1.0, p.ScaleWidth() / points.width(), p.ScaleHeight() / points.height()});
    p.PaintPicture(windowImage(window, 4), QRectF(QPointF(0, 0), points * scale));
    p.EndDoc();
}

void tellOutcome(QWidget* parent) {
    const PrintOutcome outcome = printer().takeOutcome();
    if (!outcome.failures.isEmpty())
        MessageBox::show(
            parent,
            QStringLiteral("Printing failed:\r\n") + outcome.failures.join(QStringLiteral("\r\n")),
            {}, QMessageBox::Warning);
    if (outcome.pdfFiles.isEmpty()) return;
    QStringList names;
    for (const QString& file : outcome.pdfFiles) names << QFileInfo(file).fileName();
    const QString folder = QFileInfo(outcome.pdfFiles.first()).absolutePath();
    MessageBox::show(parent,
                     QStringLiteral("The pages were saved as PDF files in the folder\r\n%1\r\n%2")
                         .arg(QDir::toNativeSeparators(folder), names.join(QStringLiteral(", "))),
                     {}, QMessageBox::Information);
}

}  // namespace printing

bool PrinterDialog::choose(QWidget* parent) {
    ++g_shown;
    if (!g_answers.isEmpty() || g_testMode) {
        const std::optional<QString> answer =
            g_answers.isEmpty() ? std::nullopt : g_answers.dequeue();
        if (answer) printer().usePdfFolder(*answer);
        return answer.has_value();
    }
    QPrinter chosen(QPrinter::HighResolution);
    const QPrinterInfo current = QPrinterInfo::printerInfo(printer().target()->name());
    if (!current.isNull()) chosen.setPrinterName(current.printerName());
    QPrintDialog dialog(&chosen, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    printer().setTarget(targetFor(chosen));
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
