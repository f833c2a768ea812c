/*
 * Reads a tab-separated export and turns its customer rows into the slots of a ParsedCustomerRow.
 * readExport first settles the encoding: a UTF-16 or UTF-8 mark, or valid UTF-8 with non-ASCII
 * bytes. It then turns away binary data and splits the lines. It keeps the raw bytes of each CUST
 * row with its line number, and sets aside rows with fewer fields than the !CUST header above
 * them. decodeRow turns a kept row into text for parseCustomerRow, whose layout number comes from
 * layoutFor.
 */
#include "import/iif_rows.h"

#include <QStringDecoder>
#include <algorithm>

#include "common/text_rules.h"

namespace qbimport {

const std::array<const char*, ParsedCustomerRow::SlotCount> kSlotCaptions = {
    "Name",     "Credit Limit", "Tax",   "Zip",          "State",    "Ctiy", "Address3",
    "Address2", "Address1",     "Phone", "Contact Name", "Salesman", "Terms"};

// Only the exact codes "0", "1" and "2" give their own layout. Anything else is trimmed and read
// as a number. A non-number, blank included, or the value 3 gives 3. Any other number gives -1. So
// "3.0" and "abc" give 3, while "4" and " 2" give -1.
int layoutFor(const QString& versionCode) {
    if (versionCode == u"0" || versionCode == u"1" || versionCode == u"2")
        return versionCode.toInt();
    bool number = false;
    const double value = versionCode.trimmed().toDouble(&number);
    return (!number || value == 3) ? 3 : -1;
}

// Views into `line`, which must outlive them. Reading stops after upTo fields: 0 gives none, and a
// negative upTo reads them all. A field opening with a quote ends at a quote followed by a tab or
// the line's end. Its outer quotes are dropped, while inner quotes and tabs stay, so
// "a<tab>b"<tab>c gives a<tab>b and c.
QList<QStringView> iifFieldViews(QStringView line, qsizetype upTo) {
    QList<QStringView> fields;
    if (upTo > 0) fields.reserve(upTo);
    qsizetype at = 0;
    while (fields.size() != upTo) {
        if (at < line.size() && line.at(at) == u'"') {
            qsizetype close = line.indexOf(u'"', at + 1);
            while (close >= 0 && close + 1 < line.size() && line.at(close + 1) != u'\t')
                close = line.indexOf(u'"', close + 1);
            if (close >= 0) {  // else an unpaired quote, kept as text
                fields << line.sliced(at + 1, close - at - 1);
                if (close + 1 >= line.size()) break;
                at = close + 2;
                continue;
            }
        }
        // With no tab left, the field takes the rest of the line, so an empty line gives one empty
        // field and a trailing tab adds an empty last one.
        const qsizetype tab = line.indexOf(u'\t', at);
        fields << (tab < 0 ? line.sliced(at) : line.sliced(at, tab - at));
        if (tab < 0) break;
        at = tab + 1;
    }
    return fields;
}

QStringList iifFields(const QString& line, qsizetype upTo) {
    QStringList fields;
    for (const QStringView field : iifFieldViews(line, upTo)) fields << field.toString();
    return fields;
}

// Checked on raw bytes: the tag is ASCII, so it matches in UTF-8 and single-byte text alike, and
// readExport has already made UTF-16 into UTF-8.
bool isCustomerRow(const QByteArray& line) {
    return line.startsWith("CUST\t") || line == "CUST";
}

// A CR, an LF or a CR LF pair each ends one line, so "a\r\nb\rc\n" gives a, b, c. Blank lines
// stay, which keeps the line numbers true.
QList<QByteArray> textLines(const QByteArray& text) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != '\r' && text.at(i) != '\n') continue;
        lines.append(text.mid(start, i - start));
        if (text.at(i) == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QString encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return QStringLiteral("UTF-8");
        case TextEncoding::Utf16:
            return QStringLiteral("UTF-16");
        case TextEncoding::Windows1252:
            break;
    }
    return QStringLiteral("Windows-1252 (ANSI)");
}

QString decodeRow(const QByteArray& row, TextEncoding encoding) {
    return encoding == TextEncoding::Windows1252 ? text::fromWindows1252(row)
                                                 : QString::fromUtf8(row);
}

namespace {

bool hasUtf16Mark(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// Valid UTF-8 holding at least one letter of several bytes: plain ASCII reads the same either way.
bool isUtf8WithLetters(const QByteArray& bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

// Text holds no NUL and few control characters besides tabs, line ends and form feeds.
bool isText(const QByteArray& bytes) {
    // At most one control byte in twenty is allowed, so 1000 bytes may hold 50. A NUL fails at
    // once.
    qsizetype controls = 0;
    for (char c : bytes) {
        const auto b = uchar(c);
        if (b == 0) return false;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') ++controls;
    }
    return controls * 20 <= bytes.size();
}

bool isCustomerHeader(const QByteArray& line) {
    return line.startsWith("!CUST\t") || line == "!CUST";
}

}  // namespace

// The row's customer name when it has one fit to show. A quote left open runs a field over the
// tabs that follow it and moves every later field forward (the name column then holds a contact
// or a phone), so such a row is named by the start of its text instead.
QString customerRowName(const QStringList& fields, const QString& line) {
    // The name is the fifth field, or the second when the fifth is empty. If a tab shows up in any
    // of the first five, the row is shown instead as its first 32 characters, with tabs made
    // blanks and an ellipsis when cut, in parentheses.
    constexpr int kNameColumn = 4;
    const bool shifted = std::any_of(
        fields.begin(), fields.begin() + qMin<qsizetype>(fields.size(), kNameColumn + 1),
        [](const QString& f) { return f.contains(u'\t'); });
    const QString name =
        fields.value(kNameColumn).isEmpty() ? fields.value(1) : fields.value(kNameColumn);
    if (!name.isEmpty() && !shifted) return name;
    constexpr qsizetype kShown = 32;
    QString start = line.left(kShown).replace(u'\t', u' ');
    if (line.size() > kShown) start += QChar(0x2026);
    return u'(' + start + u')';
}

QString customerRowName(const QString& row) {
    return customerRowName(iifFields(row), row);
}

QString rowLabel(int line, const QString& name) {
    const QString shown = name.isEmpty() ? QStringLiteral("(a row without a name)") : name;
    return line > 0 ? QStringLiteral("Line %1, %2").arg(line).arg(shown) : shown;
}

QString linesText(QList<int> lines) {
    std::sort(lines.begin(), lines.end());
    constexpr qsizetype kNamed = 10;
    QStringList named;
    for (qsizetype i = 0; i < qMin(lines.size(), kNamed); ++i) named << QString::number(lines[i]);
    if (lines.size() > kNamed) named << QString(QChar(0x2026));
    return (lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) +
           named.join(QStringLiteral(", "));
}

ExportRows readExport(const QByteArray& file) {
    ExportRows out;
    if (file.isEmpty()) {
        out.status = ExportRows::Empty;
        return out;
    }
    QByteArray text = file;
    if (hasUtf16Mark(file)) {
        out.encoding = TextEncoding::Utf16;
        QStringDecoder decoder(QStringDecoder::Utf16);
        text = QString(decoder(file)).toUtf8();
    } else if (file.startsWith("\xEF\xBB\xBF")) {
        out.encoding = TextEncoding::Utf8;
        text = file.mid(3);
    } else if (isUtf8WithLetters(file)) {
        out.encoding = TextEncoding::Utf8;
    }
    // Tested after conversion, so a UTF-16 file is judged on its UTF-8 form, not on its NUL-filled
    // bytes.
    if (!isText(text)) {
        out.status = ExportRows::NotText;
        return out;
    }
    qsizetype expected = 0;  // the columns of the "!CUST" header above the rows
    const QList<QByteArray> lines = textLines(text);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray& line = lines[n];
        // Any header resets the count: a !CUST header sets it to its field count and any other
        // header sets it to 0, so CUST rows under another header are never short.
        if (line.startsWith('!'))
            expected =
                isCustomerHeader(line) ? iifFields(decodeRow(line, out.rowEncoding())).size() : 0;
        if (!isCustomerRow(line)) continue;
        const QString decoded = decodeRow(line, out.rowEncoding());
        const QStringList fields = iifFields(decoded);
        const int lineNumber = int(n + 1);
        // A short row, such as 20 fields under a 28-column header, is listed with both counts and
        // is not kept.
        if (fields.size() < expected) {
            out.shortRows.append(
                {lineNumber, customerRowName(fields, decoded), int(fields.size()), int(expected)});
        } else {
            out.rows.append(line);
            out.rowLines.append(lineNumber);
        }
    }
    if (out.rows.isEmpty() && out.shortRows.isEmpty()) out.status = ExportRows::NoRows;
    return out;
}

CityLine splitCityLine(const QString& line) {
    CityLine out;
    const int comma = line.indexOf(u',');
    if (comma < 0) {
        out.city = line.trimmed();  // kept whole: nothing tells city from state
        return out;
    }
    out.city = line.left(comma);
    // Positions counted from 1, as the split rule is stated; 0 = no blank.
    const int p = line.indexOf(u' ', comma + 1) + 1;
    const int q = line.indexOf(u' ', p) + 1;
    // Trace of "Springfield, IL 62704": comma at 11, p = 13, q = 16, so state = mid(13, 2) = IL.
    // The trimmed line ends in 704, above 0, and is longer than 16, so zip = 62704. With no second
    // blank, as in "Springfield, IL", the rest is the state and there is no zip.
    if (p > 0)
        out.state = q > p ? line.mid(p, q - p - 1) : (q == 0 ? line.mid(p) : QStringLiteral(""));
    const QString trimmed = line.trimmed();
    if (q > 0 && text::numericValue(trimmed.right(3)) > 0 && trimmed.size() > q)
        out.zip = trimmed.right(trimmed.size() - q);
    return out;
}

namespace {

using Row = ParsedCustomerRow;

// Column -> slot of each layout; the tax columns are handled apart.
struct LayoutColumns {
    // Columns count from 1, as parseCustomerRow's n does. 0 marks a column a layout lacks, since n
    // starts at 2. last is the highest column read.
    int contact, terms, taxFlag, taxCode, creditLimit, salesman1, salesman2, last;
};
const LayoutColumns kLayouts[] = {
    {19, 0, 23, 0, 0, 26, 0, 26},
    {20, 0, 24, 0, 26, 27, 0, 27},
    {20, 23, 24, 25, 26, 27, 28, 28},
    {20, 23, 24, 25, 26, 28, 0, 28},
};

// Columns arrive in rising order, which the tax rules need: the flag column sets Tax to 1 for Y
// and 0 otherwise before the code column comes. Layout 2 then replaces a 1 with the code's first
// character. Layout 3 appends the code, so Y and GST give 1:GST.
void takeLayoutColumn(Row& row, int n, QStringView f, int layout) {
    const LayoutColumns& c = kLayouts[layout];
    if (n == c.contact) row[Row::ContactName] = f.toString();
    if (n == c.terms) row[Row::Terms] = f.toString();
    if (n == c.creditLimit) row[Row::CreditLimit] = f.toString();
    if (n == c.salesman1 || n == c.salesman2) row[Row::Salesman] = f.toString();
    if (n == c.taxFlag) row[Row::Tax] = f == u"Y" ? QStringLiteral("1") : QStringLiteral("0");
    if (n == c.taxCode && layout == 2 && row[Row::Tax] == u"1")
        row[Row::Tax] = f.left(1).toString();
    if (n == c.taxCode && layout == 3) row[Row::Tax] += u':' + f.toString();
}

}  // namespace

// layout must be -1 or 0 to 3, as layoutFor returns. -1 reads only up to column 15. Column 1, the
// tag, is skipped. An empty column 5 ends the loop, so a nameless row comes back with no slot
// filled here.
ParsedCustomerRow parseCustomerRow(const QString& line, int layout) {
    Row row;
    const int last = layout >= 0 ? kLayouts[layout].last : 15;
    // The columns after `last` are not read; those read are made texts of their own only when kept.
    const QList<QStringView> fields = iifFieldViews(line, last);
    for (int n = 2; n <= fields.size(); ++n) {
        const QStringView f = fields.at(n - 1);
        if (n == 5 && f.isEmpty()) break;
        if (n == 5) row[Row::Name] = f.toString();
        if (n == 6) row[Row::Address1] = f.toString();
        if (n == 7) row[Row::Address2] = f.toString();
        if (n == 8) {
            // An empty city line is looked for in the second address line, which gives it up
            // only when it reads as one.
            QString cityLine = f.toString();
            // Column 7 is already stored by now; when its text moves to the city line, Address2 is
            // left empty.
            if (f.isEmpty() && row[Row::Address2].contains(u','))
                cityLine = std::exchange(row[Row::Address2], QStringLiteral(""));
            const CityLine city = splitCityLine(cityLine);
            row[Row::City] = city.city;
            row[Row::State] = city.state;
            row[Row::Zip] = city.zip;
        }
        if (n == 15) row[Row::Phone] = f.toString();
        if (layout >= 0) takeLayoutColumn(row, n, f, layout);
    }
    return row;
}

}  // namespace qbimport
