/*
 * Builds the fixed-column posting line and its monthly activity line; each field helper pads or
 * cuts its text to its column width, so build's plain joining lands every field on its columns.
 */
#include "station/posting/posting_line.h"

#include "common/text_rules.h"

QString PostingLine::jobNumber(const QString& text) {
    // Without truncation a longer text comes back whole; "123" becomes "00000123".
    return text.rightJustified(kJobLength, u'0');
}

QString PostingLine::nameField(const QString& name) {
    return text::fixedWidth(name.trimmed(), kNameLength);
}

QString PostingLine::storedNameField(const QString& name) {
    return text::fromWindows1252(text::toWindows1252(nameField(name)));
}

QString PostingLine::location(const QString& department, const QString& operation) {
    return text::fixedWidth(
        department.left(9).trimmed() + QStringLiteral(", ") + operation.trimmed(), 20);
}

QString PostingLine::build(const Parts& parts) {
    // 8 + 1 + 13 + 1 + 20 + 1 + 8 + 5 blanks + 5-character code makes the 62 characters of
    // kLength.
    return jobNumber(parts.job) + u' ' + nameField(parts.employee) + u' ' +
           location(parts.department, parts.operation) + u' ' +
           parts.time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("     ") +
           parts.operationCode;
}

QString MonthlyActivityLine(const QDate& date, const QString& postingLine) {
    return date.toString(QStringLiteral("dd")) + u' ' + postingLine;
}
