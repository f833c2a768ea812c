/*
 * Reads numbers, dates and box text by fixed rules, and converts the plant's files between
 * Windows-1252 bytes and text. leadingNumber takes the longest numeric start of a text once blanks
 * are dropped, while plainNumber, behind typedNumber and typedWholeNumber, takes a whole text or
 * nothing. One 32-entry table serves both byte directions, and slashDate, also tried first by
 * typedDate, widens two-digit years through yearFromTwoDigits.
 */
#include "common/text_rules.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "common/clock.h"

namespace text {
namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Windows-1252 0x80..0x9F; 0 marks the five unassigned bytes, kept as the C1 control.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return 99;
}

// "&H1F" or "&O17" (blanks already removed): the digits after the prefix in their base.
std::optional<double> radixNumber(const QString& compact) {
    // The letter after '&' picks the base, and any other letter gives nullopt. Digits run until
    // one falls outside the base, so '&O19' reads 1; '&H' with no digit gives nullopt, and
    // digitValue's 99 for a non-digit always ends the loop.
    const QChar kind = compact.size() > 1 ? compact[1].toUpper() : QChar();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base == 0) return std::nullopt;
    double value = 0;
    int i = 2;
    for (; i < compact.size() && digitValue(compact[i]) < base; ++i)
        value = value * base + digitValue(compact[i]);
    return i > 2 ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

std::optional<double> leadingNumber(const QString& input) {
    QString compact;
    for (QChar c : input)
        if (!isBlank(c)) compact += c;
    if (compact.startsWith(u'&')) return radixNumber(compact);
    int i = 0;
    const int n = compact.size();
    auto digitsFrom = [&](int from) {
        while (from < n && compact[from].isDigit() && compact[from].unicode() < 128) ++from;
        return from;
    };
    if (i < n && (compact[i] == u'+' || compact[i] == u'-')) ++i;
    const int intStart = i;
    i = digitsFrom(i);
    bool anyDigit = i > intStart;
    // A point is taken when a digit stands on either side of it: '5.' reads 5 and '.5' reads 0.5,
    // while '.' alone has no digit and gives nullopt.
    if (i < n && compact[i] == u'.') {
        const int fracStart = i + 1;
        const int fracEnd = digitsFrom(fracStart);
        if (fracEnd > fracStart || anyDigit) i = fracEnd;
        anyDigit = anyDigit || fracEnd > fracStart;
    }
    if (!anyDigit) return std::nullopt;
    // An exponent letter counts only when digits follow it, with an optional sign between, so '1e'
    // and '1e+' read as 1.
    if (i < n &&
        (compact[i] == u'e' || compact[i] == u'E' || compact[i] == u'd' || compact[i] == u'D')) {
        int j = i + 1;
        if (j < n && (compact[j] == u'+' || compact[j] == u'-')) ++j;
        const int expEnd = digitsFrom(j);
        if (expEnd > j) i = expEnd;
    }
    QString number = compact.left(i);
    number.replace(u'd', u'e').replace(u'D', u'e');
    return number.toDouble();
}

double numericValue(const QString& input) {
    return leadingNumber(input).value_or(0.0);
}

// Up to 15 significant digits: -2.5 gives '-2.5 ' and 3 gives ' 3 '; a negative zero is not below
// 0 and prints ' 0 '.
QString numericPrintForm(double value) {
    const QString digits = QString::number(std::fabs(value), 'g', 15);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + u' ';
}

QString readItem(const QString& line) {
    int i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
    // A quote without its closing one yields the rest of the line, and text after the closing
    // quote is dropped: ' "a,b",c' reads a,b.
    if (i < line.size() && line[i] == u'"') {
        const int close = line.indexOf(u'"', i + 1);
        return close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
    }
    const int comma = line.indexOf(u',', i);
    return comma < 0 ? line.mid(i) : line.mid(i, comma - i);
}

QStringList readItemLines(const QByteArray& content) {
    return readItemTextLines(fromWindows1252(content));
}

QStringList readItemTextLines(const QString& content) {
    QString all = content;
    // A lone CR stays inside its line. The empty piece after a final line end is dropped, so
    // 'a\r\nb\r\n' gives two items and empty content gives none.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = all.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) line = readItem(line);
    return lines;
}

QByteArray crlfLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) out += toWindows1252(line) + "\r\n";
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Only bytes 0x80 to 0x9F go through the table; a 0 entry, like every other byte, keeps
        // its own value as the code point.
        const char16_t high = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : 0;
        out += QChar(high ? high : char16_t(b));
    }
    return out;
}

QByteArray toWindows1252(const QString& textIn) {
    QByteArray out;
    out.reserve(textIn.size());
    for (QChar c : textIn) {
        const char16_t u = c.unicode();
        const bool unassigned = u >= 0x80 && u < 0xA0 && kHighControls[u - 0x80] == 0;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || unassigned) {
            out += char(u);
            continue;
        }
        // Anything else the table lacks becomes '?': an assigned C1 code, a surrogate half, or a
        // character above U+00FF that has no entry.
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kHighControls[k] == u) mapped = char(0x80 + k);
        out += mapped;
    }
    return out;
}

long long roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<long long>(std::nearbyint(value));
}

int yearFromTwoDigits(int twoDigitYear, int currentYear) {
    // Takes currentYear's century with the given last two digits, then moves it a century into the
    // window: 76 in 2026 gives 2076, past 2075, so 1976; 29 in 2080 gives 2029, before 2030, so
    // 2129.
    int year = currentYear - currentYear % 100 + twoDigitYear % 100;
    if (year > currentYear + 49) year -= 100;
    if (year < currentYear - 50) year += 100;
    return year;
}

int twipsToPixels(int twips) {
    // A tie would need 15k + 7.5 twips, so none occurs: 23 twips give 2 pixels and 22 give 1.
    return static_cast<int>(roundHalfEven(twips / 15.0));
}

QString fixedWidth(const QString& value, int count) {
    return value.left(count).leftJustified(count, u' ');
}

std::optional<quint64> foldedKey(QStringView text) {
    // The first character takes the top byte and missing characters are zero bytes, so 'AB' and
    // 'ab' both give 0x6162 followed by six zero bytes and sort before 'abc'. A U+0000 is refused
    // because it would match that padding.
    if (text.size() > 8) return std::nullopt;
    quint64 key = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        const char16_t c = i < text.size() ? text[i].toCaseFolded().unicode() : 0;
        if (c > 0xFF || (i < text.size() && c == 0)) return std::nullopt;
        key = key << 8 | c;
    }
    return key;
}

std::optional<QDate> slashDate(const QString& text) {
    // Month comes before day, and a three-digit year never matches; QDate refuses a day its month
    // lacks, so 2/30/2024 gives nullopt.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    int year = match.captured(3).toInt();
    if (match.capturedLength(3) == 2) year = yearFromTwoDigits(year, Clock::today().year());
    const QDate date(year, match.captured(1).toInt(), match.captured(2).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Direction overrides, zero-width characters and their kind: a stored name that shows reversed or
// holds an invisible character looks like another and finds nothing.
namespace {
bool isInvisibleFormat(char32_t c) {
    return QChar::category(c) == QChar::Other_Format;
}
}  // namespace

QString fromBox(const QString& typed, int limit, Lines lines) {
    QString kept;
    kept.reserve(typed.size());
    qsizetype characters = 0;
    // The limit counts kept characters only, a surrogate pair as one, so dropped characters use
    // none of it and a pair is never split; a limit of 0 keeps nothing.
    for (qsizetype i = 0; i < typed.size() && (limit < 0 || characters < limit); ++i) {
        const QChar c = typed.at(i);
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate()) {
            const QChar low = typed.at(++i);
            if (isInvisibleFormat(QChar::surrogateToUcs4(c, low))) continue;
            kept += c;
            kept += low;
            ++characters;
            continue;
        }
        const bool lineEnd = c == u'\r' || c == u'\n';
        // Tab is a control character, so 'a\tb' gives 'ab'; CR and LF stay only with
        // Lines::Several.
        if (c.isSurrogate() || isInvisibleFormat(c.unicode()) ||
            (c.category() == QChar::Other_Control && !(lineEnd && lines == Lines::Several)))
            continue;
        kept += c;
        ++characters;
    }
    return kept;
}

qsizetype characterCount(const QString& text) {
    // Low halves are not counted: 'a' followed by an emoji, three UTF-16 units, counts as 2.
    return text.size() -
           std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

QString dateInBox(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

std::optional<QDate> typedDate(const QString& text) {
    if (const std::optional<QDate> date = slashDate(text)) return date;
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = iso.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The text of a typed number without its commas, or nothing when it is none: a sign, digits
// grouped in threes by commas or not grouped at all, and with `fraction` a point and digits after
// it (digits on one side of the point at least). Read by hand rather than by a pattern: the import
// reads one for every customer of an export.
std::optional<QString> plainNumber(QStringView text, bool fraction) {
    QString plain;
    plain.reserve(text.size());
    qsizetype at = 0;
    const auto digits = [&] {
        qsizetype run = 0;
        for (; at < text.size() && isDigit(text[at]); ++at, ++run) plain += text[at];
        return run;
    };
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) plain += text[at++];
    const qsizetype whole = digits();
    // The first group has one to three digits and each later group exactly three, so '1,5',
    // '1234,567' and ',123' give nullopt.
    if (at < text.size() && text[at] == u',') {
        if (whole == 0 || whole > 3) return std::nullopt;
        while (at < text.size() && text[at] == u',') {
            ++at;
            if (digits() != 3) return std::nullopt;
        }
    }
    qsizetype fractionDigits = 0;
    if (fraction && at < text.size() && text[at] == u'.') {
        plain += text[at++];
        fractionDigits = digits();
    }
    // Trailing text is refused, and so is a sign or a point with no digit at all.
    if (at != text.size() || whole + fractionDigits == 0) return std::nullopt;
    return plain;
}

}  // namespace

std::optional<double> typedNumber(const QString& typed) {
    const std::optional<QString> plain = plainNumber(QStringView(typed).trimmed(), true);
    if (!plain) return std::nullopt;
    bool ok = false;
    // The C locale reads the point whatever the computer's locale is; the finite check refuses a
    // digit string too large for a double.
    const double value = QLocale::c().toDouble(*plain, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<qint64> typedWholeNumber(const QString& typed) {
    const std::optional<QString> plain = plainNumber(QStringView(typed).trimmed(), false);
    if (!plain) return std::nullopt;
    bool ok = false;
    const qint64 value = plain->toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace text
