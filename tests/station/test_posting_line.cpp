/*
 * Tests how posting lines are built and read, how lines are added to monthly files, and how
 * scanned text and function keys are sorted into kinds. Each build row is turned into a
 * 62-character line: an 8-digit job, a 13-character name, a 20-character "department, operation"
 * field, the time, and then the code. The same line is then read back through the field readers.
 * The monthly tests post through real files in a TestPlant folder. The scan tests map each input
 * text to a scan::Kind, plus a shift button for F5 to F8.
 */
#include <QDir>
#include <QTest>

#include "station/posting/monthly_activity_file.h"
#include "station/posting/posting_line.h"
#include "station/posting/scan_code.h"
#include "test_plant.h"

class TestPostingLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void build_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        // The department and operation are each cut to 9 characters ("Press Room" becomes "Press
        // Roo"), so the joined field fills 9+2+9 = 20 characters.
        QTest::newRow("Press Crew")
            << "12345"
            << "Press Crew"
            << "Press Room"
            << "Fold 11x17" << QTime(14, 5, 9) << "03004"
            << "00012345 Press Crew    Press Roo, Fold 11x1 14:05:09     03004";
        QTest::newRow("Maintenance Crew")
            << "12345"
            << "Maintenance Crew"
            << "Press"
            << "Run" << QTime(7, 30) << "02001"
            << "00012345 Maintenance C Press, Run           07:30:00     02001";
        // Spaces around the inputs are dropped before cutting, so the name becomes "Second Shift
        // ", whose 13th character is a space; " Bindery " becomes "Bindery".
        QTest::newRow("blank 13th character")
            << "00012346"
            << "  Second Shift Lead"
            << " Bindery "
            << " Folding " << QTime(23, 59, 59) << "03002"
            << "00012346 Second Shift  Bindery, Folding     23:59:59     03002";
        // A short job is zero-padded on the left to 8 digits: "7" becomes "00000007".
        QTest::newRow("job of one digit")
            << "7"
            << "Raj Patel"
            << "Shipping"
            << "Packing" << QTime(0, 0, 1) << "04001"
            << "00000007 Raj Patel     Shipping, Packing    00:00:01     04001";
    }
    void build() {
        QFETCH(QString, job);
        QFETCH(QString, employee);
        QFETCH(QString, department);
        QFETCH(QString, operation);
        QFETCH(QTime, time);
        QFETCH(QString, code);
        QFETCH(QString, line);
        const QString built =
            PostingLine::build({job, employee, department, operation, time, code});
        QCOMPARE(built, line);
        // The layout adds up to 8+1+13+1+20+1+8+5+5 = 62 characters.
        QCOMPARE(built.size(), PostingLine::kLength);
        QCOMPARE(PostingLine::jobOf(built), line.left(8));
        // The name field starts after the 8-digit job and its separating space, at offset 9.
        QCOMPARE(PostingLine::nameFieldOf(built), line.mid(9, 13));
        QCOMPARE(PostingLine::minuteOf(built), time.toString("HH:mm"));
        QCOMPARE(PostingLine::operationCodeOf(built), code);
    }

    // Each posting goes to the file of its own month, named WX plus yymm, so 31 March 2026 goes to
    // WX2603.dat. The line gets a two-digit day prefix and ends in CRLF. Posting the same line
    // twice appends it twice.
    void monthEndGoesToTwoFiles() {
        TestPlant plant;
        const QString line = "00012345 Press Crew    Press, Running       23:59:59     02002";
        const QString next = "00012345 Press Crew    Press, Running       00:00:01     02002";
        QVERIFY(monthly::PostFile(plant.dataFolder(), {{2026, 3, 31}, {23, 59, 59}}, line).ok);
        QVERIFY(monthly::PostFile(plant.dataFolder(), {{2026, 4, 1}, {0, 0, 1}}, next).ok);
        QVERIFY(monthly::PostFile(plant.dataFolder(), {{2026, 4, 1}, {0, 0, 1}}, next).ok);
        QCOMPARE(plant.read("WX2603.dat"), "31 " + line.toLatin1() + "\r\n");
        QCOMPARE(plant.read("WX2604.dat"), ("01 " + next.toLatin1() + "\r\n").repeated(2));
    }

    void monthlyLineIsWindows1252() {
        const QString line = "00012345 Zoë Brontë    Press, Running       09:30:15     02002";
        const QByteArray bytes = monthly::lineBytes({2026, 12, 14}, line);
        // The size is the 3-byte "dd " prefix, the 62-byte line and the CRLF. Each ë takes one
        // byte, not two as in UTF-8.
        QCOMPARE(bytes.size(), 3 + 62 + 2);
        // The name field sits at byte 12: the 3-byte prefix plus offset 9. Here ë is the single
        // Windows-1252 byte 0xEB.
        QCOMPARE(bytes.mid(12, 13), QByteArray("Zo\xEB Bront\xEB   "));
    }

    void monthlyFileNeedsItsFolder() {
        const auto result = monthly::PostFile(QDir::temp().filePath("no-such-folder-here"),
                                              TestPlant::kNow, QString(62, u'1'));
        // The folder is not created; the post fails and says why.
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }

    void scanCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");
        using K = scan::Kind;
        auto row = [](const char* name, const QString& text, K kind, int button = -1) {
            QTest::newRow(name) << text << int(kind) << button;
        };
        row("F1", "F1", K::LogOff);
        row("F5", "F5", K::Shift, 4);
        row("F6", "F6", K::Shift, 5);
        row("F7", "F7", K::Shift, 0);
        row("F8", "F8", K::Shift, 3);
        // Only uppercase F1 and F5 to F8 are special. Any other two-character text, lowercase or
        // F9 included, is an employee code.
        row("f5 lower case", "f5", K::Employee);
        row("f1 lower case", "f1", K::Employee);
        row("employee", "02", K::Employee);
        row("employee 00", "00", K::Employee);
        row("F9", "F9", K::Employee);
        row("operation", "03004", K::Operation);
        row("operation of dept 12", "12ABC", K::Operation);
        // These rows show that a five-character operation needs digits in its first two places and
        // is discarded when it is all zeros.
        row("operation AB001", "AB001", K::Discard);
        row("operation 00000", "00000", K::Discard);
        row("job", "00012345", K::Job);
        row("job 00000000", "00000000", K::Discard);
        row("job ABCDEFGH", "ABCDEFGH", K::Discard);
        row("empty", "", K::Discard);
        // Text that is not 2, 5 or 8 characters long is discarded.
        row("one", "1", K::Discard);
        row("three", "123", K::Discard);
        row("nine", "000123456", K::Discard);
        // left(2) keeps "0'" and drops the control character, so the quote alone still counts as
        // an employee code.
        row("quote and control", QString("0'\x07").left(2), K::Employee);
    }
    void scanCodes() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, button);
        const scan::Code code = scan::classify(text);
        QCOMPARE(int(code.kind), kind);
        // The button is only checked for Shift; other rows carry -1, which is not checked.
        if (code.kind == scan::Kind::Shift) QCOMPARE(code.shiftButton, button);
    }

    void functionKeys() {
        QCOMPARE(scan::shiftButtonOfKey(Qt::Key_F5), 4);
        QCOMPARE(scan::shiftButtonOfKey(Qt::Key_F6), 5);
        QCOMPARE(scan::shiftButtonOfKey(Qt::Key_F7), 0);
        QCOMPARE(scan::shiftButtonOfKey(Qt::Key_F8), 3);
        // Keys other than F5 to F8 have no shift button and give -1. The key mapping matches the
        // text mapping in scanCodes.
        QCOMPARE(scan::shiftButtonOfKey(Qt::Key_F4), -1);
        QCOMPARE(scan::shiftButtonOfKey(Qt::Key_F9), -1);
    }
};

QTEST_MAIN(TestPostingLine)
#include "test_posting_line.moc"
