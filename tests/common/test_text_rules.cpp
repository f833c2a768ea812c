/*
 * Checks the text helpers against fixed inputs and the exact results expected. Each data-driven
 * test pairs a typed, stored or read text with what the helper must return, so each row records
 * one rule: how numbers are parsed, printed and rounded, how items, lines, dates and years are
 * read, how Windows-1252 bytes convert, how boxes clean typed text, how files are found without
 * regard to case, and how job numbers fold into sort keys. The tests share no state and need no
 * window.
 */
#include <QTest>

#include "common/file_names.h"
#include "common/quote_text.h"
#include "common/text_rules.h"

class TestTextRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // numericValue skips spaces, tabs and line feeds even between digits ("  1 2" gives 12), reads
    // up to the first character that cannot continue the number, and gives 0 when nothing is read;
    // "&H" and "&O" switch to hexadecimal and octal, so "&o178" stops at the 8 and gives 15.
    void numericValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "1" << 1.0;
        QTest::newRow("half") << "0.5" << 0.5;
        QTest::newRow("leading point") << ".25" << 0.25;
        QTest::newRow("blanks skipped") << "  1 2" << 12.0;
        QTest::newRow("stops at letter") << "2abc" << 2.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign") << "-3.5" << -3.5;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("comma ends") << "1,5" << 1.0;
        QTest::newRow("operation code") << "03004" << 3004.0;
        QTest::newRow("tabs and line feeds skipped") << "\t1\n0 0 2" << 1002.0;
        QTest::newRow("job number") << "00001002" << 1002.0;
        QTest::newRow("letters after digits") << "1500A" << 1500.0;
        QTest::newRow("hexadecimal") << "&H10" << 16.0;
        QTest::newRow("hexadecimal lower case, stops") << "&hfFg" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal stops at 8") << "&o178" << 15.0;
        QTest::newRow("prefix without digits") << "&H" << 0.0;
        QTest::newRow("ampersand alone") << "&12" << 0.0;
    }
    void numericValue() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(text::numericValue(text), value);
    }

    // leadingNumber returns an empty optional where numericValue would give 0, so a caller can
    // tell "0" from text with no number; a lone sign, point, prefix or exponent counts as no
    // number.
    void leadingNumberTellsNoNumberFromZero() {
        QCOMPARE(text::leadingNumber("0"), std::optional<double>(0.0));
        QCOMPARE(text::leadingNumber(" -5x"), std::optional<double>(-5.0));
        for (const char* none : {"", "  ", "abc", "-", ".", "&H", "&Z1", "e5"})
            QVERIFY2(!text::leadingNumber(none).has_value(), none);
    }

    // The print form puts a blank where a minus sign would go and ends with a blank, so 0.5 prints
    // as " 0.5 " and -2 as "-2 ".
    void printFormCarriesSignAndTrailingBlank() {
        QCOMPARE(text::numericPrintForm(0), QStringLiteral(" 0 "));
        QCOMPARE(text::numericPrintForm(0.5), QStringLiteral(" 0.5 "));
        QCOMPARE(text::numericPrintForm(-2), QStringLiteral("-2 "));
    }

    // readItem drops leading blanks but keeps trailing ones, cuts an unquoted item at its first
    // comma, and reads a quoted item up to its closing quote, or to the line's end when none
    // follows.
    void readItem_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("item");
        QTest::newRow("plain") << "/plant/Data"
                               << "/plant/Data";
        QTest::newRow("leading blanks") << "   1"
                                        << "1";
        QTest::newRow("quoted keeps comma") << "\"C:\\A,B\""
                                            << "C:\\A,B";
        QTest::newRow("comma cuts") << "C:\\A,B"
                                    << "C:\\A";
        QTest::newRow("print form") << " 0 "
                                    << "0 ";
        QTest::newRow("unclosed quote") << "\"abc"
                                        << "abc";
    }
    void readItem() {
        QFETCH(QString, line);
        QFETCH(QString, item);
        QCOMPARE(text::readItem(line), item);
    }

    // Lines may end in CR LF or in LF alone, and a final line end adds no empty item; crlfLines
    // writes each item followed by CR LF.
    void itemLinesAcceptCrLfAndLf() {
        QCOMPARE(text::readItemLines("1\r\n0.5\r\n"), QStringList({"1", "0.5"}));
        QCOMPARE(text::readItemLines("a\nb"), QStringList({"a", "b"}));
        QCOMPARE(text::readItemLines(""), QStringList());
        QCOMPARE(text::crlfLines({"1", "1"}), QByteArray("1\r\n1\r\n"));
    }

    // All 256 byte values must survive the round trip; a character with no Windows-1252 byte, like
    // the CJK one here, is written as "?".
    void windows1252RoundTrips() {
        QByteArray all;
        for (int b = 0; b < 256; ++b) all += char(b);
        QCOMPARE(text::toWindows1252(text::fromWindows1252(all)), all);
        QCOMPARE(text::fromWindows1252("\x80\xe9"), QStringLiteral("\u20ac\u00e9"));
        QCOMPARE(text::toWindows1252(QStringLiteral("O\u2019Hara \u4e2d")),
                 QByteArray("O\x92Hara ?"));
    }

    // The year is taken from the window that runs from 50 years before the current year to 49
    // after it: in 2026, 75 becomes 2075 and 76 becomes 1976; in 2098, 2 becomes 2102.
    void twoDigitYearsSlideWithToday_data() {
        QTest::addColumn<int>("twoDigits");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<int>("year");
        QTest::newRow("this year") << 26 << 2026 << 2026;
        QTest::newRow("four years on") << 30 << 2026 << 2030;
        QTest::newRow("49 ahead") << 75 << 2026 << 2075;
        QTest::newRow("50 back") << 76 << 2026 << 1976;
        QTest::newRow("2030 reads 30 as itself") << 30 << 2030 << 2030;
        QTest::newRow("2030 reads 99 as the last century") << 99 << 2030 << 1999;
        QTest::newRow("2030 reads 79 ahead") << 79 << 2030 << 2079;
        QTest::newRow("across a century") << 2 << 2098 << 2102;
        QTest::newRow("00") << 0 << 2026 << 2000;
    }
    void twoDigitYearsSlideWithToday() {
        QFETCH(int, twoDigits);
        QFETCH(int, currentYear);
        QFETCH(int, year);
        QCOMPARE(text::yearFromTwoDigits(twoDigits, currentYear), year);
    }

    // A typed number is read one way in every box and every locale: "," only between groups of
    // three digits, no exponent; a whole number has no fraction.
    void typedNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("number");  // invalid: no number
        // A whole number is given only when the text has no point, so "5." is a number but not a
        // whole one, and "1.500" reads as one and a half, not as grouped thousands.
        QTest::addColumn<QVariant>("whole");
        QTest::newRow("plain") << " 1250 " << QVariant(1250.0) << QVariant(1250LL);
        QTest::newRow("grouped") << "1,250.75" << QVariant(1250.75) << QVariant();
        QTest::newRow("groups of three") << "-1,000,000" << QVariant(-1e6) << QVariant(-1000000LL);
        QTest::newRow("decimal comma") << "1,5" << QVariant() << QVariant();
        QTest::newRow("comma cents") << "1234,50" << QVariant() << QVariant();
        QTest::newRow("short group") << "1,25" << QVariant() << QVariant();
        QTest::newRow("exponent") << "1e3" << QVariant() << QVariant();
        QTest::newRow("point thousands") << "1.500" << QVariant(1.5) << QVariant();
        QTest::newRow("fraction only") << ".5" << QVariant(0.5) << QVariant();
        QTest::newRow("words") << "12 boxes" << QVariant() << QVariant();
        QTest::newRow("empty") << "" << QVariant() << QVariant();
        QTest::newRow("signed groups") << "+1,000" << QVariant(1000.0) << QVariant(1000LL);
        QTest::newRow("long group") << "1,0000" << QVariant() << QVariant();
        QTest::newRow("group without a head") << ",000.5" << QVariant() << QVariant();
        QTest::newRow("point last") << "5." << QVariant(5.0) << QVariant();
        QTest::newRow("signed fraction") << "-.5" << QVariant(-0.5) << QVariant();
        QTest::newRow("sign and point") << "+." << QVariant() << QVariant();
        // Digits outside ASCII 0 to 9 are refused by both readers.
        QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << QVariant()
                                      << QVariant();
    }
    void typedNumbers() {
        QFETCH(QString, typed);
        QFETCH(QVariant, number);
        QFETCH(QVariant, whole);
        const std::optional<double> n = text::typedNumber(typed);
        QCOMPARE(n.has_value(), number.isValid());
        if (n) QCOMPARE(*n, number.toDouble());
        const std::optional<qint64> w = text::typedWholeNumber(typed);
        QCOMPARE(w.has_value(), whole.isValid());
        if (w) QCOMPARE(*w, whole.toLongLong());
    }

    // A slashed date reads month first, so "12/04/26" is the fourth of December; an ISO date is
    // taken too, and a day the month lacks gives no date.
    void typedDatesReadTwoDigitYearsOneWay() {
        QCOMPARE(text::typedDate("12/04/26"), std::optional<QDate>(QDate(2026, 12, 4)));
        QCOMPARE(text::typedDate("2026-12-04"), std::optional<QDate>(QDate(2026, 12, 4)));
        QCOMPARE(text::typedDate("02/30/2026"), std::nullopt);
    }

    // Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 rounds up; anything past
    // the half, as 2.51, rounds up.
    void roundingIsHalfToEven() {
        QCOMPARE(text::roundHalfEven(0.5), 0LL);
        QCOMPARE(text::roundHalfEven(1.5), 2LL);
        QCOMPARE(text::roundHalfEven(2.5), 2LL);
        QCOMPARE(text::roundHalfEven(2.51), 3LL);
        QCOMPARE(text::twipsToPixels(7470), 498);
    }

    // QuoteText only wraps the text in double quotes; a quote inside it is left as it is, not
    // doubled.
    void quoteTextLeavesInnerQuotes() {
        QCOMPARE(QuoteText("ab"), QStringLiteral("\"ab\""));
        QCOMPARE(QuoteText(""), QStringLiteral("\"\""));
        QCOMPARE(QuoteText("a\"b"), QStringLiteral("\"a\"b\""));
    }

    // inFolder returns the existing file whose name matches without regard to case, else the path
    // with the spelling asked for; the text "No Folder Selected" and an empty path are not usable
    // folders.
    void fixedNamesAreFoundWithoutCase() {
        QTemporaryDir dir;
        QFile f(dir.filePath("dovovu.DUD"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(files::inFolder(dir.path(), "DOVovu.dud"), dir.filePath("dovovu.DUD"));
        QCOMPARE(files::inFolder(dir.path(), "LogFile.Dat"), dir.filePath("LogFile.Dat"));
        QVERIFY(!files::isUsableFolder("No Folder Selected"));
        QVERIFY(!files::isUsableFolder(""));
        QVERIFY(files::isUsableFolder(dir.path()));

        // Opening goes to the same file: the one of another spelling, else a new one.
        QFile found;
        QVERIFY(files::openInFolder(found, dir.path(), "DOVovu.dud", QIODevice::Append));
        QCOMPARE(found.fileName(), dir.filePath("dovovu.DUD"));
        QFile created;
        QVERIFY(files::openInFolder(created, dir.path(), "WX2612.dat", QIODevice::ReadWrite));
        QCOMPARE(created.fileName(), dir.filePath("WX2612.dat"));
        QVERIFY(QFile::exists(dir.filePath("WX2612.dat")));
    }

    // The limit counts whole characters after unwanted ones are removed, and -1 sets none: 24
    // letters and an emoji fit a limit of 25, while with 25 letters the emoji is dropped whole
    // rather than split, and a lone half of one is dropped too.
    void boxTextKeepsWholeCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("kept");
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("emoji within the limit")
            << QString(24, 'A') + emoji << 25 << false << QString(24, 'A') + emoji;
        QTest::newRow("emoji past the limit")
            << QString(25, 'A') + emoji << 25 << false << QString(25, 'A');
        QTest::newRow("half an emoji")
            << QString(23, 'A') + emoji.at(0) << 24 << false << QString(23, 'A');
        QTest::newRow("nul") << QStringLiteral("Nul") + QChar(0) + "Name" << -1 << false
                             << "NulName";
        // A one-line box drops tabs and line ends; Lines::Several keeps the CR LF but still drops
        // the tab.
        QTest::newRow("tab and line end in one line") << "a\tb\r\nc" << -1 << false << "abc";
        QTest::newRow("line ends kept in several") << "a\tb\r\nc" << -1 << true << "ab\r\nc";
        QTest::newRow("accents and delete") << "caf\u00e9\u007f" << 4 << false << "caf\u00e9";
        // Direction overrides, zero-width characters and tag characters are removed; in the
        // zero-width row the limit of 13 applies to the text left after removal.
        QTest::newRow("right-to-left override")
            << "Invoice \u202Efdp.exe" << -1 << false << "Invoice fdp.exe";
        QTest::newRow("zero-width characters")
            << "Ma\u200Bria\u200C Go\u200Dnza\u2060lez\uFEFF" << 13 << false << "Maria Gonzale";
        QTest::newRow("tag characters") << "Crew\U000E0041" << -1 << false << "Crew";
    }
    void boxTextKeepsWholeCharacters() {
        QFETCH(QString, typed);
        QFETCH(int, limit);
        QFETCH(bool, lines);
        QFETCH(QString, kept);
        QCOMPARE(text::fromBox(typed, limit, lines ? text::Lines::Several : text::Lines::One),
                 kept);
    }

    // Job numbers' keys order as the numbers compare without regard to case; a number without a
    // key is compared as text.
    void foldedKeysOrderAsTheTextsCompare() {
        // Each neighbouring pair must order the same way by folded key and by case-insensitive
        // comparison, so this list fixes how digits, underscore, letters and accented letters sort
        // against each other.
        const QStringList ordered = {"",         "0", "00", "00000001", "_0000001", "A000",
                                     "a0000002", "B", "b1", "\u00e91",  "\u00c92"};
        for (qsizetype i = 1; i < ordered.size(); ++i) {
            const auto before = text::foldedKey(ordered[i - 1]),
                       after = text::foldedKey(ordered[i]);
            QVERIFY2(before && after && *before < *after, qPrintable(ordered[i]));
            QVERIFY(ordered[i - 1].compare(ordered[i], Qt::CaseInsensitive) < 0);
        }
        // Case does not change the key, so "ab" and "AB" fold to the same key.
        QCOMPARE(text::foldedKey(u"ab"), text::foldedKey(u"AB"));
        // A nine-digit number, a text starting with a Greek capital letter and a text starting
        // with NUL each give no key.
        for (const QString& none :
             {QString("123456789"), QString("\u03a91"), QString(QChar(0)) + "1"})
            QVERIFY2(!text::foldedKey(none), qPrintable(none));
    }
};

QTEST_GUILESS_MAIN(TestTextRules)
#include "test_text_rules.moc"
