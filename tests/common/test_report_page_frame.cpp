/*
 * Tests the report helpers that format dates, times and page lines, and ReportPageFrame, which
 * draws a report page's header: a title box, a line with the date, subtitle, page line and time,
 * and a green band holding the column heads. Each drawing test draws one frame through printer()
 * into its own folder, reads the PDF's words and a 72 dpi page image back, and compares them with
 * the frame's coordinates plus kMargin. Drawing tests put the shared printer's orientation back to
 * Portrait when they are done.
 */
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "common/printer.h"
#include "common/report_page_frame.h"
#include "printout_check.h"
#include "test_plant.h"

namespace {

constexpr double kMargin = 18;

// The expected forms hold only for the C locale or United States English; elsewhere the date and
// time test skips.
bool plantLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ||
           (system.language() == QLocale::English && system.territory() == QLocale::UnitedStates);
}

// The title is letters spread with spaces, which the PDF text may split in any way, so blanks and
// line breaks are stripped before comparing.
QString withoutBlanks(QString text) {
    return text.remove(u' ').remove(u'\n');
}

}  // namespace

class TestReportPageFrame : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    void datesAndTimesInThePlantsForm() {
        if (!plantLocale()) QSKIP("the forms follow the computer's regional settings");
        // Month and day carry no leading zero, while the time is 12-hour with minutes and seconds
        // padded: 17:05:00 becomes 5:05:00 PM.
        QCOMPARE(report::shortDateText(QDate(2026, 12, 14)), QStringLiteral("12/14/2026"));
        QCOMPARE(report::shortDateText(QDate(2027, 1, 5)), QStringLiteral("1/5/2027"));
        QCOMPARE(report::timeText(QTime(9, 30, 15)), QStringLiteral("9:30:15 AM"));
        QCOMPARE(report::timeText(QTime(17, 5, 0)), QStringLiteral("5:05:00 PM"));
        QCOMPARE(report::pageLine(2, 3), QStringLiteral("Page No. 2 of 3"));
    }

    void landscapeFrameWithBandAndHeads() {
        const QString folder = dir_.filePath(QStringLiteral("landscape"));
        Printer& p = printer();
        p.usePdfFolder(folder);
        p.Orientation = QPageLayout::Landscape;
        ReportPageFrame frame;
        frame.title = QStringLiteral("J O B   L I S T I N G   R E P O R T");
        // right is where the header line ends: the time's right end must land at 741.
        frame.right = 741;
        frame.subtitle = QStringLiteral("Jobs Sorted by Open");
        frame.pageLine = report::pageLine(1, 2);
        // Heads are drawn in the band from 75 to 87; "Price" is expected at y 76.
        frame.bandTop = 75;
        frame.bandBottom = 87;
        frame.heads = {{20, QStringLiteral("Open")}, {686, QStringLiteral("Price")}};
        frame.draw(p, TestPlant::kNow);
        // draw leaves size 9 and pen width 9 behind, whatever it drew with.
        QCOMPARE(p.FontSize, 9.0);
        QCOMPARE(p.DrawWidth, 9);
        QVERIFY(p.EndDoc());
        p.Orientation = QPageLayout::Portrait;

        const QString pdf = printout::pdfFiles(folder).value(0);
        const QString text = printout::text(pdf);
        QVERIFY(withoutBlanks(text).contains(QStringLiteral("JOBLISTINGREPORT")));
        QVERIFY(text.contains(QStringLiteral("Current Date: ") +
                              report::shortDateText(TestPlant::kNow.date())));
        QVERIFY(text.contains(QStringLiteral("Current Time: ") +
                              report::timeText(TestPlant::kNow.time())));
        QVERIFY(text.contains(QStringLiteral("Jobs Sorted by Open")));
        QVERIFY(text.contains(QStringLiteral("Page No. 1 of 2")));

        const auto price = printout::word(pdf, 1, QStringLiteral("Price"));
        QVERIFY(qAbs(price.xMin - (686 + kMargin)) < 1.5);
        QVERIFY(qAbs(price.yMin - (76 + kMargin)) < 2);
        // The header line sits at y 36.
        double timeRight = 0;  // the right end of the header line: the time
        for (const auto& w : printout::words(pdf, 1))
            if (qAbs(w.yMin - (36 + kMargin)) < 2) timeRight = std::max(timeRight, w.xMax);
        QVERIFY2(qAbs(timeRight - (741 + kMargin)) < 1.5, qPrintable(QString::number(timeRight)));

        const QImage page = printout::pageImage(pdf, 1, 72);
        auto at = [&](double x, double y) {
            return page.pixelColor(qRound(x + kMargin), qRound(y + kMargin));
        };
        // y 81 lies inside the band from 75 to 87.
        QCOMPARE(at(400, 81), report::kBandGreen);
        QCOMPARE(at(300, 8), report::kTeal);       // the title box's top edge
        QCOMPARE(at(741, 20), QColor(Qt::black));  // the shadow at the right
        QCOMPARE(at(300, 31), QColor(Qt::black));  // and below
    }

    // 41 W's make the subtitle wide; the words of the header line, sorted by x, must not overlap,
    // "Current" must come first, and the subtitle must keep its date range whole.
    void aLongSubtitleStaysBetweenTheDateAndTheTime() {
        const QString folder = dir_.filePath(QStringLiteral("subtitle"));
        Printer& p = printer();
        p.usePdfFolder(folder);
        p.Orientation = QPageLayout::Landscape;
        ReportPageFrame frame;
        frame.title = QStringLiteral("T I T L E");
        frame.right = 741;
        frame.subtitle = QStringLiteral("Jobs Sorted by Open, for ") + QString(41, u'W') +
                         QStringLiteral(", with a Date Range of: 01/01/2000 To 12/31/2080");
        frame.draw(p, TestPlant::kNow);
        QCOMPARE(p.FontSize, 9.0);
        QVERIFY(p.EndDoc());
        p.Orientation = QPageLayout::Portrait;
        const QString pdf = printout::pdfFiles(folder).value(0);
        QVERIFY(printout::text(pdf).contains(QStringLiteral("To 12/31/2080")));  // whole
        QList<printout::Word> line;
        for (const auto& w : printout::words(pdf, 1))
            if (qAbs(w.yMin - (36 + kMargin)) < 3) line << w;
        std::sort(line.begin(), line.end(), [](auto& a, auto& b) { return a.xMin < b.xMin; });
        QCOMPARE(line.first().text, QStringLiteral("Current"));
        for (qsizetype i = 1; i < line.size(); ++i)
            QVERIFY2(line[i - 1].xMax <= line[i].xMin, qPrintable(line[i].text));
    }

    // titleCentre is not the middle of left and right, (36 + 551) / 2 = 293.5, so a title found
    // centred at 275.5 shows the given point is used.
    void titleCentredOnAGivenPoint() {
        const QString folder = dir_.filePath(QStringLiteral("centred"));
        Printer& p = printer();
        p.usePdfFolder(folder);
        ReportPageFrame frame;
        frame.title = QStringLiteral("CENTRED");
        frame.left = 36;
        frame.right = 551;
        frame.titleCentre = 275.5;
        frame.drawTitleBox(p);
        QVERIFY(p.EndDoc());
        const auto title =
            printout::word(printout::pdfFiles(folder).value(0), 1, QStringLiteral("CENTRED"));
        QVERIFY(qAbs((title.xMin + title.xMax) / 2 - (275.5 + kMargin)) < 1.5);
    }
};

QTEST_MAIN(TestReportPageFrame)
#include "test_report_page_frame.moc"
