#pragma once
// Whether a file can serve as the plant database. Checked once at start-up, so that a damaged,
// foreign or incomplete file is named with what to do, instead of failing at every step later.

#include <QString>

namespace plantcheck {

// What is wrong with `file` as a plant database with the tables of `schemaSql`, in words that
// follow the file's name ("is not a database", "lacks the table EMPLOYEES", ...). Empty when
// nothing is, and when another station holds the file so that it cannot be read now.
QString problemWith(const QString& file, const QString& schemaSql);

// The start-up message for that problem: the file, what is wrong with it, what to do.
QString message(const QString& file, const QString& problem);

// What a station writes: the plant folder (new monthly files, the database's journal), the
// database and this month's activity file in it, and the station's own folder.
struct StationFiles {
    QString plantFolder;
    QString database;
    QString monthFile;
    QString stationFolder;
};

// The start-up message when this program's user cannot write one of those (a plant folder the
// stations' users were not given, a station folder of another user's, a file system mounted
// read-only): which one, and what is done about it. Empty when each can be written; one that is
// missing is the other checks' matter.
struct WriteProblem {
    QString message;
    bool stationFolder = false;  // the station's own folder, not the plant
};
WriteProblem writeProblem(const StationFiles& files);

}  // namespace plantcheck
