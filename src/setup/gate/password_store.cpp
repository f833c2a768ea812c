/*
 * Keeps the plant's maintenance codes in the PWD table as salted PBKDF2-HMAC-SHA256 strings of the
 * form $pbkdf2-sha256$i=rounds$salt$digest, and checks typed codes against them. Callers normalize
 * codes (outer spaces trimmed, upper-cased) before derivation or matching. Reads go through
 * seedAndRead: when the table is missing or empty, it fills the table from the legacy list file or
 * with the settings file's default code, deriving every form before taking the write lock.
 * codeChangeStep and checkCodeChange turn the password window's three boxes into one step. The
 * public entry points open the database for each call and report failures as DbError values.
 */
#include "setup/gate/password_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>

#include "common/file_names.h"
#include "common/plant_schema.h"
#include "common/program_state.h"
#include "common/text_rules.h"

namespace passwords {
namespace {

// Used only for new forms. Each stored form carries its own round count, so changing this never
// invalidates existing rows.
int g_rounds = kDefaultRounds;         // PBKDF2-HMAC-SHA256 as currently recommended
constexpr int kMostRounds = 10000000;  // refuses a tampered row that would stall the gate
constexpr int kSaltBytes = 16;
// The SHA-256 output size. matches rejects any stored digest that does not decode to exactly this
// many bytes.
constexpr int kDigestBytes = 32;
// deriveLegacy fills IDs 1 to 32767 from a list of that many items; one more item gives kOverflow.
constexpr int kLargestId = 32767;  // ID is a 16-bit number
const char* const kScheme = "pbkdf2-sha256";
// Set through setBeforeDerivation and called at the start of every storedForm; it is empty until
// set.
std::function<void()> g_beforeDerivation;

// Errors the store reports in the database engine's manner, numbered as the plant knows them.
const DbError kNoCurrentRecord{3021, QStringLiteral("No current record.")};
const DbError kInvalidUseOfNull{94, QStringLiteral("Invalid use of Null")};
const DbError kFileAccessError{75, QStringLiteral("Path/File access error")};
const DbError kOverflow{6, QStringLiteral("Overflow")};
const DbError kEmptyCode{kDbConstraintError, QStringLiteral("A code cannot be empty.")};

// The stored text carries no '=' padding, and fromBase64 decodes with the same options.
constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

// The code's UTF-8 bytes are PBKDF2's password input. The salt input is the random salt followed
// by the key's UTF-8 bytes, so a different key gives a different digest for the same code and
// salt.
QByteArray digest(const QString& code, const QByteArray& salt, const QString& key, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(),
                                              salt + key.toUtf8(), rounds, kDigestBytes);
}

// Sixteen bytes, filled as four 32-bit words from the system generator.
QByteArray randomSalt() {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / sizeof(quint32));
    return salt;
}

// Takes as long wherever the two differ, so the time of a refusal tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Any malformed character makes the decode fail and yields an empty array. matches then rejects it
// as a missing salt or a wrong-size digest.
QByteArray fromBase64(const QString& text) {
    const auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// Only ASCII spaces are removed, not tabs or other whitespace. For example, "  ab c " becomes "ab
// c".
QString trimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

// The stored code stays empty, so callers must look at error.
StoredCode failure(const DbError& error) {
    return {QString(), error, {}};
}

// A failed select gives the database's own error, while a missing row and a NULL PASSWORD each
// give their own error.
StoredCode readRow(Database& db, int id) {
    auto rows = db.select(QStringLiteral("SELECT PASSWORD FROM PWD WHERE ID = ?"), {id});
    if (!rows) return failure(db.error());
    if (!rows->next()) return failure(kNoCurrentRecord);
    if (rows->value(0).isNull()) return failure(kInvalidUseOfNull);
    return {rows->value(0).toString(), {}, {}};
}

// Inserts or replaces row id in one statement. An empty form is refused before the database is
// touched.
DbError putStoredForm(Database& db, int id, const QString& stored) {
    if (stored.isEmpty()) return kEmptyCode;
    if (!db.execute(QStringLiteral("INSERT INTO PWD (ID, PASSWORD) VALUES (?, ?) "
                                   "ON CONFLICT(ID) DO UPDATE SET PASSWORD = excluded.PASSWORD"),
                    {id, stored}))
        return db.error();
    return {};
}

// For example, "  abc " is stored as the form of "ABC". A code of only spaces normalizes to empty
// and is refused.
DbError putCode(Database& db, int id, const QString& code, const SecuritySettings& settings) {
    const QString kept = normalized(code);
    if (kept.isEmpty()) return kEmptyCode;
    return putStoredForm(db, id, storedForm(kept, settings.key));
}

std::optional<int> rowCount(Database& db) {
    auto rows = db.select(QStringLiteral("SELECT count(*) FROM PWD"));
    // Gives nullopt when the count query fails or returns no row.
    if (!rows || !rows->next()) return std::nullopt;
    return rows->value(0).toInt();
}

// The codes PWD holds, none when it is missing; nothing when the database could not say.
std::optional<int> codeCount(Database& db) {
    auto table =
        db.select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                 "name = 'PWD' COLLATE NOCASE"));
    if (!table) return std::nullopt;
    // The table lookup is case-insensitive on the name, and its result set is released before the
    // count query runs.
    if (!table->next()) return 0;
    table.reset();
    return rowCount(db);
}

// What the table needs before row `id` can be read: nothing, that row with the default code
// (`addMissingRow`), or, missing or empty, filling from the legacy list or with the default code.
enum class Need { Nothing, DefaultRow, LegacyList, DefaultRows };

// A legacy list file that is empty, or absent (size 0), counts as no list. With addMissingRow
// false, a populated table counts as ready even when row id is absent; readRow then reports no
// current record.
std::optional<Need> needOf(Database& db, int id, const QString& legacyList, bool addMissingRow) {
    const std::optional<int> rows = codeCount(db);
    if (!rows) return std::nullopt;
    if (*rows == 0) return QFileInfo(legacyList).size() > 0 ? Need::LegacyList : Need::DefaultRows;
    if (!addMissingRow) return Need::Nothing;
    auto found = db.select(QStringLiteral("SELECT 1 FROM PWD WHERE ID = ?"), {id});
    if (!found) return std::nullopt;
    return found->next() ? Need::Nothing : Need::DefaultRow;
}

// The stored forms a seeding writes, worked out while no lock is held: each takes a second or
// more, and every station's posting would wait for the lock that long. Each is worked out once,
// however often the table's state is looked at again.
struct Seeds {
    QString defaultForm;
    QStringList legacyForms;  // row 1 first
    // Set even when the list held no items, so a list is read at most once per Seeds.
    bool legacyRead = false;
};

DbError deriveDefault(Seeds& seeds, const SecuritySettings& settings) {
    // An empty defaultForm means it is not yet derived, since storedForm never returns an empty
    // string.
    if (!seeds.defaultForm.isEmpty()) return {};
    const QString kept = normalized(settings.defaultCode);
    if (kept.isEmpty()) return kEmptyCode;
    seeds.defaultForm = storedForm(kept, settings.key);
    return {};
}

DbError deriveLegacy(Seeds& seeds, const QString& path, const SecuritySettings& settings) {
    // Every error returns before seeds is touched, so a list that fails partway leaves no forms
    // behind. For example, the items "abc" and "def" give forms for ABC and DEF, in that order.
    if (seeds.legacyRead) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return kFileAccessError;
    QStringList forms;
    for (const QString& item : legacyItems(file.readAll())) {
        if (forms.size() == kLargestId) return kOverflow;
        const QString kept = normalized(trimAtNull(item));
        // A blank item stops the whole list. An empty field, as in "a,,b", also yields a blank
        // item.
        if (kept.isEmpty()) return kEmptyCode;
        forms << storedForm(kept, settings.key);
    }
    seeds.legacyForms = forms;
    seeds.legacyRead = true;
    return {};
}

StoredCode derive(Seeds& seeds, Need need, const QString& legacyList,
                  const SecuritySettings& settings) {
    const bool fromList = need == Need::LegacyList;
    const DbError error =
        fromList ? deriveLegacy(seeds, legacyList, settings) : deriveDefault(seeds, settings);
    if (!error.isError()) return {};
    StoredCode failed = failure(error);
    // Only a default-code failure caused by an empty DefaultCode names the settings file.
    // readFailureMessage turns that into setup instructions; list failures never name it.
    if (!fromList && normalized(settings.defaultCode).isEmpty())
        failed.emptyDefaultIn = settings.file;
    return failed;
}

StoredCode insertRow(Database& db, int id, const QString& stored) {
    // Unlike putStoredForm, this has no ON CONFLICT clause, so a row already present with this ID
    // is not overwritten.
    if (!db.execute(QStringLiteral("INSERT INTO PWD (ID, PASSWORD) VALUES (?, ?)"), {id, stored}))
        return failure(db.error());
    return {stored, {}, {}};
}

// Writes what `need` asked for from forms already worked out. Both default rows hold the one
// form; a list shorter than `id` gives nothing for it.
StoredCode write(Database& db, Need need, int id, const Seeds& seeds) {
    switch (need) {
        case Need::Nothing:
            return readRow(db, id);
        case Need::DefaultRow:
            return insertRow(db, id, seeds.defaultForm);
        case Need::DefaultRows: {
            // Row 1's result is returned unless row 2 fails, because both rows hold the same form.
            const StoredCode first = insertRow(db, 1, seeds.defaultForm);
            if (first.error.isError()) return first;
            const StoredCode second = insertRow(db, 2, seeds.defaultForm);
            return second.error.isError() ? second : first;
        }
        case Need::LegacyList: {
            StoredCode result;
            // Rows are numbered from 1 in list order. For id 1 and a list of three items, rows 1
            // to 3 are inserted and the result carries row 1's form. If id is larger than the
            // list, the stored code stays empty and no error is set.
            for (int n = 1; n <= seeds.legacyForms.size(); ++n) {
                const StoredCode row = insertRow(db, n, seeds.legacyForms[n - 1]);
                if (row.error.isError()) return row;
                if (n == id) result.stored = row.stored;
            }
            return result;
        }
    }
    return {};
}

// Given after three passes in which the table kept changing between the unlocked look and the
// locked one. It is numbered kDbBusy.
const DbError kStillChanging{kDbBusy, QStringLiteral("database is locked")};

// The forms are worked out before the write lock is taken, then written in a short transaction
// that looks at the table again: two stations seeding at once cannot both fill it, and a list
// cut short by an error leaves no half of itself behind. A table another station changed
// meanwhile is taken as it now stands.
StoredCode seedAndRead(Database& db, const QString& legacyList, int id,
                       const SecuritySettings& settings, bool addMissingRow) {
    // Declared outside the loop so forms derived in one pass are reused by the next.
    Seeds seeds;
    std::optional<Need> need = needOf(db, id, legacyList, addMissingRow);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The first pass acts on the unlocked look; later passes act on the state found inside the
        // previous transaction.
        if (!need) return failure(db.error());
        if (*need == Need::Nothing) return readRow(db, id);
        // Open statements are finished before the slow derivation and the transaction.
        db.finishStatements();
        if (StoredCode failed = derive(seeds, *need, legacyList, settings); failed.error.isError())
            return failed;
        Transaction transaction(db);
        if (!transaction.isActive()) return failure(db.error());
        // The table is created here, under the lock, when codeCount found it missing.
        if (!schema::createIfMissing(db, QStringLiteral("PWD"))) return failure(db.error());
        const std::optional<Need> now = needOf(db, id, legacyList, addMissingRow);
        if (!now) return failure(db.error());
        // For example, another station filled the table meanwhile, so now is Nothing and the row
        // is simply read. If the need changed to something else, such as DefaultRows to
        // DefaultRow, the loop derives for it instead.
        if (*now == *need || *now == Need::Nothing) {
            const StoredCode result = write(db, *now, id, seeds);
            // An error returns before commit is called.
            if (result.error.isError()) return result;
            if (!transaction.commit()) return failure(db.error());
            return result;
        }
        need = now;
    }
    return failure(kStillChanging);
}

}  // namespace

// Missing keys keep SecuritySettings' own defaults, which are passed as the fallback values.
SecuritySettings SecuritySettings::readFrom(const QString& folder) {
    SecuritySettings settings;
    settings.file = files::inFolder(folder, QString::fromLatin1(kSettingsFile));
    const QSettings file(settings.file, QSettings::IniFormat);
    settings.defaultCode =
        file.value(QStringLiteral("Security/DefaultCode"), settings.defaultCode).toString();
    settings.key = file.value(QStringLiteral("Security/Key"), settings.key).toString();
    return settings;
}

SecuritySettings SecuritySettings::current() {
    return readFrom(programState().defaultFolder());
}

void setRoundsForNewCodes(int rounds) {
    // Clamped to 1..kMostRounds, the same range matches accepts; for example, 0 becomes 1.
    g_rounds = qBound(1, rounds, kMostRounds);
}

// For example, "  open sesame " becomes "OPEN SESAME".
QString normalized(const QString& code) {
    return trimBlanks(code).toUpper();
}

void setBeforeDerivation(std::function<void()> observer) {
    g_beforeDerivation = std::move(observer);
}

// A fresh salt on each call means the same code stored twice gives two different strings, so
// stored forms can only be compared through matches.
QString storedForm(const QString& code, const QString& key) {
    if (g_beforeDerivation) g_beforeDerivation();
    const QByteArray salt = randomSalt();
    return QStringLiteral("$%1$i=%2$%3$%4")
        .arg(QString::fromLatin1(kScheme))
        .arg(g_rounds)
        .arg(QString::fromLatin1(salt.toBase64(kBase64)),
             QString::fromLatin1(digest(code, salt, key, g_rounds).toBase64(kBase64)));
}

bool matches(const QString& typed, const QString& stored, const QString& key) {
    // A well-formed form splits into five parts: an empty part before the first '$', the scheme,
    // "i=" with the rounds, the salt and the digest.
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != QLatin1String(kScheme) ||
        !parts[2].startsWith(QLatin1String("i=")))
        return false;
    bool ok = false;
    const int rounds = parts[2].mid(2).toInt(&ok);
    const QByteArray salt = fromBase64(parts[3]);
    const QByteArray expected = fromBase64(parts[4]);
    // These checks fail before any derivation time is spent on a malformed or out-of-range row.
    if (!ok || rounds < 1 || rounds > kMostRounds || salt.isEmpty() ||
        expected.size() != kDigestBytes)
        return false;
    return sameBytes(digest(typed, salt, key, rounds), expected);
}

// Trims, cuts at the first NUL, then trims again; for example, "ab \0xyz" becomes "ab".
QString trimAtNull(const QString& text) {
    QString trimmed = trimBlanks(text);
    const qsizetype nul = trimmed.indexOf(QChar(u'\0'));
    if (nul >= 0) trimmed.truncate(nul);
    return trimBlanks(trimmed);
}

// Items are separated by commas or line ends, and blank lines give nothing. A quoted item runs to
// the next quote, and anything after that quote up to the next comma is dropped; unquoted items
// are trimmed. For example, "\"a,b\" x, c\r\nd" gives the items "a,b", "c" and "d".
QStringList legacyItems(const QByteArray& content) {
    const QString all = text::fromWindows1252(content);
    QStringList items;
    const qsizetype n = all.size();
    auto isLineEnd = [&](qsizetype i) { return all[i] == u'\r' || all[i] == u'\n'; };
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (all[i] == u' ' || all[i] == u'\t')) ++i;
        if (i < n && isLineEnd(i)) {  // nothing more on this line
            ++i;
            continue;
        }
        if (i >= n) break;
        qsizetype end = i;
        QString item;
        if (all[i] == u'"') {
            const qsizetype close = all.indexOf(u'"', i + 1);
            end = close < 0 ? n : close;
            item = all.mid(i + 1, end - i - 1);
            end = qMin(end + 1, n);
            while (end < n && all[end] != u',' && !isLineEnd(end)) ++end;
        } else {
            while (end < n && all[end] != u',' && !isLineEnd(end)) ++end;
            item = all.mid(i, end - i).trimmed();
        }
        items << item;
        // A comma is stepped over. A line end is left in place so that the next pass skips it as a
        // blank line.
        i = end < n && all[end] == u',' ? end + 1 : end;
    }
    return items;
}

StoredCode readPassword(const QString& databaseFile, const QString& legacyList, int id,
                        const SecuritySettings& settings) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return failure(db.error());
    // Passes addMissingRow as true, so a populated table that lacks row id gets that row with the
    // default code.
    return seedAndRead(db, legacyList, id, settings, true);
}

// Never seeds or writes. A missing or empty table gives no stored code, no error and the fourth
// field set.
StoredCode readMasterCodeIfStored(const QString& databaseFile) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return failure(db.error());
    const std::optional<int> rows = codeCount(db);
    if (!rows) return failure(db.error());
    if (*rows == 0) return {QString(), {}, {}, true};
    return readRow(db, kMasterCodeId);
}

StoredCode readMasterCode(const QString& databaseFile, const QString& legacyList,
                          const SecuritySettings& settings) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return failure(db.error());
    // Seeds only a missing or empty table; a missing master row in a populated table is reported
    // by readRow.
    return seedAndRead(db, legacyList, kMasterCodeId, settings, false);
}

// Stores the form exactly as given, with no normalizing or derivation.
DbError saveStoredForm(const QString& databaseFile, int id, const QString& stored) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return db.error();
    return putStoredForm(db, id, stored);
}

CodeChangeStep codeChangeStep(const QString& current, const QString& newCode,
                              const QString& retyped, const QString& storedCode,
                              const QString& key) {
    // Checked in this order. For example, with every box filled but the current code wrong, the
    // result is WrongCurrentCode even when the new codes also differ.
    if (current.isEmpty() || newCode.isEmpty() || retyped.isEmpty())
        return CodeChangeStep::CloseUnchanged;
    if (storedCode.isEmpty() || !matches(normalized(current), storedCode, key))
        return CodeChangeStep::WrongCurrentCode;
    if (normalized(newCode) != normalized(retyped)) return CodeChangeStep::NewCodesDiffer;
    return CodeChangeStep::Save;
}

CodeChange checkCodeChange(const QString& databaseFile, const QString& legacyList,
                           const SecuritySettings& settings, const QString& current,
                           const QString& newCode, const QString& retyped) {
    CodeChange change;
    change.read = readPassword(databaseFile, legacyList, kMasterCodeId, settings);
    // Returns with the step left at its default, and without working out any digest.
    if (isBusy(change.read.error)) return change;
    change.step = codeChangeStep(current, newCode, retyped, change.read.stored, settings.key);
    // A new code made only of spaces passes codeChangeStep as Save but leaves newStored empty.
    // putStoredForm then refuses it with kEmptyCode when it is saved.
    if (change.step == CodeChangeStep::Save && !normalized(newCode).isEmpty())
        change.newStored = storedForm(normalized(newCode), settings.key);
    return change;
}

QString errorMessage(const QString& lead, const DbError& error) {
    // For example, the lead followed by "75-Path/File access error".
    return lead + QString::number(error.number) + u'-' + error.text;
}

QString readFailureMessage(const StoredCode& read) {
    // A busy read gets plain words, a read with no emptyDefaultIn gets the numbered error, and an
    // empty DefaultCode gets instructions naming its settings file.
    if (isBusy(read.error)) return plainWords(read.error);
    if (read.emptyDefaultIn.isEmpty())
        return errorMessage(QStringLiteral("Error while reading password file:  "), read.error);
    return QStringLiteral(
               "The plant has no maintenance code yet, and DefaultCode in %1 is empty, so none "
               "can be set up. Write the plant's first code after \"DefaultCode=\" in that file, "
               "then open File Maintenance again.")
        .arg(QDir::toNativeSeparators(read.emptyDefaultIn));
}

DbError setCode(const QString& databaseFile, int id, const QString& code,
                const SecuritySettings& settings) {
    // Creates the table if needed, then normalizes the code and derives its form on the calling
    // thread before the upsert.
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return db.error();
    if (!schema::createIfMissing(db, QStringLiteral("PWD"))) return db.error();
    return putCode(db, id, code, settings);
}

}  // namespace passwords
