/*
 * Turns the employees table into "ID-Name" list entries and splits an entry back into a badge's
 * code and name. It lays entries onto the fixed six slots of a sheet, maps a thumbnail number to
 * its background file, and lists a folder's logo pictures. fromEntry takes the ID as the first two
 * characters before the hyphen that employeeEntries puts in.
 */
#include "setup/sheets/badge_sheet.h"

#include <QDir>

namespace badges {

std::optional<QStringList> employeeEntries(Database& db) {
    auto rows = db.select(QStringLiteral(
        "SELECT EmplID, Name FROM EMPLOYEES WHERE EmplID IS NOT NULL ORDER BY rowid"));
    if (!rows) return std::nullopt;
    QStringList entries;
    while (rows->next()) entries << rows->value(0).toString() + u'-' + rows->value(1).toString();
    return entries;
}

Badge fromEntry(const QString& entry) {
    // For "07-Ann Lee" this gives code "07" and name "Ann Lee"; the character at index 2 is
    // skipped.
    return {entry.left(2), entry.mid(3)};
}

QList<Badge> sheetOf(const QStringList& entries) {
    QList<Badge> sheet;
    for (int slot = 0; slot < kSlots; ++slot)
        sheet << (slot < entries.size() ? fromEntry(entries[slot]) : Badge{});
    return sheet;
}

QString backgroundFileName(int thumbnail) {
    static const char* const kFiles[kBackgrounds] = {
        "Compass3.bmp", "Purple.bmp", "Texture3.bmp", "Texture.bmp", "Light Green.bmp",
        "White.bmp",    "Cherry.bmp", "Yellow.bmp",   "Paper.bmp",   "Concrete.bmp"};
    // An index outside 0..kBackgrounds-1 gives an empty name instead of reading past the table.
    return thumbnail >= 0 && thumbnail < kBackgrounds ? QString::fromLatin1(kFiles[thumbnail])
                                                      : QString();
}

QStringList pictureFiles(const QString& folder, const QString& patterns) {
    QStringList filters;
    // "*.jpg; *.bmp" becomes the filters "*.jpg" and "*.bmp"; SkipEmptyParts drops the empty piece
    // a trailing ";" would leave.
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts))
        filters << pattern.trimmed();
    QDir dir(folder);
    dir.setNameFilters(filters);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

}  // namespace badges
