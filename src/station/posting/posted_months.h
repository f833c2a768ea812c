#pragma once
// The monthly activity files of postings already in the database: each posting's line as the
// station writes it at the posting, for a plant whose postings were loaded rather than scanned
// (the demo plant).

#include <QString>
#include <QStringList>

class Database;

namespace monthly {

struct Written {
    int lines = 0;      // lines added
    QStringList files;  // the files that got lines, by name
    QString error;      // why the postings or a file could not be read or written
    bool ok() const { return error.isEmpty(); }
};

// Adds the line of every MODA posting, in order of day and time, to its month's file in
// `folder`. A line the file already holds is not added again, so a second run changes nothing.
Written writePostedLines(Database& db, const QString& folder);

}  // namespace monthly
