#pragma once
// The import's files: its work folder and settings (version, last file choice, the folder check
// file) and START's copy of the export's customer rows into the work file.

#include <QString>
#include <QStringList>

#include "import/iif_rows.h"

namespace qbimport {

inline constexpr const char* kVersionFile = "QBVers.Dat";
inline constexpr const char* kChoiceFile = "QBCustFrom.dat";
inline constexpr const char* kWorkFile = "QBCUST.TXT";
inline constexpr const char* kFolderCheckFile = "qvQBCk.dat";

// The folder the work files live in: the import folder, or the data folder when none is set
// (an empty folder would put them at the file-system root).
QString workFolder(const QString& qbPath, const QString& dataFolder);

// The first line of a one-value file, whole (a comma does not cut it), an enclosing pair of
// quotes removed; empty when the file is missing or empty.
QString readValue(const QString& path);
// The lines of a settings file, each whole.
QStringList readValues(const QString& path);
// Replaces the file with the lines, each ended by CR LF; false when it cannot be written.
bool writeValues(const QString& path, const QStringList& lines);

// The version code stored in the folder: "3" when none is stored.
QString storedVersion(const QString& folder);
// A stored code that names a layout: "0" to "3".
bool isKnownVersion(const QString& code);

// The file choice's test: a name ending in ".iif" (any case) with a visible character before it.
bool choiceAccepted(const QString& name);
// START's test of the name; the message to show, empty when it passes.
QString startRefusal(const QString& name);

struct CopyResult {
    bool ok = false;
    QStringList rows;     // the customer rows copied, as text
    QList<int> rowLines;  // the line of each in the export, counted from 1
    QString message;      // why nothing was copied
    TextEncoding encoding = TextEncoding::Windows1252;
    QList<ShortRow> shortRows;  // left out, the rest copied
};
// Copies the complete customer rows of the export into the work file, written whole or not at
// all: Windows-1252 rows byte for byte, UTF-8 (and UTF-16) rows as UTF-8 behind a byte order
// mark, so that STRIP reads them as START did. The export is only read: a missing one is
// reported, never created; one without customer rows is refused.
CopyResult copyCustomerRows(const QString& exportFile, const QString& workFile);

}  // namespace qbimport
