/*
 * Tests the department/operation barcode sheet: the department and operation lists read from the
 * database, the sheet's layout on printed PDF pages, and the frmOpSheet window opened from the
 * station's menu. Printing goes to a PDF folder set on the shared printer(). printSheet prints one
 * report and returns its single PDF, which the printout helpers read back as page counts, text,
 * word positions and decoded bar codes. The window tests start a RunningStation and call startUp.
 * They then click Command1 and let printsteps::printToTheEnd finish the print before checking the
 * messages shown and the files written.
 */
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTest>

#include "app/running_station.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/report_page_frame.h"
#include "common/ui_services.h"
#include "print_steps.h"
#include "printout_check.h"
#include "setup/sheets/frm_op_sheet.h"
#include "setup/sheets/op_sheet.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

// Decoded bar codes come off the page in no guaranteed order, so both sides are sorted before
// comparing.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The bar code is the five-character code at the front of each entry, so "03099-" gives "03099".
QStringList codesOf(const QStringList& entries) {
    QStringList codes;
    for (const QString& entry : entries) codes << entry.left(5);
    return codes;
}

// Department 06 with `count` operations 06001, 06002, ...
QStringList seedDepartment06(const TestPlant& plant, int count) {
    plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('06', 'Finishing')");
    QStringList entries;
    for (int i = 1; i <= count; ++i) {
        // i is padded to three digits, so i = 7 gives "06007", and the Opn stored is its last
        // three characters, "007".
        const QString code = QStringLiteral("06%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString desc = QStringLiteral("Finish Step %1").arg(i);
        plant.exec("INSERT INTO OPN (Opn, DeptID, OpCode, \"Desc\") VALUES (?, '06', ?, ?)",
                   {code.right(3), code, desc});
        // Entries are built as code-description, the same form the sheet lists and prints.
        entries << code + u'-' + desc;
    }
    return entries;
}

}  // namespace

class TestOpSheet : public QObject {
    Q_OBJECT

    static QString outFolder(const TestPlant& plant) {
        return QDir(plant.programFolder()).filePath(QStringLiteral("out"));
    }
    // Prints every page with the fixed TestPlant::kNow, so the date and time on the sheet are
    // known in advance. An empty path is returned unless exactly one PDF was produced.
    static QString printSheet(const TestPlant& plant, const QString& header,
                              const QStringList& entries) {
        printer().usePdfFolder(outFolder(plant));
        opsheet::sheetReport(printer(), header, entries, TestPlant::kNow).printAll();
        const PrintOutcome outcome = printer().takeOutcome();
        return outcome.pdfFiles.size() == 1 ? outcome.pdfFiles[0] : QString();
    }

private Q_SLOTS:
    void entriesInTheTablesOrder() {
        TestPlant plant(true);
        plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('07', NULL)");
        plant.exec("INSERT INTO OPN (DeptID, OpCode, \"Desc\") VALUES ('03', '03099', NULL)");
        plant.exec("INSERT INTO OPN (DeptID, OpCode, \"Desc\") VALUES ('03', '03000', 'Boxing')");
        Database db = Database::open(plant.databaseFile());
        // Department 07, inserted with a NULL name, is left out of the list.
        QCOMPARE(opsheet::departmentEntries(db).value(),
                 QStringList({"01-Prepress", "02-Press", "03-Bindery", "04-Shipping",
                              "05-Maintenance", "09-Time Clock"}));
        // The leading blank in " 03-Bindery" still finds department 03. Entries follow the table's
        // row order, not code order, so 03099 and 03000 come last, and a NULL description gives
        // "03099-".
        QCOMPARE(
            opsheet::operationEntries(db, QStringLiteral(" 03-Bindery")).value(),
            QStringList({"03001-Cutting", "03002-Folding", "03003-Collating", "03004-Stitching",
                         "03005-Drilling", "03006-Padding", "03099-", "03000-Boxing"}));
        // A department with no operations gives an empty list, not an error.
        QCOMPARE(opsheet::operationEntries(db, QStringLiteral("08-None")).value(), QStringList());
    }

    // Entries run down one column, 48 apart, with their text starting at x = 250 + 18. The second
    // entry sits at y = 90 + 48 - 2 + 18 = 154, one row below the first.
    void sheetCarriesTheOperationsAsBarCodes() {
        TestPlant plant(true);
        const QStringList entries = {"03001-Cutting", "03002-Folding", "03099-", "03004-Stitching"};
        const QString pdf = printSheet(plant, QStringLiteral("03-Bindery"), entries);
        QCOMPARE(printout::pageCount(pdf), 1);
        // Blanks are removed from the text before the title is searched for.
        QVERIFY(printout::text(pdf).remove(u' ').contains(QStringLiteral("DEPARTMENT/OPERATION")));
        const QString date =
            QStringLiteral("Current Date: ") + report::shortDateText(TestPlant::kNow.date());
        for (const QString& expected : QStringList{"03-Bindery", "03001-Cutting", "03099-", date})
            QVERIFY2(printout::text(pdf).contains(expected), qPrintable(expected));
        QCOMPARE(sorted(printout::barCodes(pdf, 1)), sorted(codesOf(entries)));
        const auto header = printout::word(pdf, 1, QStringLiteral("03-Bindery"));
        QVERIFY(qAbs(header.yMin - (36 + 18)) < 3);
        const auto second = printout::word(pdf, 1, QStringLiteral("03002-Folding"));
        QVERIFY(qAbs(second.xMin - (250 + 18)) < 1.5);
        QVERIFY(qAbs(second.yMin - (90 + 48 - 2 + 18)) < 3);
    }

    // Sixteen entries with 14 rows per page: page one carries 06001 to 06014, and page two carries
    // 06015 and 06016 under the repeated header.
    void aLongSheetContinuesOnFurtherPages() {
        TestPlant plant(true);
        const QStringList entries = seedDepartment06(plant, 16);
        const QString pdf = printSheet(plant, QStringLiteral("06-Finishing"), entries);
        QCOMPARE(printout::pageCount(pdf), 2);
        QCOMPARE(sorted(printout::barCodes(pdf, 1)), sorted(codesOf(entries.mid(0, 14))));
        QCOMPARE(sorted(printout::barCodes(pdf, 2)), sorted(codesOf(entries.mid(14))));
        const auto last = printout::word(pdf, 1, QStringLiteral("06014-Finish"));
        // With rows 48 apart from y = 90, the fourteenth row starts at 90 + 13 × 48 = 714.
        QVERIFY(qAbs(last.yMin - (714 - 2 + 18)) < 3);  // the fourteenth row, inside the frame
        const QString second = printout::text(pdf, 2);
        QVERIFY(second.contains(QStringLiteral("06-Finishing")));
        QVERIFY(second.contains(QStringLiteral("06016-Finish Step 16")));
        QVERIFY(!second.contains(QStringLiteral("06014")));
    }

    // The placeholder entry prints neither a bar code nor its own text, and an empty header still
    // prints the frame with the time.
    void placeholderAndEmptyHeaderPrintTheFrameOnly() {
        TestPlant plant(true);
        const QString pdf =
            printSheet(plant, QString(), {QString::fromLatin1(opsheet::kNoOperations)});
        QCOMPARE(printout::pageCount(pdf), 1);
        QCOMPARE(printout::barCodes(pdf, 1), QStringList());
        QVERIFY(!printout::text(pdf).contains(QStringLiteral("No Operations")));
        QVERIFY(printout::text(pdf).contains(QStringLiteral("Current Time: ") +
                                             report::timeText(TestPlant::kNow.time())));
    }

    // fitted keeps the longest prefix whose width at this font is at most 320: one more character
    // would pass 320.
    void aWideEntryIsCutFromTheRight() {
        TestPlant plant(true);
        const QString entry =
            QStringLiteral("01001-Design Layout and Imposition of Eight-Page Signatures");
        Printer& p = printer();
        p.FontName = QStringLiteral("MS Sans Serif");
        p.FontSize = 18;
        p.FontBold = false;
        const QString cut = opsheet::fitted(p, entry);
        QVERIFY(cut.size() < entry.size());
        QVERIFY(entry.startsWith(cut));
        QVERIFY(p.TextWidth(cut) <= 320);
        QVERIFY(p.TextWidth(entry.left(cut.size() + 1)) > 320);
        const QString pdf = printSheet(plant, QStringLiteral("01-Prepress"), {entry});
        // The cut entry still carries its full code as a bar code.
        QCOMPARE(printout::barCodes(pdf, 1), QStringList{"01001"});
        QVERIFY(!printout::text(pdf).contains(QStringLiteral("Signatures")));
    }

    // Setting the default printer answers the dialog with a PDF folder. Opening the sheet stops
    // Timer1, and closing it starts Timer1 again.
    void windowListsAndPrintsOnTheChosenPrinter() {
        TestPlant plant(true);
        // A count of 0 adds department 06 with no operations, which makes the seventh department
        // in the list.
        seedDepartment06(plant, 0);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        station.mnuIndividual_Click();
        const QString chosen = QDir(plant.programFolder()).filePath(QStringLiteral("chosen"));
        PrinterDialog::setNextAnswerPdfFolder(chosen);
        station.mnuPrint->trigger();  // Set Default Printer
        QVERIFY(!station.Timer2->isEnabled());
        QVERIFY(station.Timer1->isEnabled());

        station.mnuPrintOper->trigger();
        frmOpSheet* sheet = ui::findWindow<frmOpSheet>();
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(!station.Timer1->isEnabled());
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Department/Operation Barcodes"));
        QCOMPARE(sheet->cboDept->currentText(), QString());
        QCOMPARE(sheet->cboDept->count(), 7);

        choose(sheet->cboDept, QStringLiteral("06-Finishing"));
        QCOMPARE(listed(sheet->lstOper), QStringList{opsheet::kNoOperations});
        choose(sheet->cboDept, QStringLiteral("02-Press"));
        QCOMPARE(listed(sheet->lstOper).size(), 4);
        // Text typed after choosing 02-Press becomes the printed header, while the operations stay
        // those of 02-Press.
        sheet->cboDept->setEditText(QStringLiteral("Press Room"));  // typed: header only

        MessageBox::clearShown();
        QTest::mouseClick(sheet->Command1, Qt::LeftButton);
        printsteps::printToTheEnd(sheet);
        const QStringList pdfs = printout::pdfFiles(chosen);
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(printout::text(pdfs[0]).contains(QStringLiteral("Press Room")));
        QCOMPARE(sorted(printout::barCodes(pdfs[0], 1)),
                 QStringList({"02001", "02002", "02003", "02004"}));
        QCOMPARE(messages().size(), 1);
        // The one message shown names the folder the PDF went to.
        QVERIFY(messages()[0].contains(QDir::toNativeSeparators(chosen)));

        sheet->close();
        QVERIFY(station.Timer1->isEnabled());
        QVERIFY(!station.Timer2->isEnabled());
    }

    // Text typed without choosing from the list counts as no department, even text that matches an
    // entry such as "02-Press". Each attempt shows kNoDepartment and writes no PDF.
    void withNoDepartmentChosenNothingPrintsAndTheUserIsTold() {
        TestPlant plant(true);
        printer().usePdfFolder(outFolder(plant));
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        frmOpSheet* sheet = ui::showWindow<frmOpSheet>();
        for (const QString& typed : {QString(), QStringLiteral("02-Press")}) {
            sheet->cboDept->setEditText(typed);  // typed, never chosen from the list
            MessageBox::clearShown();
            QTest::mouseClick(sheet->Command1, Qt::LeftButton);
            QCOMPARE(messages(), QStringList{QString::fromLatin1(opsheet::kNoDepartment)});
            QVERIFY(printout::pdfFiles(outFolder(plant)).isEmpty());
        }
    }

    // A long department name prints smaller between the date and the time, never over them.
    void aLongDepartmentNameKeepsClearOfTheDateAndTime() {
        TestPlant plant(true);
        // The headers are 24, 60 and 255 W characters long. Each must end up between the end of
        // the date and the start of "Time:".
        for (const int length : {24, 60, 255}) {
            const QString header = QStringLiteral("01-") + QString(length, u'W');
            const QString pdf = printSheet(plant, header, {QStringLiteral("01001-Layout")});
            printout::Word shown{};
            for (const printout::Word& w : printout::words(pdf, 1))
                if (w.text.startsWith(QStringLiteral("01-W"))) shown = w;
            const double dateEnd =
                printout::word(pdf, 1, report::shortDateText(TestPlant::kNow.date())).xMax;
            const double timeStart = printout::word(pdf, 1, QStringLiteral("Time:")).xMin;
            QVERIFY2(!shown.text.isEmpty(), qPrintable(QString::number(length)));
            QVERIFY2(shown.xMin > dateEnd && shown.xMax < timeStart,
                     qPrintable(QStringLiteral("%1 characters: %2-%3 between %4 and %5")
                                    .arg(length)
                                    .arg(shown.xMin)
                                    .arg(shown.xMax)
                                    .arg(dateEnd)
                                    .arg(timeStart)));
            QFile::remove(pdf);
        }
    }

    // A cancelled dialog is still shown once, but it leaves the printer's target and both timers
    // as they were.
    void setDefaultPrinterCancelledChangesNothing() {
        TestPlant plant(true);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        printer().usePdfFolder(outFolder(plant));
        const QString before = printer().target()->name();
        PrinterDialog::setNextAnswerCancel();
        const int shown = PrinterDialog::shownCount();
        station.mnuPrint->trigger();  // the File menu works in Global Dedicated mode too
        QCOMPARE(PrinterDialog::shownCount(), shown + 1);
        QCOMPARE(printer().target()->name(), before);
        QVERIFY(station.Timer1->isEnabled());
        QVERIFY(!station.Timer2->isEnabled());
    }

    void withoutAPrinterTheSheetIsSavedWhereTheUserIsTold() {
        // The test runs only where no default printer exists, since it needs the path taken when
        // there is no target.
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this computer has a printer");
        TestPlant plant(true);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        printer().setTarget(nullptr);
        frmOpSheet* sheet = ui::showWindow<frmOpSheet>();
        choose(sheet->cboDept, QStringLiteral("02-Press"));
        MessageBox::clearShown();
        QTest::mouseClick(sheet->Command1, Qt::LeftButton);
        printsteps::printToTheEnd(sheet);
        // Without a target, the sheet is saved as Printout-0001.pdf in the plant's Printouts
        // folder, and the message names both the folder and the file.
        const QString folder = plant.file(QStringLiteral("Printouts"));
        QCOMPARE(printout::pdfFiles(folder).size(), 1);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(messages()[0].contains(QDir::toNativeSeparators(folder)));
        QVERIFY(messages()[0].contains(QStringLiteral("Printout-0001.pdf")));
    }

    void aPrinterFailureIsReported() {
        TestPlant plant(true);
        // A file named blocker stands where the PDF folder's parent should be, so the PDF folder
        // cannot be made there and the print fails.
        plant.write(QStringLiteral("blocker"), "not a folder");
        printer().usePdfFolder(QDir(plant.file(QStringLiteral("blocker"))).filePath("out"));
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        frmOpSheet* sheet = ui::showWindow<frmOpSheet>();
        choose(sheet->cboDept, QStringLiteral("02-Press"));
        MessageBox::clearShown();
        QTest::mouseClick(sheet->Command1, Qt::LeftButton);
        printsteps::printToTheEnd(sheet);
        QCOMPARE(MessageBox::shown().size(), 1);
        // The failure is reported once, as a warning starting with "Printing failed:".
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Warning);
        QVERIFY(messages()[0].startsWith(QStringLiteral("Printing failed:")));
    }
};

QTEST_MAIN(TestOpSheet)
#include "test_op_sheet.moc"
