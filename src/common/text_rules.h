#pragma once
// The text conventions of the plant's files and of typed or scanned values.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace text {

// The number read from the start of a text: blanks, tabs and line ends anywhere skipped, a point
// as decimal separator, an optional exponent, "&H" / "&O" at the start for a hexadecimal / octal
// number; reading stops at the first character that cannot continue the number. Nullopt when
// the text does not begin with a number.
std::optional<double> leadingNumber(const QString& text);
// The same, a text without a number reading as 0.
double numericValue(const QString& text);

// A number as typed into an office box: blanks around it, an optional sign, digits with "," only
// between groups of three ("1,250.75"), an optional decimal point with digits. Nothing else, so a
// decimal comma ("1,5"), an exponent ("1e3") or a stray character is no number: nullopt.
std::optional<double> typedNumber(const QString& typed);
// The same, a whole number only: "1.500" has a fraction and is no whole number.
std::optional<qint64> typedWholeNumber(const QString& typed);

// A number as the plant's one-value files write it: sign position (blank or "-"), digits,
// one trailing blank, e.g. " 0 ".
QString numericPrintForm(double value);

// One item of a line of a one-value file: leading blanks dropped, a quoted text runs to its
// closing quote, anything else ends at the first comma or the line end.
QString readItem(const QString& line);

// Lines of a one-value file (CR LF or LF ends), each read as one item.
QStringList readItemLines(const QByteArray& content);
// The same of a text already decoded.
QStringList readItemTextLines(const QString& content);

// Lines joined with CR LF after each, in Windows-1252.
QByteArray crlfLines(const QStringList& lines);

QString fromWindows1252(const QByteArray& bytes);
QByteArray toWindows1252(const QString& text);

// Whole number rounded half to even, as the plant's rounding of file lengths does.
long long roundHalfEven(double value);

// The full year of a two-digit year, read in a window sliding with `currentYear`: from 50 years
// before it to 49 after ("30" read in 2026 is 2030, "77" is 1977; in 2030, "30" is 2030).
int yearFromTwoDigits(int twoDigitYear, int currentYear);

// The day a date box names: "mm/dd/yyyy" or "mm/dd/yy" (month and day may have one digit; a
// two-digit year is read by yearFromTwoDigits around today's year); nullopt while the text is no
// complete, valid date.
std::optional<QDate> slashDate(const QString& text);

// Every date box shows and reads dates by one rule, whatever the computer's locale: it shows
// "mm/dd/yyyy" (empty for no day) and reads what slashDate reads, or "yyyy-mm-dd"; any other
// text is no date.
QString dateInBox(const QDate& date);
std::optional<QDate> typedDate(const QString& text);

// Screen lengths are given in twips: 15 to a pixel.
int twipsToPixels(int twips);

// Text as a box of the office windows hands it on to be stored: control characters removed
// (line ends kept where `lines` says the box holds several lines), invisible format characters
// (direction overrides, zero-width characters) and lone surrogate halves removed, and cut to
// `limit` characters as the database counts them (a negative limit cuts nothing), never between the
// two halves of one character.
enum class Lines { One, Several };
QString fromBox(const QString& typed, int limit = -1, Lines lines = Lines::One);
// The number of characters as the database counts them (an emoji is one).
qsizetype characterCount(const QString& text);

// The first `count` characters, space padded to exactly `count`.
QString fixedWidth(const QString& text, int count);

// A text of up to eight characters (a job number) packed into one number that orders as the text
// does without regard to case (a shorter text before its longer ones); none when a character,
// case-folded, lies beyond U+00FF or is U+0000, or the text is longer: then it is compared as
// text. For sorting tens of thousands of job numbers, whose texts all differ.
std::optional<quint64> foldedKey(QStringView text);

}  // namespace text
