#include "reports/activity/daily_listing.h"

#include <QFile>

#include "common/file_names.h"
#include "common/text_rules.h"
#include "station/posting/monthly_activity_file.h"

namespace daily {

Row rowOf(const QString& line) {
    return {QStringLiteral("   ") + line.mid(3, 8), line.mid(12, 13), line.mid(26, 20),
            line.mid(47, 8), line.mid(60, 5)};
}

std::optional<QDate> listingDate(const QString& text) {
    return text::typedDate(text);
}

Listing readListing(const QString& folder, const QDate& day) {
    Listing listing;
    QFile file(files::inFolder(folder, monthly::fileName(day)));
    if (!file.exists()) return listing;
    if (!file.open(QIODevice::ReadOnly)) {
        listing.error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return listing;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        listing.error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return listing;
    }
    // Only the lines of the day are decoded: a month holds tens of thousands.
    const QByteArray dayText = day.toString(QStringLiteral("dd")).toLatin1();
    for (qsizetype start = 0; start < content.size();) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) end = content.size();
        QByteArrayView line(content.constData() + start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        if (line.startsWith(dayText))
            listing.rows.push_back(rowOf(text::fromWindows1252(line.toByteArray())));
        start = end + 1;
    }
    return listing;
}

QString noPostingsOn(const QDate& day) {
    return QStringLiteral("No posting was made on %1: the day's list is empty.")
        .arg(day.toString(QStringLiteral("MM/dd/yyyy")));
}

}  // namespace daily
