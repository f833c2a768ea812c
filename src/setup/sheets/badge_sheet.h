#pragma once
// What the employee badges are made of: the employees to choose from, the six badge slots of a
// sheet, the background pictures and the logo file choice.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/database.h"

namespace badges {

inline constexpr int kSlots = 6;  // two columns, three rows
inline constexpr int kBackgrounds = 10;

// "EmplID-Name" of every employee with a code, in the table's order.
std::optional<QStringList> employeeEntries(Database& db);

struct Badge {
    QString code;  // printed as a bar code
    QString name;
};
// The badge of a list entry: its first two characters are the code, what follows the third is
// the name.
Badge fromEntry(const QString& entry);

// The badges of a sheet: the listed entries from slot 0 on, empty badges after them.
QList<Badge> sheetOf(const QStringList& entries);

// The background picture of a thumbnail, a file of the station's folder.
QString backgroundFileName(int thumbnail);

// The picture files a folder offers for the logo under a pattern such as "*.jpg; *.bmp",
// letter case ignored, by name.
QStringList pictureFiles(const QString& folder, const QString& patterns);

}  // namespace badges
