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

int g_rounds = kDefaultRounds;         // PBKDF2-HMAC-SHA256 as currently recommended
constexpr int kMostRounds = 10000000;  // refuses a tampered row that would stall the gate
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
constexpr int kLargestId = 32767;  // ID is a 16-bit number
const char* const kScheme = "pbkdf2-sha256";

// Errors the store reports in the database engine's manner, numbered as the plant knows them.
const DbError kNoCurrentRecord{3021, QStringLiteral("No current record.")};
const DbError kInvalidUseOfNull{94, QStringLiteral("Invalid use of Null")};
const DbError kFileAccessError{75, QStringLiteral("Path/File access error")};
const DbError kOverflow{6, QStringLiteral("Overflow")};
const DbError kEmptyCode{kDbConstraintError, QStringLiteral("A code cannot be empty.")};

constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray digest(const QString& code, const QByteArray& salt, const QString& key, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(),
                                              salt + key.toUtf8(), rounds, kDigestBytes);
}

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

QByteArray fromBase64(const QString& text) {
    const auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

QString trimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

StoredCode failure(const DbError& error) {
    return {QString(), error, {}};
}

StoredCode readRow(Database& db, int id) {
    auto rows = db.select(QStringLiteral("SELECT PASSWORD FROM PWD WHERE ID = ?"), {id});
    if (!rows) return failure(db.error());
    if (!rows->next()) return failure(kNoCurrentRecord);
    if (rows->value(0).isNull()) return failure(kInvalidUseOfNull);
    return {rows->value(0).toString(), {}, {}};
}

StoredCode addRow(Database& db, int id, const QString& code, const SecuritySettings& settings) {
    const QString kept = normalized(code);
    if (kept.isEmpty()) return failure(kEmptyCode);
    const QString stored = storedForm(kept, settings.key);
    if (!db.execute(QStringLiteral("INSERT INTO PWD (ID, PASSWORD) VALUES (?, ?)"), {id, stored}))
        return failure(db.error());
    return {stored, {}, {}};
}

DbError putCode(Database& db, int id, const QString& code, const SecuritySettings& settings) {
    const QString kept = normalized(code);
    if (kept.isEmpty()) return kEmptyCode;
    if (!db.execute(QStringLiteral("INSERT INTO PWD (ID, PASSWORD) VALUES (?, ?) "
                                   "ON CONFLICT(ID) DO UPDATE SET PASSWORD = excluded.PASSWORD"),
                    {id, storedForm(kept, settings.key)}))
        return db.error();
    return {};
}

std::optional<int> rowCount(Database& db) {
    auto rows = db.select(QStringLiteral("SELECT count(*) FROM PWD"));
    if (!rows || !rows->next()) return std::nullopt;
    return rows->value(0).toInt();
}

StoredCode addDefaultRow(Database& db, int id, const SecuritySettings& settings) {
    StoredCode row = addRow(db, id, settings.defaultCode, settings);
    if (row.error.isError() && normalized(settings.defaultCode).isEmpty())
        row.emptyDefaultIn = settings.file;
    return row;
}

StoredCode readOrAddRow(Database& db, int id, const SecuritySettings& settings) {
    const StoredCode row = readRow(db, id);
    if (row.error.number != kNoCurrentRecord.number) return row;
    return addDefaultRow(db, id, settings);
}

StoredCode importLegacyList(Database& db, const QString& path, int id,
                            const SecuritySettings& settings) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure(kFileAccessError);
    StoredCode result;
    int n = 0;
    for (const QString& item : legacyItems(file.readAll())) {
        if (n == kLargestId) return failure(kOverflow);
        const StoredCode row = addRow(db, ++n, trimAtNull(item), settings);
        if (row.error.isError()) return row;
        if (n == id) result.stored = row.stored;
    }
    return result;
}

// Both rows hold the default code: its stored form is derived once (each derivation takes a
// second or more, under the wait cursor of the gate's first opening) and written twice.
StoredCode seedDefaultRows(Database& db, const SecuritySettings& settings) {
    const StoredCode first = addDefaultRow(db, 1, settings);
    if (first.error.isError()) return first;
    if (!db.execute(QStringLiteral("INSERT INTO PWD (ID, PASSWORD) VALUES (2, ?)"), {first.stored}))
        return failure(db.error());
    return first;
}

// The whole read runs in one transaction: two stations seeding at once cannot both fill the
// table, and a list cut short by an error leaves no half of itself behind.
StoredCode readInTransaction(Database& db, const QString& legacyList, int id,
                             const SecuritySettings& settings) {
    Transaction transaction(db);
    if (!transaction.isActive()) return failure(db.error());
    if (!schema::createIfMissing(db, QStringLiteral("PWD"))) return failure(db.error());
    const std::optional<int> rows = rowCount(db);
    if (!rows) return failure(db.error());
    StoredCode result;
    if (*rows > 0)
        result = readOrAddRow(db, id, settings);
    else if (QFileInfo(legacyList).size() > 0)
        result = importLegacyList(db, legacyList, id, settings);
    else
        result = seedDefaultRows(db, settings);
    if (result.error.isError()) return {QString(), result.error, result.emptyDefaultIn};
    if (!transaction.commit()) return failure(db.error());
    return result;
}

}  // namespace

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
    g_rounds = qBound(1, rounds, kMostRounds);
}

QString normalized(const QString& code) {
    return trimBlanks(code).toUpper();
}

QString storedForm(const QString& code, const QString& key) {
    const QByteArray salt = randomSalt();
    return QStringLiteral("$%1$i=%2$%3$%4")
        .arg(QString::fromLatin1(kScheme))
        .arg(g_rounds)
        .arg(QString::fromLatin1(salt.toBase64(kBase64)),
             QString::fromLatin1(digest(code, salt, key, g_rounds).toBase64(kBase64)));
}

bool matches(const QString& typed, const QString& stored, const QString& key) {
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != QLatin1String(kScheme) ||
        !parts[2].startsWith(QLatin1String("i=")))
        return false;
    bool ok = false;
    const int rounds = parts[2].mid(2).toInt(&ok);
    const QByteArray salt = fromBase64(parts[3]);
    const QByteArray expected = fromBase64(parts[4]);
    if (!ok || rounds < 1 || rounds > kMostRounds || salt.isEmpty() ||
        expected.size() != kDigestBytes)
        return false;
    return sameBytes(digest(typed, salt, key, rounds), expected);
}

QString trimAtNull(const QString& text) {
    QString trimmed = trimBlanks(text);
    const qsizetype nul = trimmed.indexOf(QChar(u'\0'));
    if (nul >= 0) trimmed.truncate(nul);
    return trimBlanks(trimmed);
}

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
        i = end < n && all[end] == u',' ? end + 1 : end;
    }
    return items;
}

StoredCode readPassword(const QString& databaseFile, const QString& legacyList, int id,
                        const SecuritySettings& settings) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return failure(db.error());
    return readInTransaction(db, legacyList, id, settings);
}

DbError savePassword(const QString& databaseFile, int id, const QString& code,
                     const SecuritySettings& settings) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return db.error();
    return putCode(db, id, code, settings);
}

StoredCode readMasterCode(const QString& databaseFile, const QString& legacyList,
                          const SecuritySettings& settings) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return failure(db.error());
    if (db.tableExists(QStringLiteral("PWD"))) {
        const std::optional<int> rows = rowCount(db);
        if (!rows) return failure(db.error());
        if (*rows > 0) return readRow(db, kMasterCodeId);
    }
    return readInTransaction(db, legacyList, kMasterCodeId, settings);
}

CodeChangeStep codeChangeStep(const QString& current, const QString& newCode,
                              const QString& retyped, const QString& storedCode,
                              const QString& key) {
    if (current.isEmpty() || newCode.isEmpty() || retyped.isEmpty())
        return CodeChangeStep::CloseUnchanged;
    if (storedCode.isEmpty() || !matches(normalized(current), storedCode, key))
        return CodeChangeStep::WrongCurrentCode;
    if (normalized(newCode) != normalized(retyped)) return CodeChangeStep::NewCodesDiffer;
    return CodeChangeStep::Save;
}

QString errorMessage(const QString& lead, const DbError& error) {
    return lead + QString::number(error.number) + u'-' + error.text;
}

QString readFailureMessage(const StoredCode& read) {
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
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return db.error();
    if (!schema::createIfMissing(db, QStringLiteral("PWD"))) return db.error();
    return putCode(db, id, code, settings);
}

}  // namespace passwords
