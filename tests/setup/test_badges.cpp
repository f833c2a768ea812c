/*
 * Tests the employee badge window and the six-badge sheet it prints. The tests cover the demo
 * background pictures, how a list entry becomes a badge, the employee and picture-file lists,
 * choosing up to six employees, keyboard use, long names, and the logo and background files. Each
 * window test builds a demo TestPlant and opens a station through Open, which sends every print to
 * PDF files in an "out" folder. The test then drives the lists and buttons with mouse and keys,
 * prints, and reads the last PDF back: bar codes per badge slot, words inside a name label, and
 * pixel colours. onPage maps sheet-window pixels to page points so each read lands on the right
 * part of the page.
 */
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <cmath>

#include "app/running_station.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "print_steps.h"
#include "printout_check.h"
#include "setup/sheets/badge_backgrounds.h"
#include "setup/sheets/badge_sheet.h"
#include "setup/sheets/frm_badge.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"
#include "user_choice.h"
#include "widget_text.h"

namespace {

// Six choices, one employee twice: a full badge list.
const QStringList kSixEntries = {"02-Press Crew",     "05-Tom Becker", "02-Press Crew",
                                 "06-Dana Whitfield", "07-Raj Patel",  "08-Ellen O'Hara"};

// Clicks the centre of the item whose text matches exactly, on the list's viewport as a user
// would, so the list's own click handling runs; an entry that is not listed records a failure
// naming it.
void click(QListWidget* list, const QString& entry) {
    const auto found = list->findItems(entry, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(entry));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// A 60 by 40 picture of one colour, saved in the format its file suffix names; the tests read
// pixel (5, 5) of what the window shows to tell which file was loaded.
void savePicture(const QString& path, const QColor& colour) {
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path));
}

// Colours of pictures on a printed page, which may have been compressed on the way.
bool near(const QColor& seen, const QColor& expected) {
    // Each channel may differ by up to 15. For example, seen (120, 8, 135) against expected (128,
    // 0, 128) differs by 8, 8 and 7, so it counts as near.
    return qAbs(seen.red() - expected.red()) < 16 && qAbs(seen.green() - expected.green()) < 16 &&
           qAbs(seen.blue() - expected.blue()) < 16;
}

}  // namespace

class TestBadges : public QObject {
    Q_OBJECT

    // A station in Individual mode with the badge window opened from its menu.
    struct Open {
        // Individual mode is chosen before the Employee menu is triggered, and the printer is
        // pointed at the "out" folder, so each later print becomes a PDF file there that lastPdf
        // finds.
        explicit Open(const TestPlant& plant) : running(plant.programFolder()) {
            station.startUp();
            station.mnuIndividual_Click();
            printer().usePdfFolder(QDir(plant.programFolder()).filePath(QStringLiteral("out")));
            station.mnuEmployee->trigger();
            badge = ui::findWindow<frmBadge>();
        }
        app::RunningStation running;
        Wexbury1& station = running.window();
        frmBadge* badge = nullptr;
    };

    // The last name pdfFiles lists in the out folder of the current program folder, or an empty
    // string when there is none.
    static QString lastPdf() {
        const QStringList pdfs =
            printout::pdfFiles(QDir(programState().programFolder).filePath(QStringLiteral("out")));
        return pdfs.isEmpty() ? QString() : pdfs.last();
    }

    // Prints the sheet and reads each badge's bar code: "" for a badge without one.
    static QStringList printAndRead(frmBadge* badge) {
        // Command2 starts the print and printToTheEnd carries it through. A PDF with other than
        // one page yields the single item "not one page", so any comparison with codes fails and
        // shows why.
        QTest::mouseClick(badge->Command2, Qt::LeftButton);
        printsteps::printToTheEnd(badge);
        const QString pdf = lastPdf();
        if (printout::pageCount(pdf) != 1) return {QStringLiteral("not one page")};
        // One area per background slot of the sheet, mapped to page points. barCodesIn gives a
        // list of codes per area, joined with commas, so an area with two codes reads "06,09" and
        // one with none reads "".
        QList<QRectF> areas;
        for (QLabel* slot : badge->sheet()->Image3)
            areas << onPage(badge->sheet(), QRectF(slot->geometry()));
        QStringList codes;
        for (const QStringList& found : printout::barCodesIn(pdf, 1, areas))
            codes << found.join(u',');
        return codes;
    }

    // Where a part of the sheet window lands on the printed page, in points.
    static QRectF onPage(const frm6Badge3D* sheet, const QRectF& pixels) {
        // 72 / dpi turns pixels into points, so at 96 dpi one pixel is 0.75 pt. The scale only
        // ever shrinks the sheet to fit ScaleWidth and never enlarges it. Example: a 1000 px sheet
        // at 96 dpi is 750 pt; with ScaleWidth 540 the scale is 0.72, so k = 0.54 and pixel x 100
        // lands at 54 + 18 = 72 pt.
        const double inPoints = 72.0 / sheet->logicalDpiX();
        const double scale = std::min(1.0, printer().ScaleWidth() / (sheet->width() * inPoints));
        const double k = inPoints * scale;
        return QRectF(pixels.x() * k + 18, pixels.y() * k + 18, pixels.width() * k,
                      pixels.height() * k);
    }

private Q_SLOTS:
    void theDemoBackgroundsArePlacedAndKeepTheBarCodesReadable() {
        // Purple.bmp is saved before the backgrounds are written, and the expected list leaves out
        // index 1. The first call must therefore write every other background and skip Purple.bmp,
        // and the second call must find nothing missing.
        TestPlant plant(true);
        savePicture(plant.file(QStringLiteral("Purple.bmp")), QColor(128, 0, 128));
        QStringList names;
        for (int i = 0; i < badges::kBackgrounds; ++i)
            if (i != 1) names << badges::backgroundFileName(i);
        QCOMPARE(badges::writeMissingBackgrounds(plant.dataFolder()), names);
        QCOMPARE(badges::writeMissingBackgrounds(plant.dataFolder()), QStringList());
        // The pixel check proves the purple file was kept rather than overwritten.
        QCOMPARE(QImage(plant.file("Purple.bmp")).pixelColor(5, 5), QColor(128, 0, 128));

        Open open(plant);
        frmBadge* badge = open.badge;
        click(badge->lstEmpl, QStringLiteral("06-Dana Whitfield"));
        click(badge->lstEmpl, QStringLiteral("09-Kevin Marsh"));
        MessageBox::clearShown();
        QTest::mouseClick(badge->Image4[9], Qt::LeftButton);  // the grainiest
        // The preview after choosing tile 9 is 313 by 185 pixels, and the first two printed slots
        // must still read as 06 and 09.
        QCOMPARE(badge->Image3->pixmap().size(), QSize(313, 185));
        QCOMPARE(printAndRead(badge).mid(0, 2), QStringList({"06", "09"}));
        // Under the bar code and the name every picture stays pale.
        for (int i = 0; i < badges::kBackgrounds; ++i) {
            const QImage picture = badges::backgroundPicture(i);
            int darkest = 255;
            // Rows from 56% of the height down to 8 px above the bottom are scanned; for a height
            // of 185 that is rows 103 to 176. Every pixel there must be lighter than grey 150.
            for (int y = picture.height() * 56 / 100; y < picture.height() - 8; ++y)
                for (int x = 0; x < picture.width(); ++x)
                    darkest = qMin(darkest, qGray(picture.pixel(x, y)));
            QVERIFY2(darkest > 150, qPrintable(badges::backgroundFileName(i)));
        }
        // The shown messages were cleared before the tile was clicked, so this checks only what
        // the background choice and the print produced.
        QVERIFY(!messages().join('|').contains(QStringLiteral("could not be loaded")));
    }

    void badgeOfAnEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // fromEntry splits code from name at the dash: "07-" gives code "07" and an empty name,
        // and the apostrophe stays in the name.
        QTest::newRow("named") << "02-Press Crew"
                               << "02"
                               << "Press Crew";
        QTest::newRow("no name") << "07-"
                                 << "07"
                                 << "";
        QTest::newRow("quote") << "08-Ellen O'Hara"
                               << "08"
                               << "Ellen O'Hara";
    }
    void badgeOfAnEntry() {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(badges::fromEntry(entry).code, code);
        QCOMPARE(badges::fromEntry(entry).name, name);
        // Two entries still give kSlots badges; slot 1 holds the second entry, and slots from 2 on
        // are empty.
        const QList<badges::Badge> sheet = badges::sheetOf({entry, entry});
        QCOMPARE(sheet.size(), badges::kSlots);
        QCOMPARE(sheet[1].code, code);
        QVERIFY(sheet[2].code.isEmpty() && sheet[5].name.isEmpty());
    }

    void employeesAndPictureFiles() {
        TestPlant plant(true);
        // The demo list has 8 employees, so 9 entries means the row with a NULL name is listed as
        // "10-" while the row with a NULL id is left out.
        plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('10', NULL)");
        plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES (NULL, 'Nobody')");
        Database db = Database::open(plant.databaseFile());
        const QStringList entries = badges::employeeEntries(db).value();
        QCOMPARE(entries.size(), 9);
        QCOMPARE(entries.first(), QStringLiteral("02-Press Crew"));
        QCOMPARE(entries.last(), QStringLiteral("10-"));

        for (const char* name : {"a.bmp", "B.BMP", "c.jpg", "d.png", "e.JPG"})
            plant.write(QString::fromLatin1(name), "x");
        // Suffixes match regardless of case, a pattern may list several masks separated by "; ",
        // and the result is ordered by name regardless of case; d.png matches neither pattern.
        QCOMPARE(badges::pictureFiles(plant.dataFolder(), QStringLiteral("*.bmp")),
                 QStringList({"a.bmp", "B.BMP"}));
        QCOMPARE(badges::pictureFiles(plant.dataFolder(), QStringLiteral("*.jpg; *.bmp")),
                 QStringList({"a.bmp", "B.BMP", "c.jpg", "e.JPG"}));
    }

    void choosingUpToSixEmployees() {
        TestPlant plant(true);
        Open open(plant);
        frmBadge* badge = open.badge;
        QVERIFY(badge && badge->isVisible());
        // Opening the badge window stops Timer1, and closing it at the end must start Timer1
        // again.
        QVERIFY(!open.station.Timer1->isEnabled());
        QCOMPARE(badge->lstEmpl->count(), 8);

        for (const QString& entry : kSixEntries) click(badge->lstEmpl, entry);
        // After six choices the preview shows the last one chosen, with its code between
        // asterisks, and the chosen list is disabled.
        QCOMPARE(badge->lblEmpl->text(), QStringLiteral("Ellen O'Hara"));
        QCOMPARE(badge->lblBarCode->text(), QStringLiteral("*08*"));
        QVERIFY(!badge->lstBadges->isEnabled());
        // A seventh choice is ignored and a click on the disabled list removes nothing.
        click(badge->lstEmpl, QStringLiteral("09-Kevin Marsh"));
        QCOMPARE(badge->lstBadges->count(), 6);
        click(badge->lstBadges, QStringLiteral("05-Tom Becker"));  // disabled: stays
        QCOMPARE(badge->lstBadges->count(), 6);

        // Check1 empties the chosen list and unchecks itself. Once two entries are chosen the list
        // is enabled again, and clicking an entry there removes it while the preview keeps the
        // last choice.
        QTest::mouseClick(badge->Check1, Qt::LeftButton);
        QCOMPARE(badge->lstBadges->count(), 0);
        QVERIFY(!badge->Check1->isChecked());
        QVERIFY(!badge->lstBadges->isEnabled());
        click(badge->lstEmpl, QStringLiteral("04-Maria Lopez"));
        click(badge->lstEmpl, QStringLiteral("03-Maintenance Crew"));
        QVERIFY(badge->lstBadges->isEnabled());
        click(badge->lstBadges, QStringLiteral("04-Maria Lopez"));
        QCOMPARE(listed(badge->lstBadges), QStringList{"03-Maintenance Crew"});
        QCOMPARE(badge->lblEmpl->text(), QStringLiteral("Maintenance Crew"));  // preview kept

        badge->close();
        QVERIFY(open.station.Timer1->isEnabled());
    }

    void printedSheetCarriesTheChosenCodes() {
        TestPlant plant(true);
        Open open(plant);
        frmBadge* badge = open.badge;
        for (const QString& entry : kSixEntries) click(badge->lstEmpl, entry);
        // Codes print in the order of choice, and a duplicate is printed twice.
        QCOMPARE(printAndRead(badge), QStringList({"02", "05", "02", "06", "07", "08"}));

        QTest::mouseClick(badge->Check1, Qt::LeftButton);
        click(badge->lstEmpl, QStringLiteral("09-Kevin Marsh"));
        click(badge->lstEmpl, QStringLiteral("04-Maria Lopez"));
        // After clearing, only the two new choices carry codes; the other slots print without a
        // code and with an empty name label.
        QCOMPARE(printAndRead(badge), QStringList({"09", "04", "", "", "", ""}));  // slots cleared
        QCOMPARE(badge->sheet()->lblEmpl[2]->text(), QString());

        QTest::mouseClick(badge->Check1, Qt::LeftButton);
        // Clearing with nothing chosen still prints six slots, and the sheet window is hidden once
        // printing is done.
        QCOMPARE(printAndRead(badge), QStringList(6, QString()));  // six badges without codes
        QVERIFY(!badge->sheet()->isVisible());
    }

    // Employee Badges from the keyboard alone: Enter or Space chooses in each list, and Tab
    // reaches each background as a button named after it.
    void badgesFromTheKeyboard() {
        TestPlant plant(true);
        savePicture(plant.file(QStringLiteral("Purple.bmp")), QColor(128, 0, 128));
        savePicture(plant.file(QStringLiteral("logo.bmp")), QColor(255, 0, 0));
        Open open(plant);
        QDir(programState().LocalDataPath).mkdir(QStringLiteral("Logos"));
        frmBadge* badge = open.badge;
        // The Logos folder is made after the window opened, so dirBox_Change lists the folder
        // again to include it.
        badge->dirBox_Change(programState().LocalDataPath);  // the new folder listed
        // Focuses the list, makes the row current and presses the key; Return and Space both
        // choose in the employee list, and Space on a chosen badge removes it.
        const auto pressOn = [](QListWidget* list, int row, Qt::Key key) {
            list->setFocus(Qt::TabFocusReason);
            list->setCurrentRow(row);
            QTest::keyClick(list, key);
        };
        pressOn(badge->lstEmpl, 1, Qt::Key_Return);
        pressOn(badge->lstEmpl, 2, Qt::Key_Space);
        QCOMPARE(listed(badge->lstBadges),
                 QStringList({badge->lstEmpl->item(1)->text(), badge->lstEmpl->item(2)->text()}));
        pressOn(badge->lstBadges, 0, Qt::Key_Space);
        QCOMPARE(listed(badge->lstBadges), QStringList{badge->lstEmpl->item(2)->text()});

        pressOn(badge->File1, int(listed(badge->File1).indexOf("logo.bmp")), Qt::Key_Enter);
        QCOMPARE(badge->Label3->text(), plant.file(QStringLiteral("logo.bmp")));
        // Folder entries in dirBox are indented, so the pattern allows leading spaces before the
        // name; Return opens that folder.
        pressOn(badge->dirBox, int(listed(badge->dirBox).indexOf(QRegularExpression(" *Logos"))),
                Qt::Key_Return);
        QCOMPARE(badge->dirPath(),
                 QDir(programState().LocalDataPath).filePath(QStringLiteral("Logos")));

        QWidget* at = badge->Command2;
        at->setFocus(Qt::TabFocusReason);
        // Each Tab must move the focus. Coming back to Command2 means the focus went all the way
        // round without reaching the second tile.
        while (at != badge->Image4[1]) {  // Tab reaches the tiles, in order
            QTest::keyClick(at, Qt::Key_Tab);
            QVERIFY(badge->focusWidget() != at);
            at = badge->focusWidget();
            QVERIFY2(at != badge->Command2, "Tab never reached the second background");
        }
        QCOMPARE(badge->Image4[1]->accessibleName(), QStringLiteral("Purple background"));
        // Space on the tile picks it as a button press would, and each sheet background must then
        // show purple.
        QTest::keyClick(badge->Image4[1], Qt::Key_Space);
        for (QLabel* background : badge->sheet()->Image3)
            QCOMPARE(background->pixmap().toImage().pixelColor(5, 5), QColor(128, 0, 128));
    }

    // A long name keeps its start and stays inside its badge: printed smaller, then on two
    // lines, then cut at its end with an ellipsis.
    void longNamesFitTheirBadge_data() {
        QTest::addColumn<QString>("name");
        // Words are read from the page one by one and concatenated, so the expected text has no
        // spaces.
        QTest::addColumn<QString>("printed");  // without spaces; "…" ends a cut name
        QTest::addColumn<int>("lines");
        const QString fiftyFive =
            QStringLiteral("Maximiliana Dorotea Koenigsberger-Villaseñor de la Cruz");
        QTest::newRow("short") << "Ellen O'Hara"
                               << "EllenO'Hara" << 1;
        QTest::newRow("fifty-five") << fiftyFive << QString(fiftyFive).remove(u' ') << 2;
        // Three copies of the 55-character name joined with " y " are too long even on two lines,
        // so the print must be cut with an ellipsis.
        const QString tooLong = QStringList(3, fiftyFive).join(QStringLiteral(" y "));
        QTest::newRow("too long") << tooLong << QStringLiteral("Maximiliana…") << 2;
    }
    void longNamesFitTheirBadge() {
        QFETCH(QString, name);
        QFETCH(QString, printed);
        QFETCH(int, lines);
        TestPlant plant(true);
        // The name is passed as a bound value, so its apostrophes and accents need no quoting; the
        // list entry is then "77-" followed by the name.
        plant.exec(QStringLiteral("INSERT INTO EMPLOYEES (EmplID, Name) VALUES (?, ?)"),
                   {QStringLiteral("77"), name});
        Open open(plant);
        click(open.badge->lstEmpl, QStringLiteral("77-") + name);
        QTest::mouseClick(open.badge->Command2, Qt::LeftButton);
        printsteps::printToTheEnd(open.badge);
        frm6Badge3D* sheet = open.badge->sheet();
        const QRectF label = onPage(sheet, QRectF(sheet->lblEmpl[0]->geometry()));
        QString seen;
        QSet<double> lineTops;
        for (const printout::Word& word : printout::words(lastPdf(), 1)) {
            const QRectF box(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax));
            // Only words centred inside the name label count, and each of them must lie inside the
            // label with 0.5 pt slack.
            if (!label.contains(box.center())) continue;
            QVERIFY2(label.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box), qPrintable(word.text));
            seen += word.text;
            // Rounded top edges that differ mark separate lines, so the set's size is the number
            // of printed lines.
            lineTops << std::round(word.yMin);
        }
        if (printed.endsWith(u'…')) {
            // A cut name must start with the name's opening word, end with the ellipsis, and
            // without the ellipsis be a prefix of the name with its spaces removed.
            QVERIFY2(seen.startsWith(printed.chopped(1)) && seen.endsWith(u'…'), qPrintable(seen));
            QVERIFY(QString(name).remove(u' ').startsWith(seen.chopped(1)));
        } else {
            QCOMPARE(seen, printed);
        }
        QCOMPARE(lineTops.size(), lines);
    }

    void backgroundsAndLogo() {
        TestPlant plant(true);
        savePicture(plant.file(QStringLiteral("Purple.bmp")), QColor(128, 0, 128));
        savePicture(plant.file(QStringLiteral("logo.bmp")), QColor(255, 0, 0));
        savePicture(plant.file(QStringLiteral("logo.jpg")), QColor(0, 0, 255));
        plant.write(QStringLiteral("broken.bmp"), "not a picture");
        Open open(plant);
        frmBadge* badge = open.badge;
        // The logo folder starts at LocalDataPath, and only the .bmp files are listed, ordered
        // regardless of case, so logo.jpg does not appear yet.
        QCOMPARE(badge->Label3->text(), programState().LocalDataPath);
        QCOMPARE(listed(badge->File1), QStringList({"broken.bmp", "logo.bmp", "Purple.bmp"}));

        MessageBox::clearShown();
        // Tile 0 names a file that is not in the folder. The message gives its path with native
        // separators, and every background falls back to white.
        QTest::mouseClick(badge->Image4[0], Qt::LeftButton);  // Compass3.bmp is not there
        QCOMPARE(messages(),
                 QStringList{QStringLiteral("The background picture %1 could not be loaded. The "
                                            "badges show a plain background instead.")
                                 .arg(QDir::toNativeSeparators(plant.file("Compass3.bmp")))});
        for (QLabel* background : badge->sheet()->Image3)
            QCOMPARE(background->pixmap().toImage().pixelColor(5, 5), QColor(Qt::white));
        QTest::mouseClick(badge->Image4[1], Qt::LeftButton);
        for (QLabel* background : badge->sheet()->Image3)
            QCOMPARE(background->pixmap().toImage().pixelColor(5, 5), QColor(128, 0, 128));
        QCOMPARE(badge->Image3->pixmap().toImage().pixelColor(5, 5), QColor(128, 0, 128));

        click(badge->File1, QStringLiteral("logo.bmp"));
        QCOMPARE(badge->Label3->text(), plant.file(QStringLiteral("logo.bmp")));
        const int beeps = ui::beepCount();
        // A file that is not a picture gives a beep. Label3 still shows its path, but the logos
        // keep the red of logo.bmp.
        click(badge->File1, QStringLiteral("broken.bmp"));
        QCOMPARE(ui::beepCount(), beeps + 1);
        QCOMPARE(badge->Label3->text(), plant.file(QStringLiteral("broken.bmp")));
        for (QLabel* logo : badge->sheet()->Image1)  // the failed file changed nothing
            QCOMPARE(logo->pixmap().toImage().pixelColor(5, 5), QColor(255, 0, 0));

        // Choosing the first drive moves the folder to the root and widens the pattern to .jpg and
        // .bmp; going back to the data folder then lists logo.jpg.
        chooseAt(badge->drvBox, 0);
        QCOMPARE(badge->filePattern(), QStringLiteral("*.jpg; *.bmp"));
        QCOMPARE(badge->dirPath(), QDir::rootPath());
        badge->dirBox_Change(plant.dataFolder());
        QVERIFY(listed(badge->File1).contains(QStringLiteral("logo.jpg")));

        // The printed sheet shows the logo and the background where the window has them.
        printAndRead(badge);
        // The page is rendered at 72 dpi, so its pixels match the points onPage returns. The
        // backdrop is sampled 8 pt in from its bottom-left corner, and near allows for
        // compression.
        const QImage page = printout::pageImage(lastPdf(), 1, 72);
        frm6Badge3D* sheet = badge->sheet();
        const QRectF logo = onPage(sheet, QRectF(sheet->Image1[0]->geometry()));
        const QRectF backdrop = onPage(sheet, QRectF(sheet->Image3[3]->geometry()));
        QVERIFY(near(page.pixelColor(logo.center().toPoint()), QColor(255, 0, 0)));
        QVERIFY(near(page.pixelColor((backdrop.bottomLeft() + QPointF(8, -8)).toPoint()),
                     QColor(128, 0, 128)));
    }
};

QTEST_MAIN(TestBadges)
#include "test_badges.moc"
