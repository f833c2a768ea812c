#pragma once
// One day's postings as the station wrote them into the month's activity file, in posting order.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace daily {

// One posting as listed: the texts of the file's line taken unchanged, blanks included.
struct Row {
    QString job;       // three blanks and the 8-character job number
    QString employee;  // the posted 13-character name field
    QString location;  // 20 characters
    QString time;      // "hh:mm:ss"
    QString opCode;
};

// The day a date box names, as every date box reads one (text::typedDate); nullopt while the text
// is no complete, valid date.
std::optional<QDate> listingDate(const QString& text);

struct Listing {
    std::vector<Row> rows;
    QString error;  // why the month's file could not be read; empty when it could
};

// The rows of `day` from the month's file in `folder`. A month without a file has no postings;
// the file is never created.
Listing readListing(const QString& folder, const QDate& day);

// What the window says for a day without postings.
QString noPostingsOn(const QDate& day);

}  // namespace daily
