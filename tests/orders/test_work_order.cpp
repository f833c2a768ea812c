/*
 * Tests the printed work order: how costs are written as dollars, which font size the product line
 * gets, how the description wraps and is cut, where the bar codes stand and whether they read
 * back, and how a failed print is reported. Each test gets a fresh TestPlant, and printed pages
 * land as PDF files in its program folder's Printouts subfolder. The print helper spots the new
 * PDF by comparing that folder's listing before and after printWorkOrder. Checks read the PDF back
 * as text, word boxes, bar codes in given regions or a rendered page image. Expected positions are
 * page points plus kMargin.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include "common/message_box.h"
#include "common/printer.h"
#include "orders/work_order_print.h"
#include "orders/work_order_report.h"
#include "printout_check.h"
#include "test_plant.h"
#include "widget_text.h"

using namespace workorder;

namespace {

// Every expected position below adds this offset, since the words and pixels read back are
// measured from the page's edge.
constexpr double kMargin = 18;  // the PDF pages' printable area starts a quarter inch in

// A job as the order entry window shows it.
JobEntry demoJob() {
    return {.job = "00012345",
            .startDate = "12/07/2026",
            .pressDate = "12/10/2026",
            .dueDate = "12/18/2026",
            .proofDate = "12/08/2026",
            .bindDate = "12/14/2026",
            .dueTime = "17:00",
            .acctNo = "COBALTBR",
            .acctName = "Cobalt Brewing Company",
            .phone = "(555) 442-9015",
            .prodCode = "04",
            .prodName = "Booklets & Catalogs",
            .quote = "Q26335",
            .estHrs = "22.75",
            .qty = "800",
            .cost = "2380",
            .csrCode = "AB",
            .csrName = "Ana Beltran",
            .stockId = "7010",
            .stockName = "70# Offset Text White",
            .description = "Taproom menu booklets, 16 pages plus cover,\r\nsaddle stitched"};
}

// The regions of the four bar codes, in page points: heading job, pick-slip stock, skid-tag
// stock and skid-tag job.
const QList<QRectF> kBarCodeAreas = {
    QRectF(36, 36, 300, 50).translated(kMargin, kMargin),
    QRectF(36, 358, 300, 60).translated(kMargin, kMargin),
    QRectF(30, 526, 240, 60).translated(kMargin, kMargin),
    QRectF(290, 526, 270, 60).translated(kMargin, kMargin),
};

}  // namespace

class TestWorkOrder : public QObject {
    Q_OBJECT
    TestPlant* plant_ = nullptr;
    // Set anew in each init from that test's plant, so no test finds another's PDFs.
    QString folder_;

    // Prints one work order and returns its PDF file.
    QString print(const JobEntry& f) {
        // An empty result means anything but exactly one new file appeared, whether nothing
        // printed or more than one page file was made; the last listed file is taken as the new
        // one.
        const QStringList before = printout::pdfFiles(folder_);
        printWorkOrder(nullptr, f);
        const QStringList after = printout::pdfFiles(folder_);
        return after.size() == before.size() + 1 ? after.last() : QString();
    }

private Q_SLOTS:
    void init() {
        plant_ = new TestPlant;
        folder_ = QDir(plant_->programFolder()).filePath("Printouts");
        printer().takeOutcome();  // what an earlier test printed by hand
    }
    // Deleting the plant ends each test; init builds the next one.
    void cleanup() { delete plant_; }

    // Rows trace dollarFormat: "1234.567" rounds to cents as "$1,234.57", and whole amounts keep a
    // bare point ("1234" gives "$1,234.", "0" gives "$."). Existing grouping is kept as typed, and
    // empty input or input that is no number passes through unchanged.
    void costsPrintInTheDollarForm_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        QTest::newRow("three decimals") << "1234.567"
                                        << "$1,234.57";
        QTest::newRow("four digits") << "1234"
                                     << "$1,234.";
        QTest::newRow("zero") << "0"
                              << "$.";
        QTest::newRow("seven digits") << "1234567.5"
                                      << "$1,234,567.5";
        QTest::newRow("below one") << "0.5"
                                   << "$.5";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("grouped as typed") << "2,380.00"
                                          << "$2,380.";
        QTest::newRow("no number") << "call"
                                   << "call";
    }
    void costsPrintInTheDollarForm() {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        QCOMPARE(dollarFormat(typed), printed);
    }

    // productLineSize both returns the size and leaves it set in p.FontSize. A size is accepted
    // only if the text fits within kProductLineLimit, except 14, which is taken even when the text
    // is still too wide. The inner loop checks that each larger candidate really does overflow, so
    // the size chosen is the largest that fits.
    void theProductLineTakesTheLargestSizeThatFits() {
        Printer& p = printer();
        p.FontName = "Courier New";
        p.FontBold = true;
        for (int length : {0, 10, 30, 31, 45, 46, 120}) {
            const QString product(length, u'W');
            const double size = productLineSize(p, product);
            QCOMPARE(p.FontSize, size);
            QVERIFY(size == 14 || p.TextWidth(product) <= kProductLineLimit);
            for (double larger : {30.0, 20.0}) {
                if (larger <= size) continue;
                p.FontSize = larger;
                QVERIFY2(p.TextWidth(product) > kProductLineLimit, qPrintable(product));
            }
        }
        // The rule in numbers, with the printer's own metrics: 30 characters fit at 30 points,
        // 31 do not; 45 fit at 20 points, 46 do not.
        QCOMPARE(productLineSize(p, QString(30, u'x')), 30.0);
        QCOMPARE(productLineSize(p, QString(31, u'x')), 20.0);
        QCOMPARE(productLineSize(p, QString(45, u'x')), 20.0);
        QCOMPARE(productLineSize(p, QString(46, u'x')), 14.0);
        // Ends the printer's document opened by the measuring, so the next test does not print
        // into it.
        p.EndDoc();
    }

    void aWorkOrderPrintsTheWindowsTextsAndReadableBarCodes() {
        const QString pdf = print(demoJob());
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(printout::pageCount(pdf), 1);
        const QString text = printout::text(pdf);
        for (const char* expected :
             {"Short Form Work Order / Pick Slip", "Monday, December 14, 2026",
              "Job No:", "00012345", "Cobalt Brewing Company", "Booklets & Catalogs", "$2,380.",
              "Ana Beltran", "7010, 70# Offset Text White", "Production Quantities",
              "Taproom menu booklets, 16 pages plus cover,..saddle", "Job Number",
              "*** FOLD OR CUT HERE AND ATTACH TO SKID TO RESERVE FOR THIS JOB ***",
              "_______ x _______", "Press Production Notes:", "Inventory"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // One list of decoded codes per region, in kBarCodeAreas order: job, stock, stock, job.
        const QList<QStringList> codes = printout::barCodesIn(pdf, 1, kBarCodeAreas, 150);
        QCOMPARE(codes, (QList<QStringList>{{"00012345"}, {"7010"}, {"7010"}, {"00012345"}}));
        // The skid tag's job bar code ends at the frame's right edge; the large job number
        // stands below the product line.
        const printout::Word big = printout::word(pdf, 1, "00012345");
        // word finds the job number's box; a positive top shows it was found on the page.
        QVERIFY(big.yMin > 0);
        const QList<printout::Word> all = printout::words(pdf, 1);
        // Picks the word whose box is tallest, which must be the large job number.
        const auto largest = std::max_element(all.begin(), all.end(), [](auto& a, auto& b) {
            return a.yMax - a.yMin < b.yMax - b.yMin;
        });
        QCOMPARE(largest->text, QStringLiteral("00012345"));
        QVERIFY(largest->yMin > 620 + kMargin);
        // The single message names the printouts folder in native form.
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages()[0].contains(QDir::toNativeSeparators(folder_)));
    }

    void anEmptyStockIdStillPrintsItsCaptions() {
        JobEntry f = demoJob();
        f.stockId.clear();
        f.stockName.clear();
        const QString pdf = print(f);
        const QString text = printout::text(pdf);
        // Both stock captions remain, and so do the two "Number" captions under the stock.
        QCOMPARE(text.count("Inventory"), 2);
        QCOMPARE(text.count("Number"), 3);  // twice under the stock, once "Job Number"
        // A job without stock prints no stray separator.
        QVERIFY2(!QRegularExpression("(Stock:|Pull)\\s+,").match(text).hasMatch(),
                 qPrintable(text));
        const QList<QStringList> codes = printout::barCodesIn(pdf, 1, kBarCodeAreas, 150);
        // The two stock regions read no code at all, while the job codes still print.
        QCOMPARE(codes, (QList<QStringList>{{"00012345"}, {}, {}, {"00012345"}}));
    }

    void longFieldsStayInTheirBoxes() {
        JobEntry f = demoJob();
        const QString wide = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
        f.quote = wide;
        f.acctName = wide;
        f.phone = QStringLiteral("(555) 442-9015 extension 4471 ask for Ana");
        f.stockName = QStringLiteral("100# Gloss Cover Extra Bright White, Sheeted 19 x 25");
        f.prodName = wide;
        f.cost = QStringLiteral("98765432.10");
        f.csrName = wide;
        f.qty = QStringLiteral("1234567890");
        f.dueTime = wide;
        const QString pdf = print(f);
        // The cost is the one long field that must print in full, grouped as "$98,765,432.1".
        QVERIFY(printout::text(pdf).contains("$98,765,432.1"));  // a figure is never cut
        const auto crossing = [&](const QList<double>& edges, double top, double bottom) {
            return printout::wordsCrossingColumns(pdf, 1, edges, top, bottom);
        };
        // Each call looks at a horizontal band from top to bottom and reports words crossing any
        // of the given column edges; four bands cover the heading rows and the lower boxes.
        QStringList found = crossing({95, 165, 215, 278, 330, 391, 460, 551}, 84, 96);
        found += crossing({95, 280, 330, 391, 460, 551}, 97, 132);
        found += crossing({95, 165, 215, 265, 300, 391, 460, 551}, 133, 145);
        found += crossing({40, 98, 137, 141, 551}, 289, 345);
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    void aLongDescriptionStopsAtItsBox() {
        JobEntry f = demoJob();
        QString line1, line2;
        // Each "WORDnnn " piece is 8 characters, so the loops overshoot and left() trims to
        // exactly 150 and 148; with the CR LF that makes 300.
        for (int i = 0; line1.size() < 150; ++i)
            line1 += QStringLiteral("WORD%1 ").arg(i, 3, 10, QChar('0'));
        for (int i = 0; line2.size() < 148; ++i)
            line2 += QStringLiteral("MORE%1 ").arg(i, 3, 10, QChar('0'));
        f.description = line1.left(150) + "\r\n" + line2.left(148);
        QCOMPARE(f.description.size(), 300);
        const QString pdf = print(f);
        const QString text = printout::text(pdf);
        QVERIFY(text.contains("WORD000 WORD001"));
        QVERIFY(text.contains("..."));
        double lowest = 0;
        for (const printout::Word& w : printout::words(pdf, 1))
            if (w.text.startsWith("WORD") || w.text.startsWith("MORE") || w.text.endsWith("..."))
                lowest = std::max(lowest, w.yMax);
        // The description's words and its "..." stay above 258 points, the same limit the wrap
        // test below passes as PrintWrapped's last argument.
        QVERIFY2(lowest <= 258 + kMargin, qPrintable(QString::number(lowest)));
        // The caption below the description box still prints after the cut.
        QVERIFY(text.contains("Production Quantities"));
    }

    void theSkidTagJobBarCodeEndsAtTheFramesRightEdge() {
        for (const char* job : {"00012345", "7"}) {
            JobEntry f = demoJob();
            f.job = job;
            // Rendered at 144, the pixel coordinates used below are twice the point coordinates.
            const QImage page = printout::pageImage(print(f), 1, 144);
            int rightmost = 0;
            // For example, (528 + 12 + 18) * 2 gives pixel row 1116.
            const int y = qRound((528 + 12 + kMargin) * 2);  // through the middle of the bars
            // The scan starts at x = 600, point 300, right of the stock bar code, and keeps the
            // last dark pixel.
            for (int x = qRound(300 * 2.0); x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) rightmost = x;
            // The last bar ends one narrow gap short of the character's advance.
            QVERIFY2(qAbs(rightmost / 2.0 - (551 + kMargin)) < 2, job);
        }
    }

    // A job printed after another must show none of the earlier job's texts, including the ones
    // the second job leaves empty.
    void eachPageShowsOnlyItsOwnJob() {
        print(demoJob());
        JobEntry next = demoJob();
        next.job = "00012349";
        next.acctName = "Maple Street Realty";
        // With csrName and cost cleared, any "Ana Beltran" or "$2,380." found could only be left
        // over from the first page.
        next.csrName.clear();
        next.cost.clear();
        const QString text = printout::text(print(next));
        QVERIFY(text.contains("Maple Street Realty") && text.contains("00012349"));
        for (const char* earlier : {"Cobalt Brewing", "00012345", "Ana Beltran", "$2,380."})
            QVERIFY2(!text.contains(QString::fromUtf8(earlier)), earlier);
    }

    void onlyTheFirst255CharactersOfTheDescriptionPrint() {
        JobEntry f = demoJob();
        // All-'i' words are counted character by character, so the sum is the number of
        // description characters printed.
        f.description = QString(300, u'i');  // narrow enough for three hard-broken lines
        const QString pdf = print(f);
        qsizetype printed = 0;
        for (const printout::Word& w : printout::words(pdf, 1))
            if (w.text.count(u'i') == w.text.size()) printed += w.text.size();
        QCOMPARE(printed, qsizetype(255));
    }

    void theDescriptionWrapsAfterTheLastSpaceThatFits() {
        Printer& p = printer();
        p.FontSize = 10;
        const QString text = QStringLiteral(
            "alpha beta gamma delta epsilon zeta eta theta iota kappa "
            "lambda mu nu xi omicron pi rho sigma tau upsilon");
        // The text starts at x 40 and y 180 and is bounded below by 258; each argument's meaning
        // is checked only through the word positions read back.
        PrintWrapped(p, 40, 292, 180, text, 258);
        QVERIFY(p.EndDoc());
        // Ending the document writes the PDF, taken as the last one listed.
        const QString pdf = printout::pdfFiles(folder_).last();
        const printout::Word first = printout::word(pdf, 1, "alpha");
        QVERIFY(qAbs(first.xMin - (40 + kMargin)) < 1);
        // The vertical tolerance is looser than the horizontal one, as the text box's top sits
        // slightly below the requested line position.
        QVERIFY(qAbs(first.yMin - (180 + kMargin)) < 3);
        // The second line begins at the left edge, 12 points lower, with a word the first could
        // not hold.
        QList<printout::Word> second;
        for (const printout::Word& w : printout::words(pdf, 1))
            if (qAbs(w.yMin - first.yMin - 12) < 1) second << w;
        QVERIFY(!second.isEmpty());
        QVERIFY(qAbs(second.first().xMin - (40 + kMargin)) < 1);
        // The call leaves the font at 9 points, although 10 was set before it.
        QCOMPARE(p.FontSize, 9.0);
    }

    void aFailedPrintIsReportedAndTheNextOneWorks() {
        // Creating a plain file at the Printouts path keeps the PDF from being written there.
        QFile(folder_).open(QIODevice::WriteOnly);  // a file where the folder should be
        printWorkOrder(nullptr, demoJob());
        QVERIFY2(messages().size() == 1, qPrintable(messages().join("|")));
        QVERIFY(messages()[0].startsWith("Printing failed:"));
        // Removing that file lets the next print create the folder and succeed.
        QFile::remove(folder_);
        MessageBox::clearShown();
        QVERIFY(!print(demoJob()).isEmpty());
        // The shown messages were cleared before this print, so the first one left is the success
        // note.
        QVERIFY(messages()[0].startsWith("The pages were saved as PDF files"));
    }
};

QTEST_MAIN(TestWorkOrder)
#include "test_work_order.moc"
