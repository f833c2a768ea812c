#include "common/raw_rows.h"

#include <sqlite3.h>

#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <utility>

#include "common/lock_retry.h"

namespace {

bool bindAll(sqlite3_stmt* statement, const QVariantList& values) {
    int index = 0;
    for (const QVariant& value : values) {
        ++index;
        int result = SQLITE_OK;
        if (value.isNull()) {
            result = sqlite3_bind_null(statement, index);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                   value.typeId() == QMetaType::Bool) {
            result = sqlite3_bind_int64(statement, index, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            result = sqlite3_bind_double(statement, index, value.toDouble());
        } else {
            const QByteArray text = value.toString().toUtf8();
            result = sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
        }
        if (result != SQLITE_OK) return false;
    }
    return true;
}

// Whether the bytes are digits where `mask` has 0xFF, all eight tested at once: a digit's
// byte XOR '0' is 0 to 9, and 0x76 added to any other reaches the top bit (or has it already).
bool digitsAt(quint64 bytes, quint64 mask) {
    const quint64 v = (bytes ^ 0x3030303030303030ULL) & mask;
    return (((v + 0x7676767676767676ULL) | v) & mask & 0x8080808080808080ULL) == 0;
}

int daysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    return kDays[m - 1] + (m == 2 && leap);
}

// The Julian day of a day of the Gregorian calendar (year 1 or later), computed here rather than
// by QDate's calendar, whose checks and calls cost more than the arithmetic: every report reads
// several dates of every job.
std::optional<qint64> julianDay(int y, int m, int d) {
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysIn(y, m)) return std::nullopt;
    const int a = (14 - m) / 12;
    const qint64 years = y + 4800 - a, months = m + 12 * a - 3;
    return d + (153 * months + 2) / 5 + 365 * years + years / 4 - years / 100 + years / 400 - 32045;
}

using Month = IsoMonth::Month;

// The month of a text of the form YYYY-MM-DD, its day not looked at; no days when the year or
// the month is none.
std::optional<Month> isoMonth(const char* text, qsizetype length) {
    if (length != 10 || text[4] != '-' || text[7] != '-' ||
        !digitsAt(qFromLittleEndian<quint64>(text), 0x00FFFF00FFFFFFFFULL))  // "YYYY-MM-"
        return std::nullopt;
    const auto at = [&](int i) { return text[i] - '0'; };
    const int y = at(0) * 1000 + at(1) * 100 + at(2) * 10 + at(3), m = at(5) * 10 + at(6);
    const std::optional<qint64> first = julianDay(y, m, 1);
    if (!first) return Month{};
    return Month{*first - 1, daysIn(y, m)};
}

// The Julian day of the month's text by its two digits of a day: 0 when the month has no such
// day, below 0 when they are not digits. A number rather than an optional date, which is
// returned through memory and read back at a cost, for the reports' several dates a row.
qint64 dayIn(const Month& month, const char* text) {
    if (!digitsAt(qFromLittleEndian<quint16>(text + 8), 0xFFFF)) return -1;
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    return day >= 1 && day <= month.days ? month.dayZero + day : 0;
}

QDate dateOf(qint64 julianDay) {
    return julianDay > 0 ? QDate::fromJulianDay(julianDay) : QDate();
}

}  // namespace

QDate isoDate(const char* text, qsizetype length) {
    if (const std::optional<Month> month = isoMonth(text, length))
        if (const qint64 day = dayIn(*month, text); day >= 0) return dateOf(day);
    if (length == 0) return QDate();
    return QDate::fromString(QString::fromUtf8(text, length), Qt::ISODate);
}

QDate IsoMonth::date(const char* text, qsizetype length) {
    if (length != 10 || qFromLittleEndian<quint64>(text) != head_) {
        const std::optional<Month> month = isoMonth(text, length);
        if (!month) return isoDate(text, length);
        head_ = qFromLittleEndian<quint64>(text);
        month_ = *month;
    }
    if (const qint64 day = dayIn(month_, text); day >= 0) return dateOf(day);
    return isoDate(text, length);
}

std::optional<RawRows> RawRows::select(const QString& filePath, const QString& sql,
                                       const QVariantList& values, DbError& error, Locks locks) {
    RawRows rows;
    rows.filePath_ = filePath;
    // The file's name as a URI, escaped: a folder's name may hold '#', '?' or '%'.
    const QByteArray uri = QUrl::fromLocalFile(filePath).toEncoded() +
                           (locks == Locks::ReadPast ? QByteArrayLiteral("?mode=ro&immutable=1")
                                                     : QByteArrayLiteral("?mode=ro"));
    auto fail = [&] {
        error = {rows.db_ ? sqlite3_errcode(rows.db_) & 0xFF : SQLITE_CANTOPEN,
                 rows.db_ ? QString::fromUtf8(sqlite3_errmsg(rows.db_))
                          : QStringLiteral("Database file not found: %1").arg(filePath)};
        return std::nullopt;
    };
    const int opened =
        sqlite3_open_v2(uri.constData(), &rows.db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) return fail();
    // Reading the schema takes the lock too.
    const QByteArray text = sql.toUtf8();
    int prepared = SQLITE_OK;
    waitForLock(rows.filePath_, rows.lockWaitSetter(), [&] {
        prepared = sqlite3_prepare_v2(rows.db_, text.constData(), int(text.size()),
                                      &rows.statement_, nullptr);
        return prepared != SQLITE_BUSY;
    });
    if (prepared != SQLITE_OK || !bindAll(rows.statement_, values)) return fail();
    return rows;
}

std::function<void(int)> RawRows::lockWaitSetter() const {
    return [db = db_](int ms) { lockretry::setLockWait(db, ms); };
}

// Only the first step takes the read lock; the rows after it are read under it.
int RawRows::firstStep() {
    int result = SQLITE_OK;
    waitForLock(filePath_, lockWaitSetter(), [&] {
        result = sqlite3_step(statement_);
        if (result != SQLITE_BUSY) return true;
        sqlite3_reset(statement_);  // to be run again, its values still bound
        return false;
    });
    return result;
}

RawRows::RawRows(RawRows&& other) noexcept
    : filePath_(std::move(other.filePath_)),
      db_(other.db_),
      statement_(other.statement_),
      stepped_(other.stepped_),
      error_(std::move(other.error_)),
      blocks_(std::move(other.blocks_)),
      shared_(std::move(other.shared_)),
      sharedBlocks_(std::move(other.sharedBlocks_)),
      months_(other.months_) {
    other.db_ = nullptr;
    other.statement_ = nullptr;
}

RawRows::~RawRows() {
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
}

bool RawRows::next() {
    if (!statement_ || failed()) return false;
    const int result = std::exchange(stepped_, true) ? sqlite3_step(statement_) : firstStep();
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE)
        error_ = {sqlite3_errcode(db_) & 0xFF, QString::fromUtf8(sqlite3_errmsg(db_))};
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    return false;
}

bool RawRows::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

QByteArray RawRows::bytes(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QByteArray::fromRawData(text, sqlite3_column_bytes(statement_, column));
}

QString RawRows::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement_, column)) : QString();
}

QString RawRows::blockText(int column) {
    return blocks_.add(bytes(column));
}

QString RawRows::sharedText(int column) {
    if (size_t(column) >= shared_.size()) shared_.resize(size_t(column) + 1);
    const QByteArray text = bytes(column);
    return shared_[size_t(column)].of(text, [&] { return sharedBlocks_.add(text); });
}

qint64 RawRows::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double RawRows::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

QDate RawRows::date(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text) return QDate();
    const qsizetype length = sqlite3_column_bytes(statement_, column);
    if (size_t(column) < months_.size()) return months_[size_t(column)].date(text, length);
    return isoDate(text, length);
}

qsizetype RawRows::countOf(const QString& filePath, const QString& sql,
                           const QVariantList& values) {
    DbError ignored;
    auto rows = select(filePath, sql, values, ignored);
    return rows && rows->next() ? qsizetype(rows->integer(0)) : 0;
}

qsizetype RawRows::rowidSpan(const QString& filePath, const QString& table) {
    // A row given a rowid far from the others (by hand, by another program) would ask for more
    // room than the machine has: past this the read grows its list as it goes.
    constexpr qsizetype kMostRows = qsizetype(1) << 22;
    // Each bound a query of its own: an expression of max() and min() reads the whole table.
    const qsizetype span = countOf(filePath, QStringLiteral("SELECT (SELECT max(rowid) FROM %1) -"
                                                            " (SELECT min(rowid) FROM %1) + 1")
                                                 .arg(table));
    return std::clamp<qsizetype>(span, 0, kMostRows);
}
