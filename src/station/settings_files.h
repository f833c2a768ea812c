#pragma once
// The station's two settings files: the path check file (the two data folders) and the load
// interval file (how often the pickers reload, and the "List Closed Jobs" flag).

#include <QString>
#include <QStringList>
#include <optional>

namespace settings {

inline constexpr const char* kPathCheckFile = "qvhalck.dat";
inline constexpr const char* kIntervalFile = "Interval.dat";

// The items of a one-value file, one per line; nullopt when the file cannot be read. Read as
// UTF-8 when its bytes are (with or without a byte-order mark), otherwise in the code page, as
// earlier versions wrote it.
std::optional<QStringList> readItemFile(const QString& path);
// The lines, each ended by CR LF: plain ASCII as it stands; a line with any other letter makes
// the file UTF-8 behind its byte-order mark, which earlier versions read as UTF-8 too (the code
// page's bytes could read back as other letters in UTF-8).
QByteArray fileContent(const QStringList& lines);
// Writes the lines as fileContent does, replacing the file; false when it cannot be written.
bool writeLines(const QString& path, const QStringList& lines);

struct Folders {
    QString dataPath;
    QString localDataPath;
};

// The folders stored in the path check file. A missing or empty line falls back to the default
// folder: an empty folder would put the station's files at the file-system root.
Folders foldersFromPathCheck(const QStringList& items, const QString& defaultFolder);

// The load interval box and flag as start-up finds them in the interval file's items.
struct IntervalAtStartup {
    QString boxText;    // what the interval box shows
    bool ticked;        // "List Closed Jobs"
    bool repairNeeded;  // line 1 had no number: the file is rewritten as the single line "1"
};
IntervalAtStartup intervalAtStartup(const QStringList& items);

// The load interval box's rules: a number of minutes above 0 and at most 1.
QString correctedInterval(const QString& boxText);
int intervalMs(const QString& boxText);  // minutes x 60000, at most 60000

// The flag line as each writer stores it: the check box writes "0" when unticked, the interval
// box's loss of focus the number 0 in print form.
enum class FlagWriter { CheckBox, IntervalBox };
QStringList intervalFileLines(const QString& boxText, bool ticked, FlagWriter writer);

}  // namespace settings
