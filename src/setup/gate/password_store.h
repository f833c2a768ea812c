#pragma once
// The maintenance code in table PWD: one row per code, row 1 the master code.
//
// A code is never kept in clear: each row holds a salted PBKDF2-SHA256 digest of the code
// (trimmed of blanks and upper-cased, the form in which the gate asks for it), and a typed code
// is checked against that digest. Callers hold the stored form, never the code.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/database.h"

namespace passwords {

inline constexpr int kMasterCodeId = 1;
inline constexpr const char* kSettingsFile = "security.ini";
inline constexpr const char* kLegacyListFile = "dsadmin.ter";

// Settings of the code kept beside the program's other settings (program folder/Data).
struct SecuritySettings {
    QString defaultCode = QStringLiteral("73950");  // seeded into a new table
    QString key = QStringLiteral("MAP VERNIER");    // mixed into every digest
    QString file;                                   // the security.ini these were read from

    // The settings in `folder`'s security.ini; each missing value keeps its default.
    static SecuritySettings readFrom(const QString& folder);
    // The settings in the program's own folder.
    static SecuritySettings current();
};

// PBKDF2 rounds of the stored forms made from now on; each stored form keeps its own count, so
// older rows stay usable. Tests lower it to stay quick; the program keeps the default.
inline constexpr int kDefaultRounds = 600000;
void setRoundsForNewCodes(int rounds);

// The code as it is kept: blanks at both ends removed, upper-cased.
QString normalized(const QString& code);

// A new stored form of `code` (taken as given) with a fresh random salt. It takes a second or
// more by design: never worked out on the window's thread, nor while the database is locked.
QString storedForm(const QString& code, const QString& key);
// Tests: `observer` runs on the deriving thread as each new stored form is about to be worked out.
void setBeforeDerivation(std::function<void()> observer);
// Whether `typed`, exactly as given, is the code behind `stored`.
bool matches(const QString& typed, const QString& stored, const QString& key);

// Blanks at both ends removed, then everything from the first NUL on, then blanks again.
QString trimAtNull(const QString& text);
// The items of a legacy code list: separated by commas or line ends, blanks around them dropped,
// a quoted item taken without its quotes (it may hold commas); lines with nothing on them skipped.
QStringList legacyItems(const QByteArray& content);

struct StoredCode {
    QString stored;  // the stored form; empty after a failure
    DbError error;
    // The settings file whose empty DefaultCode left a plant without codes unable to get one.
    QString emptyDefaultIn;
    // Nothing was read: PWD is missing or holds no code yet, and seeding it takes seconds.
    bool unseeded = false;
};
// What the station says when the master code could not be read: what is wrong and what to do.
QString readFailureMessage(const StoredCode& read);

// The code of row `id`, creating PWD and seeding it when needed: a missing row gets the default
// code; an empty table is filled from the legacy list, or else rows 1 and 2 get the default code.
// The stored forms are worked out before the write lock is taken, so a seeding keeps no other
// station waiting; it still takes seconds, so a window runs it off its thread.
StoredCode readPassword(const QString& databaseFile, const QString& legacyList, int id,
                        const SecuritySettings& settings);

// Stores the stored form of a code, worked out off the window's thread, for row `id`, adding the
// row when missing; PWD must exist.
DbError saveStoredForm(const QString& databaseFile, int id, const QString& stored);

// Row 1 as the station reads it before opening the gate. A PWD that is missing or empty is
// created and seeded as readPassword does, so a plant that never had a code opens with the
// default one; a table holding codes but no row 1 stays an error.
StoredCode readMasterCode(const QString& databaseFile, const QString& legacyList,
                          const SecuritySettings& settings);
// Row 1 without seeding: `unseeded` when PWD is missing or empty (readMasterCode seeds it).
StoredCode readMasterCodeIfStored(const QString& databaseFile);

// The step a click on OK of the code-change window takes; the typed codes count trimmed and
// upper-cased, the current one checked against the stored code.
enum class CodeChangeStep { CloseUnchanged, WrongCurrentCode, NewCodesDiffer, Save };
CodeChangeStep codeChangeStep(const QString& current, const QString& newCode,
                              const QString& retyped, const QString& storedCode,
                              const QString& key);

// What OK of the code-change window finds, every digest of it worked out on the calling thread
// (never the window's): the master code as read, seeded when needed; the step; for a save, the
// new code's stored form. A busy database leaves the step unchecked.
struct CodeChange {
    StoredCode read;
    CodeChangeStep step = CodeChangeStep::CloseUnchanged;
    QString newStored;
};
CodeChange checkCodeChange(const QString& databaseFile, const QString& legacyList,
                           const SecuritySettings& settings, const QString& current,
                           const QString& newCode, const QString& retyped);

// A failure as the plant's messages give it: the lead text, the error number, "-", the text.
QString errorMessage(const QString& lead, const DbError& error);

// Creates PWD when missing and stores `code` for row `id` (plant set-up and tests).
DbError setCode(const QString& databaseFile, int id, const QString& code,
                const SecuritySettings& settings);

}  // namespace passwords
