/*
 * Tests of the shared printer() object: each sets its drawing fields (font, size, pen width,
 * current position, orientation), draws, ends the job with EndDoc, and reads the PDF written into
 * its own folder back through the printout helpers (word boxes, page text, page images, decoded
 * bar codes, page count and size). Because every test draws through the one printer(), init gives
 * each test a new empty folder, resets the drawing fields and clears any leftover outcome before
 * it runs. PDF positions are compared with drawn positions shifted by kMargin.
 */
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "common/code39.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "printout_check.h"

namespace {

// Every expected PDF position below is the drawn x or y plus this amount, on both axes.
constexpr double kMargin = 18;  // the PDF pages' printable area starts a quarter inch in

// Puts back each field these tests change; orientationTurnsThePage, for one, leaves the printer in
// Landscape, and the bar code tests leave the bar code font set.
void resetDrawingState(Printer& p) {
    p.FontName = QStringLiteral("MS Sans Serif");
    p.FontSize = 9;
    p.FontBold = false;
    p.DrawWidth = 1;
    p.ForeColor = Qt::black;
    p.CurrentX = p.CurrentY = 0;
    p.Orientation = QPageLayout::Portrait;
}

}  // namespace

// dir_ holds one folder per test (run1, run2, ...) counted by run_, so a test's first PDF,
// pdfFiles(folder_).value(0), is always its own.
class TestPrinter : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString folder_;
    int run_ = 0;

private Q_SLOTS:
    // Runs before each test function, and before each data row of a data-driven test.
    void init() {
        folder_ = dir_.filePath(QStringLiteral("run%1").arg(++run_));
        printer().usePdfFolder(folder_);
        resetDrawingState(printer());
        // Throws away the outcome of the previous test's jobs, so outcome checks count only this
        // test's.
        printer().takeOutcome();
    }

    void fontsStandInForTheNamedOnes_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("family");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("Courier") << "Courier"
                                 << "Liberation Mono";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
    }
    // fonts::named and a plain QFont must resolve a name to the same family, so widgets and
    // printouts show one face.
    void fontsStandInForTheNamedOnes() {
        QFETCH(QString, named);
        QFETCH(QString, family);
        QCOMPARE(QFontInfo(fonts::named(named, 9)).family(), family);
        QFont widgetFont(named);  // widgets naming the font find the same family
        QCOMPARE(QFontInfo(widgetFont).family(), family);
    }

    // Trace: PrintAt at (100, 200) with Stay leaves CurrentX just after "Alpha " and CurrentY at
    // 200, so "Beta" follows on the same line; Print then moves to x 0, one TextHeight down, where
    // "Gamma" lands. Positions are compared within a point or two.
    void textLandsWhereItIsPrintedAndMeasured() {
        Printer& p = printer();
        p.FontSize = 12;
        p.PrintAt(100, 200, QStringLiteral("Alpha "), PrintMode::Stay);
        // Measured without the space, to match the word box the PDF reports for "Alpha".
        const double alphaWidth = p.TextWidth(QStringLiteral("Alpha"));
        QCOMPARE(p.CurrentX, 100 + p.TextWidth(QStringLiteral("Alpha ")));
        QCOMPARE(p.CurrentY, 200.0);
        p.Print(QStringLiteral("Beta"));
        QCOMPARE(p.CurrentX, 0.0);
        QCOMPARE(p.CurrentY, 200 + p.TextHeight());
        p.Print(QStringLiteral("Gamma"));
        QVERIFY(p.EndDoc());

        const QString pdf = printout::pdfFiles(folder_).value(0);
        const auto alpha = printout::word(pdf, 1, QStringLiteral("Alpha"));
        QVERIFY(qAbs(alpha.xMin - (100 + kMargin)) < 1.5);
        QVERIFY(qAbs(alpha.yMin - (200 + kMargin)) < 2);
        QVERIFY(qAbs((alpha.xMax - alpha.xMin) - alphaWidth) < 1);
        const auto beta = printout::word(pdf, 1, QStringLiteral("Beta"));
        QVERIFY(qAbs(beta.xMin - (100 + p.TextWidth(QStringLiteral("Alpha ")) + kMargin)) < 1.5);
        const auto gamma = printout::word(pdf, 1, QStringLiteral("Gamma"));
        QVERIFY(qAbs(gamma.xMin - kMargin) < 1.5);
        QVERIFY(qAbs(gamma.yMin - (200 + p.TextHeight() + kMargin)) < 2);
    }

    // The existing Printout-0007.pdf makes the two jobs 0008 and 0009; the empty EndDoc takes no
    // number.
    void everyEndDocIsAJobOfItsOwn() {
        Printer& p = printer();
        QDir().mkpath(folder_);
        QFile(QDir(folder_).filePath(QStringLiteral("Printout-0007.pdf")))
            .open(QIODevice::WriteOnly);
        QVERIFY(p.EndDoc());  // nothing drawn: no job
        p.PrintAt(20, 20, QStringLiteral("First"));
        // NewPage keeps "Second" in the first job, as its page 2.
        p.NewPage();
        p.PrintAt(20, 20, QStringLiteral("Second"));
        QVERIFY(p.EndDoc());
        p.PrintAt(20, 20, QStringLiteral("Third"));
        QVERIFY(p.EndDoc());

        const PrintOutcome outcome = p.takeOutcome();
        QCOMPARE(outcome.failures, QStringList());
        QCOMPARE(outcome.pdfFiles.size(), 2);
        QVERIFY(outcome.pdfFiles[0].endsWith(QStringLiteral("Printout-0008.pdf")));
        QVERIFY(outcome.pdfFiles[1].endsWith(QStringLiteral("Printout-0009.pdf")));
        QCOMPARE(printout::pageCount(outcome.pdfFiles[0]), 2);
        QVERIFY(printout::text(outcome.pdfFiles[0], 2).contains(QStringLiteral("Second")));
        QCOMPARE(printout::pageCount(outcome.pdfFiles[1]), 1);
        QVERIFY(printout::text(outcome.pdfFiles[1]).contains(QStringLiteral("Third")));
    }

    // Landscape swaps ScaleWidth and ScaleHeight, so x 700 fits on the page and the PDF page comes
    // out wider than tall.
    void orientationTurnsThePage() {
        Printer& p = printer();
        const double portraitWidth = p.ScaleWidth(), portraitHeight = p.ScaleHeight();
        p.Orientation = QPageLayout::Landscape;
        QCOMPARE(p.ScaleWidth(), portraitHeight);
        QCOMPARE(p.ScaleHeight(), portraitWidth);
        p.PrintAt(700, 20, QStringLiteral("Wide"));
        QVERIFY(p.EndDoc());
        const QString pdf = printout::pdfFiles(folder_).value(0);
        const QStringList size = printout::pageSize(pdf).split(QStringLiteral(" x "));
        QVERIFY(size.value(0).toDouble() > size.value(1).toDouble());
        QVERIFY(printout::text(pdf).contains(QStringLiteral("Wide")));
    }

    // Pages are rendered at 72 dpi, so one pixel is one point and at() only adds the margin.
    void boxesAndLinesInTheirColours() {
        Printer& p = printer();
        p.DrawWidth = 9;
        p.FilledBox(18, 75, 300, 87, QColor(192, 255, 192));
        p.Box(18, 100, 300, 140, QColor(0, 128, 128));
        p.DrawWidth = 24;
        p.Line(400, 100, 400, 200, Qt::black);
        QVERIFY(p.EndDoc());
        const QImage page = printout::pageImage(printout::pdfFiles(folder_).value(0), 1, 72);
        auto at = [&](double x, double y) {
            return page.pixelColor(qRound(x + kMargin), qRound(y + kMargin));
        };
        QCOMPARE(at(150, 81), QColor(192, 255, 192));
        // y 100 is the outlined box's top edge.
        QCOMPARE(at(150, 100), QColor(0, 128, 128));
        QCOMPARE(at(150, 120), QColor(Qt::white));  // an outlined box is not filled
        QCOMPARE(at(400, 150), QColor(Qt::black));
        QCOMPARE(at(405, 150), QColor(Qt::white));  // 24 dots are a little under 3 points
    }

    // Rows give the printed text with its asterisks, the font size, and what a scanner reads back;
    // lower-case letters come back in upper case.
    void barCodeFontPrintsCode39_data() {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("operation") << "*01001*" << 24.0 << "01001";
        QTest::newRow("employee") << "*02*" << 36.0 << "02";
        QTest::newRow("job") << "*00012345*" << 24.0 << "00012345";
        QTest::newRow("lower case") << "*ab-1*" << 24.0 << "AB-1";
    }
    void barCodeFontPrintsCode39() {
        QFETCH(QString, printed);
        QFETCH(double, size);
        QFETCH(QString, decoded);
        Printer& p = printer();
        p.FontName = QString::fromLatin1(code39::kFontName);
        p.FontSize = size;
        // Each character is 13 points wide at 24 points, scaled with the size: "*02*" at 36 is 4 *
        // 13 * 36 / 24 = 78.
        QCOMPARE(p.TextWidth(printed), printed.size() * 13 * size / 24);
        QCOMPARE(p.TextHeight(), size);
        p.PrintAt(120, 100, printed);
        // PrintAt without Stay moves down one line, which for this font is the font size.
        QCOMPARE(p.CurrentY, 100 + size);
        QVERIFY(p.EndDoc());
        const QString pdf = printout::pdfFiles(folder_).value(0);
        QCOMPARE(printout::barCodes(pdf, 1), QStringList{decoded});
        QVERIFY(printout::text(pdf).trimmed().isEmpty());  // bars only, no text
    }

    // Neither text gives a readable code: "**" still encodes to 10 bars but holds no content, and
    // the underscore makes encode report "*a_b*" as not encoded.
    void barCodeWithoutContentOrWithForeignCharacters() {
        Printer& p = printer();
        p.FontName = QString::fromLatin1(code39::kFontName);
        p.FontSize = 24;
        p.PrintAt(120, 100, QStringLiteral("**"));
        p.PrintAt(120, 200, QStringLiteral("*a_b*"));
        QVERIFY(p.EndDoc());
        QCOMPARE(code39::encode(QStringLiteral("**")).bars.size(), 10);
        QVERIFY(!code39::encode(QStringLiteral("*a_b*")).encoded);
        QCOMPARE(printout::barCodes(printout::pdfFiles(folder_).value(0), 1), QStringList());
    }

    // A plain file sits where the PDF folder's parent should be, so the folder cannot be made;
    // EndDoc fails, no PDF is listed and one failure is reported.
    void aFailingJobIsReported() {
        QDir().mkpath(dir_.path());
        const QString blocker = dir_.filePath(QStringLiteral("not a folder"));
        QFile(blocker).open(QIODevice::WriteOnly);
        Printer& p = printer();
        p.usePdfFolder(QDir(blocker).filePath(QStringLiteral("Printouts")));
        p.PrintAt(20, 20, QStringLiteral("Lost"));
        p.Line(0, 0, 100, 100);
        QVERIFY(!p.EndDoc());
        const PrintOutcome outcome = p.takeOutcome();
        QCOMPARE(outcome.pdfFiles, QStringList());
        QCOMPARE(outcome.failures.size(), 1);
        QVERIFY(outcome.failures[0].contains(QStringLiteral("could not be created")));

        p.usePdfFolder(folder_);  // the next job goes through again
        p.PrintAt(20, 20, QStringLiteral("Found"));
        QVERIFY(p.EndDoc());
        QCOMPARE(p.takeOutcome().pdfFiles.size(), 1);
    }

    // With no target and no system default printer, pages go to Data/Printouts under the program
    // folder while Data exists, and to a folder in the home directory once it is gone.
    void withoutAPrinterPagesGoToTheProgramsDataFolder() {
        Printer& p = printer();
        p.setTarget(nullptr);
        Printer::setSystemDefault(nullptr);
        programState().programFolder = dir_.filePath(QStringLiteral("program"));
        const QString data = QDir(programState().programFolder).filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        QCOMPARE(Printer::fallbackPdfFolder(), QDir(data).filePath(QStringLiteral("Printouts")));
        p.PrintAt(20, 20, QStringLiteral("Somewhere"));
        QVERIFY(p.EndDoc());
        QCOMPARE(printout::pdfFiles(Printer::fallbackPdfFolder()).size(), 1);

        QDir(data).removeRecursively();
        QCOMPARE(Printer::fallbackPdfFolder(),
                 QDir::home().filePath(QStringLiteral("Job Tracking Printouts")));
        // programState() is global; putting it back keeps the program folder set here out of other
        // tests.
        programState() = ProgramState{};
    }
};

QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
