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

// The tab-separated fields of a row, every one counted, the last too. A field wrapped in double
// quotes (as the exports write a field holding a comma) is unwrapped; other quotes stay.
QStringList iifFields(const QString& line);

// Only the first field decides a row's kind: "CUST" is a customer row.
bool isCustomerRow(const QByteArray& line);

// The customer rows of an export, each as its bytes without its line end.
QList<QByteArray> customerRows(const QByteArray& exportFile);

// A customer row cut into its fields by `layout` (-1: the common columns only).
ParsedCustomerRow parseCustomerRow(const QString& line, int layout);

// The city line split into city, state and ZIP code; a line without a comma is the city alone.
struct CityLine {
    QString city, state, zip;
};
CityLine splitCityLine(const QString& line);

}  // namespace qbimport
