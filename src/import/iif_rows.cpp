#include "import/iif_rows.h"

#include "common/text_rules.h"

namespace qbimport {

const std::array<const char*, ParsedCustomerRow::SlotCount> kSlotCaptions = {
    "Name",     "Credit Limit", "Tax",   "Zip",          "State",    "Ctiy", "Address3",
    "Address2", "Address1",     "Phone", "Contact Name", "Salesman", "Terms"};

int layoutFor(const QString& versionCode) {
    if (versionCode == u"0" || versionCode == u"1" || versionCode == u"2")
        return versionCode.toInt();
    bool number = false;
    const double value = versionCode.trimmed().toDouble(&number);
    return (!number || value == 3) ? 3 : -1;
}

QStringList iifFields(const QString& line) {
    QStringList fields = line.split(u'\t');
    for (QString& f : fields)
        if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"')) f = f.mid(1, f.size() - 2);
    return fields;
}

bool isCustomerRow(const QByteArray& line) {
    return line.startsWith("CUST\t") || line == "CUST";
}

QList<QByteArray> customerRows(const QByteArray& exportFile) {
    QList<QByteArray> rows;
    for (QByteArray line : exportFile.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (isCustomerRow(line)) rows.append(line);
    }
    return rows;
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
    if (p > 0) out.state = q > p ? line.mid(p, q - p - 1) : (q == 0 ? line.mid(p) : QString());
    const QString trimmed = line.trimmed();
    if (q > 0 && text::numericValue(trimmed.right(3)) > 0 && trimmed.size() > q)
        out.zip = trimmed.right(trimmed.size() - q);
    return out;
}

namespace {

using Row = ParsedCustomerRow;

// Column -> slot of each layout; the tax columns are handled apart.
struct LayoutColumns {
    int contact, terms, taxFlag, taxCode, creditLimit, salesman1, salesman2, last;
};
const LayoutColumns kLayouts[] = {
    {19, 0, 23, 0, 0, 26, 0, 26},
    {20, 0, 24, 0, 26, 27, 0, 27},
    {20, 23, 24, 25, 26, 27, 28, 28},
    {20, 23, 24, 25, 26, 28, 0, 28},
};

void takeLayoutColumn(Row& row, int n, const QString& f, int layout) {
    const LayoutColumns& c = kLayouts[layout];
    if (n == c.contact) row[Row::ContactName] = f;
    if (n == c.terms) row[Row::Terms] = f;
    if (n == c.creditLimit) row[Row::CreditLimit] = f;
    if (n == c.salesman1 || n == c.salesman2) row[Row::Salesman] = f;
    if (n == c.taxFlag) row[Row::Tax] = f == u"Y" ? QStringLiteral("1") : QStringLiteral("0");
    if (n == c.taxCode && layout == 2 && row[Row::Tax] == u"1") row[Row::Tax] = f.left(1);
    if (n == c.taxCode && layout == 3) row[Row::Tax] += u':' + f;
}

}  // namespace

ParsedCustomerRow parseCustomerRow(const QString& line, int layout) {
    Row row;
    const QStringList fields = iifFields(line);
    const int last = layout >= 0 ? kLayouts[layout].last : 15;
    for (int n = 2; n <= fields.size() && n <= last; ++n) {
        QString f = fields.at(n - 1);
        if (n == 5 && f.isEmpty()) break;
        if (n == 5) row[Row::Name] = f;
        if (n == 6) row[Row::Address1] = f;
        if (n == 7) row[Row::Address2] = f;
        if (n == 8) {
            // An empty city line is looked for in the second address line, which gives it up
            // only when it reads as one.
            if (f.isEmpty() && row[Row::Address2].contains(u','))
                f = std::exchange(row[Row::Address2], QString());
            const CityLine city = splitCityLine(f);
            row[Row::City] = city.city;
            row[Row::State] = city.state;
            row[Row::Zip] = city.zip;
        }
        if (n == 15) row[Row::Phone] = f;
        if (layout >= 0) takeLayoutColumn(row, n, f, layout);
    }
    return row;
}

}  // namespace qbimport
