/*
 * Splits the open-postings file into fixed-length text records and tells open postings from blank
 * ones.
 */
#include "station/open_postings_file.h"

#include <algorithm>

#include "common/text_rules.h"

namespace openpostings {

int recordCount(qint64 bytes) {
    // 93 bytes is 1.5 records, rounded to 2; 155 bytes is 2.5, rounded to 2.
    return static_cast<int>(text::roundHalfEven(double(bytes) / kRecordLength));
}

QStringList records(const QByteArray& content) {
    QStringList list;
    const int count = recordCount(content.size());
    for (int i = 0; i < count; ++i) {
        // Past the end mid returns fewer bytes, which fixedWidth pads to full length.
        const QByteArray raw = content.mid(qsizetype(i) * kRecordLength, kRecordLength);
        list << text::fixedWidth(text::fromWindows1252(raw), kRecordLength);
    }
    return list;
}

bool isValidRecord(const QString& record) {
    const QString head = record.left(5);
    return std::any_of(head.begin(), head.end(), [](QChar c) { return c != u' '; });
}

}  // namespace openpostings
