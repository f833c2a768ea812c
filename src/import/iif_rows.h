#pragma once
// Reading an IIF customer export: the customer rows copied to the work file, and each row cut
// into the fields the merge takes, by the column layout of the accounting program's version.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace qbimport {

// One customer row as parsed; slot n is the import window's hidden box Text1(n).
struct ParsedCustomerRow {
    enum Slot {
        Name,
        CreditLimit,
        Tax,
        Zip,
        State,
        City,
        Address3,
        Address2,
        Address1,
        Phone,
        ContactName,
        Salesman,
        Terms,
        SlotCount
    };
    // Empty texts, not Null: a field the row lacks is stored as an empty text.
    ParsedCustomerRow() { slot.fill(QStringLiteral("")); }
    std::array<QString, SlotCount> slot;
    QString& operator[](Slot s) { return slot[s]; }
    const QString& operator[](Slot s) const { return slot[s]; }
};

// The captions of the slots' labels.
extern const std::array<const char*, ParsedCustomerRow::SlotCount> kSlotCaptions;

// The column layout of a version code "0" to "3"; -1 when the code names no layout (a number
// other than those), and layout 3 for a text that is no number at all.
int layoutFor(const QString& versionCode);

// The tab-separated fields of a row, every one counted, the last too. A field that begins with a
// double quote runs to the quote that ends it (the one before a tab or the line end), tabs
// included, and is unwrapped (as the exports write a field holding a comma); other quotes stay.
// With `upTo`, only the first that many.
QStringList iifFields(const QString& line, qsizetype upTo = -1);
// The same fields as views into `line`, which they must not outlive.
QList<QStringView> iifFieldViews(QStringView line, qsizetype upTo = -1);

// Only the first field decides a row's kind: "CUST" is a customer row.
bool isCustomerRow(const QByteArray& line);

// The lines of a text, ended by CR LF, LF or CR alone.
QList<QByteArray> textLines(const QByteArray& text);

enum class TextEncoding { Windows1252, Utf8, Utf16 };
// As the window names it: "Windows-1252 (ANSI)", "UTF-8", "UTF-16".
QString encodingName(TextEncoding encoding);
QString decodeRow(const QByteArray& row, TextEncoding encoding);

// A customer row left out because it has fewer columns than its "!CUST" header names.
struct ShortRow {
    int line = 0;  // in the export, counted from 1
    QString name;  // or, for a row without a name fit to show, "(the start of its text)"
    int columns = 0, expected = 0;
};

// The name a customer row is known by: its customer's name, or "(the start of its text)" for a
// row without one fit to show (a quote left open ran a field over the tabs that follow it and
// moved the later fields, the name's among them, forward).
QString customerRowName(const QString& row);
QString customerRowName(const QStringList& fields, const QString& row);
// How the import names a row of the export to its user: "Line 12, Smith Printing"; the name
// alone when the line is not known (0).
QString rowLabel(int line, const QString& name);
// Lines of the export for a message, in order: "line 5", "lines 5, 9", the first ten of more
// and "…".
QString linesText(QList<int> lines);

// The customer rows of an export. An export with a UTF-8 byte order mark, or whose text is valid
// UTF-8 holding letters of several bytes, is UTF-8; one with a UTF-16 mark is UTF-16 and its rows
// are given as UTF-8; any other is Windows-1252.
struct ExportRows {
    enum Status { Read, Empty, NotText, NoRows } status = Read;
    TextEncoding encoding = TextEncoding::Windows1252;
    QList<QByteArray> rows;  // complete customer rows, bytes without line ends (UTF-16: as UTF-8)
    QList<int> rowLines;     // the line of each row in the export, counted from 1
    QList<ShortRow> shortRows;
    // The rows' own encoding: UTF-16 rows are given as UTF-8.
    TextEncoding rowEncoding() const {
        return encoding == TextEncoding::Windows1252 ? encoding : TextEncoding::Utf8;
    }
};
ExportRows readExport(const QByteArray& file);

// A customer row cut into its fields by `layout` (-1: the common columns only).
ParsedCustomerRow parseCustomerRow(const QString& line, int layout);

// The city line split into city, state and ZIP code; a line without a comma is the city alone.
struct CityLine {
    QString city, state, zip;
};
CityLine splitCityLine(const QString& line);

}  // namespace qbimport
