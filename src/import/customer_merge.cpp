#include "import/customer_merge.h"

#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/account_numbers.h"
#include "common/engine_query.h"
#include "common/found.h"
#include "common/text_rules.h"

namespace qbimport {
namespace {

using Row = ParsedCustomerRow;

const QString kNotFound = QStringLiteral("Record Not Found... Creating New Record");

// One customer's rows, whole or not at all, also inside the import's own transaction.
class Savepoint {
public:
    explicit Savepoint(Database& db) : db_(db) {
        active_ = db_.execute(QStringLiteral("SAVEPOINT customer"));
    }
    ~Savepoint() {
        if (!active_) return;
        db_.execute(QStringLiteral("ROLLBACK TO customer"));
        db_.execute(QStringLiteral("RELEASE customer"));
    }
    bool isActive() const { return active_; }
    bool release() {
        active_ = false;
        return db_.execute(QStringLiteral("RELEASE customer"));
    }

private:
    Database& db_;
    bool active_ = false;
};

bool execute(Database& db, const char* sql, std::initializer_list<Bound> values) {
    return bool(EngineQuery(db, sql, values));
}

struct SalesText {
    QString name, code;
    bool twoColons = false;  // "name:middle:code", the first colon not the first character
};

SalesText salesText(const QString& s) {
    const int p1 = s.indexOf(u':') + 1;
    const int p2 = p1 > 1 ? s.indexOf(u':', p1) + 1 : 0;
    SalesText t;
    t.name = p1 > 0 ? s.left(p1 - 1) : s;  // a bare code is its own name
    t.code = p2 > 0 ? s.mid(p2) : s;
    t.twoColons = p2 > 2;
    return t;
}

// Adds the sales person once; a "name:x:code" text renames the one it finds.
bool settleSalesPersonIn(Database& db, const QString& s) {
    if (s.isEmpty()) return true;
    const SalesText t = salesText(s);
    std::optional<qint64> found;
    {
        EngineQuery q(db, "SELECT rowid FROM SALESMEN WHERE SLSID = ? LIMIT 1", {t.code});
        if (!q) return false;
        if (q.next()) found = q.integer(0);
    }
    if (found) {
        if (!t.twoColons) return true;
        return execute(db, "UPDATE SALESMEN SET SLSNAME = ? WHERE rowid = ?", {t.name, *found});
    }
    if (t.code.size() >= 3) return true;  // longer codes are not the plant's
    return execute(db, "INSERT INTO SALESMEN (SLSID, SLSNAME) VALUES (?, ?)", {t.code, t.name});
}

struct ClientMatch {
    qint64 rowid = 0;
    QString acctNo;
};

// The client of exactly this name, after names cut at 25 characters were made whole again: one
// statement reads both, each narrowed by the name index (which ignores case) and then compared
// exactly; the cut names are then written by rowid (an update that finds its rows through the
// index of the column it changes first sets them aside in a table of its own, made and dropped
// for every customer even when it finds none). Only a name that does not begin or end with a
// blank can be a trimmed name; the cut names sort between the cut name itself and the cut name
// followed by "!" (blanks sort before it), or, with blanks in front, among the names that begin
// with a blank.
Found<ClientMatch> matchClient(Database& db, const QString& name) {
    const QString cut = name.left(25);
    const bool mayBeCut = name.size() >= 25 && !cut.startsWith(u' ') && !cut.endsWith(u' ');
    const char* exactOnly =
        "SELECT rowid, ClientID, 1, 0 FROM CLIENT WHERE Name = ?1 AND Name = ?1 COLLATE BINARY "
        "ORDER BY rowid LIMIT 1";
    const char* exactOrCut =
        "SELECT rowid, ClientID, Name = ?1 COLLATE BINARY, cut FROM (SELECT rowid, ClientID, Name, "
        "length(trim(Name)) = 25 AND trim(Name) = ?2 COLLATE BINARY AS cut FROM CLIENT "
        "WHERE Name = ?1 OR (Name >= ?2 AND Name < ?3) OR (Name >= ' ' AND Name < '!')) "
        "WHERE cut OR Name = ?1 COLLATE BINARY";
    std::optional<ClientMatch> match;
    std::vector<qint64> cutRows;
    {
        const std::vector<Bound> values =
            mayBeCut ? std::vector<Bound>{name, cut, cut + u'!'} : std::vector<Bound>{name};
        EngineQuery q(db, mayBeCut ? exactOrCut : exactOnly, values);
        if (!q) return Found<ClientMatch>::failure();
        // The first in table order is the match: a name rarely has more than one row to sort.
        while (q.next()) {
            if (!match || q.integer(0) < match->rowid) match = ClientMatch{q.integer(0), q.text(1)};
            if (q.integer(3) && !q.integer(2)) cutRows.push_back(q.integer(0));
        }
    }
    for (const qint64 row : cutRows)
        if (!execute(db, "UPDATE CLIENT SET Name = ? WHERE rowid = ?", {name, row}))
            return Found<ClientMatch>::failure();
    if (!match) return Found<ClientMatch>::nothing();
    return *match;
}

// The text as SQLite's trim() leaves it: only blanks go, not other white space.
QStringView blanksTrimmed(QStringView text) {
    while (text.startsWith(u' ')) text = text.sliced(1);
    while (text.endsWith(u' ')) text.chop(1);
    return text;
}

QVariant taxCodeColumn(const CustomerValues& p, int length, bool existing) {
    if (!p.taxable) return QStringLiteral("0");
    return existing ? QVariant(p.taxCode.left(length)) : QVariant();
}

CustomerValues prepare(Row& row, bool existing) {
    // The customer window stores an empty text, never Null, for a part left empty.
    for (QString& slot : row.slot)
        if (slot.isNull()) slot = QStringLiteral("");
    CustomerValues p;
    row[Row::State] = row[Row::State].left(2);
    if (row[Row::CreditLimit].isEmpty()) row[Row::CreditLimit] = QStringLiteral("0");
    p.creditLimit = creditLimitOf(row[Row::CreditLimit]);
    row[Row::Phone] = reworkedPhone(row[Row::Phone], existing);
    p.phone = row[Row::Phone].left(13);
    p.taxable = isTaxable(row[Row::Tax]);
    p.taxCode = taxCodeOf(row[Row::Tax]);
    const QString& s = row[Row::Salesman];
    if (!existing && s.size() < 3) p.salesManId = s;
    const SalesText t = salesText(s);
    if (existing && !s.isEmpty() && t.twoColons && t.code.size() < 3) p.salesManId = t.code;
    return p;
}

std::optional<qint64> insertId(Database& db, const char* sql, std::initializer_list<Bound> values) {
    EngineQuery q(db, sql, values);
    if (!q) return std::nullopt;
    return q.lastInsertId();
}

// The inserts of a new customer's rows, each for one customer or a group of kGroup: the columns,
// and the values of one row, `?` for each bound.
enum class NewRows { Clients, Customers, Addresses, Contacts };

const char* newRowsStatement(NewRows table, qsizetype rows) {
    struct Insert {
        const char *head, *row, *tail;
    };
    static const Insert inserts[] = {
        {"INSERT INTO CLIENT (Name, Addr1, Addr2, Addr3, City, State, Zip, Phone, Contact, "
         "PastDue1, PastDue2, PastDue3, PastDue4, Tax, TAXCODE, CreditLimit, ClientID) VALUES ",
         "(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?)", ""},
        // The numbers given to the customers come back with their accounts, in no set order.
        {"INSERT INTO CUSTOMERS (AcctNo, AcctName, Tax, TAXCODEID, MainPhone, CreditLimit, "
         "Pastdue30, Pastdue60, Pastdue90, Pastdue120, AcctTypeID, TermID, SalesManID) VALUES ",
         "(?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 'COD', ?, ?)", " RETURNING CustomerID, AcctNo"},
        {"INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, STREET2, CITY, "
         "STATE, ZIP, MAINADDRESS) VALUES ",
         "(?, 'M', 'Main', ?, ?, ?, ?, ?, -1)", ""},
        {"INSERT INTO CONTACTS (CustomerID, Name, Phone) VALUES ", "(?, ?, ?)", ""}};
    // Made once: a kept statement is known by its text's address.
    static const auto texts = [] {
        std::array<std::array<QByteArray, 2>, std::size(inserts)> made;
        for (size_t t = 0; t < std::size(inserts); ++t)
            for (const qsizetype n : {qsizetype(1), CustomerMerge::kGroup}) {
                QByteArrayList values;
                for (qsizetype i = 0; i < n; ++i) values << inserts[t].row;
                made[t][n == 1 ? 0 : 1] = inserts[t].head + values.join(", ") + inserts[t].tail;
            }
        return made;
    }();
    Q_ASSERT(rows == 1 || rows == CustomerMerge::kGroup);
    return texts[size_t(table)][rows == 1 ? 0 : 1].constData();
}

bool insertRows(Database& db, NewRows table, qsizetype rows, const std::vector<Bound>& values) {
    return bool(EngineQuery(db, newRowsStatement(table, rows), values));
}

// The rows of one customer, or of a group of kGroup, in order, in one statement a table; false
// when one was refused.
bool addCustomers(Database& db, std::span<const WaitingCustomer> customers) {
    const qsizetype n = qsizetype(customers.size());
    std::vector<Bound> values;
    values.reserve(13 * customers.size());
    for (const auto& [row, p] : customers)
        values.insert(
            values.end(),
            {row[Row::Name], row[Row::Address1], row[Row::Address2], row[Row::Address3],
             row[Row::City], row[Row::State], row[Row::Zip], p.phone, row[Row::ContactName],
             p.taxable ? -1 : 0, taxCodeColumn(p, 2, false), p.creditLimit.value_or(0), p.acctNo});
    if (!insertRows(db, NewRows::Clients, n, values)) return false;
    values.clear();
    for (const auto& [row, p] : customers)
        values.insert(values.end(),
                      {p.acctNo, row[Row::Name], p.taxable ? -1 : 0, taxCodeColumn(p, 3, false),
                       p.phone, p.creditLimit.value_or(0), p.termId, p.salesManId});
    QHash<QString, qint64> customerIds;
    {
        EngineQuery q(db, newRowsStatement(NewRows::Customers, n), values);
        if (!q) return false;
        while (q.next()) customerIds.insert(q.text(1), q.integer(0));
    }
    if (customerIds.size() != n) return false;
    std::vector<Bound> contacts;
    values.clear();
    for (const auto& [row, p] : customers) {
        const qint64 id = customerIds.value(p.acctNo);
        values.insert(values.end(), {id, row[Row::Address1], row[Row::Address2], row[Row::City],
                                     row[Row::State], row[Row::Zip]});
        contacts.insert(contacts.end(), {id, row[Row::ContactName], p.phone});
    }
    return insertRows(db, NewRows::Addresses, n, values) &&
           insertRows(db, NewRows::Contacts, n, contacts);
}

// The three look-ups of a customer's rows by a value held exactly.
enum class FirstRowOf { CustomerOfAccount, AddressOfCustomer, ContactOfCustomer };

// Each look-up's statement, made once: a kept statement is known by its text's address.
const char* firstRowStatement(FirstRowOf of) {
    static const std::array<QByteArray, 3> statements = [] {
        const auto make = [](const char* key, const char* table, const char* column) {
            return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                .arg(QLatin1StringView(key), QLatin1StringView(table),
                     accounts::exactly(QLatin1StringView(column)))
                .toUtf8();
        };
        return std::array<QByteArray, 3>{make("CustomerID", "CUSTOMERS", "AcctNo"),
                                         make("AddressID", "ADDRESSES", "CustomerID"),
                                         make("ContactID", "CONTACTS", "CustomerID")};
    }();
    return statements[size_t(of)].constData();
}

// The first row holding exactly `value`; 0 when none; nullopt on failure.
std::optional<qint64> firstRow(Database& db, FirstRowOf of, const Bound& value) {
    EngineQuery q(db, firstRowStatement(of), {value, value});
    if (!q) return std::nullopt;
    return q.next() ? q.integer(0) : 0;
}

bool updateCustomer(Database& db, qint64 clientRow, const Row& row, const CustomerValues& p,
                    QStringList& notes) {
    const QVariant tax = p.taxable ? -1 : 0;
    // No sound limit: the one on file stays.
    const QVariant limit = p.creditLimit ? QVariant(*p.creditLimit) : QVariant();
    if (!execute(db,
                 "UPDATE CLIENT SET Name = ?, Addr1 = ?, Addr2 = ?, Addr3 = ?, "
                 "City = ?, State = ?, Zip = ?, Phone = ?, Contact = ?, "
                 "Tax = ?, TAXCODE = ?, CreditLimit = coalesce(?, CreditLimit) WHERE rowid = ?",
                 {row[Row::Name], row[Row::Address1], row[Row::Address2], row[Row::Address3],
                  row[Row::City], row[Row::State], row[Row::Zip], p.phone, row[Row::ContactName],
                  tax, taxCodeColumn(p, 2, true), limit, clientRow}))
        return false;
    auto customerId = firstRow(db, FirstRowOf::CustomerOfAccount, p.acctNo);
    if (!customerId) return false;
    if (*customerId == 0) {
        notes << kNotFound;
        customerId = insertId(db, "INSERT INTO CUSTOMERS (AcctNo) VALUES (?)", {p.acctNo});
        if (!customerId) return false;
    }
    if (!execute(db,
                 "UPDATE CUSTOMERS SET AcctName = ?, Tax = ?, TAXCODEID = ?, "
                 "MainPhone = ?, CreditLimit = coalesce(?, CreditLimit), TermID = ?, "
                 "SalesManID = coalesce(?, SalesManID) WHERE CustomerID = ?",
                 {row[Row::Name], tax, taxCodeColumn(p, 3, true), p.phone, limit, p.termId,
                  p.salesManId, *customerId}))
        return false;
    auto address = firstRow(db, FirstRowOf::AddressOfCustomer, *customerId);
    if (!address) return false;
    if (*address == 0) {
        notes << kNotFound;
        address = insertId(db, "INSERT INTO ADDRESSES (CustomerID) VALUES (?)", {*customerId});
        if (!address) return false;
    }
    if (!execute(db,
                 "UPDATE ADDRESSES SET ADDRESSTYPEID = 'M', ADDRESSNAME = "
                 "'Main', STREET1 = ?, STREET2 = ?, CITY = ?, STATE = ?, "
                 "ZIP = ?, MAINADDRESS = -1 WHERE AddressID = ?",
                 {row[Row::Address1], row[Row::Address2], row[Row::City], row[Row::State],
                  row[Row::Zip], *address}))
        return false;
    auto contact = firstRow(db, FirstRowOf::ContactOfCustomer, *customerId);
    if (!contact) return false;
    if (*contact == 0) {
        notes << kNotFound;
        return execute(db,
                       "INSERT INTO CONTACTS (CustomerID, Name, Phone) "
                       "VALUES (?, ?, ?)",
                       {*customerId, row[Row::ContactName], p.phone});
    }
    return execute(db, "UPDATE CONTACTS SET Name = ?, Phone = ? WHERE ContactID = ?",
                   {row[Row::ContactName], p.phone, *contact});
}

MergeOutcome failed(const Database& db) {
    MergeOutcome out;
    out.kind = MergeOutcome::Failed;
    out.error = db.error();
    if (!out.error.isError()) out.error = {1, QStringLiteral("the database is not reachable")};
    return out;
}

}  // namespace

QString reworkedPhone(const QString& phone, bool existingCustomer) {
    QString ph = phone;
    if (ph.size() > 13) {
        const int open = ph.indexOf(u'(');
        if (open >= 0) ph.remove(open, 1);
        const int close = ph.indexOf(u')');
        if (close >= 1) ph[close] = u'-';
        if (existingCustomer) ph.truncate(13);
    }
    ph.remove(u' ');
    return ph;
}

bool isTaxable(const QString& taxText) {
    return !(taxText.startsWith(u'N') || taxText.startsWith(u'0'));
}

QString taxCodeOf(const QString& taxText) {
    const int colon = taxText.indexOf(u':');
    if (colon < 0) return taxText;
    const QString code = taxText.mid(colon + 1);
    return code.isEmpty() ? taxText.left(colon) : code;
}

namespace {

// The largest number any account begins with; 99 when none begins with a number above 0.
std::optional<long long> highestAccountNumber(Database& db) {
    long long highest = 0;
    auto q =
        db.select(QStringLiteral("SELECT ClientID FROM CLIENT UNION ALL "
                                 "SELECT AcctNo FROM CUSTOMERS"));
    if (!q) return std::nullopt;
    while (q->next())
        highest =
            std::max(highest, text::roundHalfEven(text::numericValue(q->value(0).toString())));
    return highest == 0 ? 99 : highest;
}

// The numbers that customers, client rows, jobs and archived jobs hold between two bounds, asked
// in one statement; made once for each case, as a kept statement is known by its text's address.
const char* heldNumbersStatement(bool withArchive) {
    static const std::array<QByteArray, 2> statements = [] {
        const std::pair<const char*, const char*> holders[] = {{"CUSTOMERS", "AcctNo"},
                                                               {"CLIENT", "ClientID"},
                                                               {"JOBLOG", "AcctNo"},
                                                               {"JOBARCH", "AcctNo"}};
        QStringList asked;
        for (const auto& [table, column] : holders)
            asked << QStringLiteral("SELECT trim(%1) FROM %2 WHERE %3")
                         .arg(QLatin1StringView(column), QLatin1StringView(table),
                              accounts::sameAccountBetween(QLatin1StringView(column)));
        const QByteArray withArchive = asked.join(QStringLiteral(" UNION ALL ")).toUtf8();
        asked.removeLast();
        return std::array<QByteArray, 2>{asked.join(QStringLiteral(" UNION ALL ")).toUtf8(),
                                         withArchive};
    }();
    return statements[withArchive ? 1 : 0].constData();
}

// A new account's number as it is written: six digits at least.
QString accountText(long long number) {
    return QString::number(number).rightJustified(6, u'0');
}

}  // namespace

void CustomerMerge::forget(std::optional<long long> highestBefore) {
    highestAccount_ = highestBefore;
    terms_.reset();
    settledSales_.clear();
}

void CustomerMerge::startTransaction() {
    waiting_.clear();
    settledSales_.clear();
    archiveExists_.reset();
    heldNumbers_.reset();
}

bool CustomerMerge::settleSalesPerson(Database& db, const QString& s) {
    if (settledSales_.contains(s)) return true;
    if (!settleSalesPersonIn(db, s)) return false;
    settledSales_.insert(s);
    return true;
}

// Whether any account holds `number`, as customers::accountNumberInUse judges it. The numbers held
// among the next kHeldRun are read at once: a number is held when one is that number exactly (its
// digits, blanks around it not counting), and of the numbers of one length, those from one to
// another sort between the two, also when trimmed and without case.
std::optional<bool> CustomerMerge::numberHeld(Database& db, long long number) {
    if (!heldNumbers_ || number < heldNumbers_->from || number > heldNumbers_->to) {
        if (!archiveExists_) archiveExists_ = db.tableExists(QStringLiteral("JOBARCH"));
        const QString from = accountText(number);
        long long lastOfLength = 1;
        for (qsizetype digit = 0; digit < from.size(); ++digit) lastOfLength *= 10;
        const long long to = std::min(number + kHeldRun - 1, lastOfLength - 1);
        const QString last = accountText(to);
        // Each table that holds account numbers is asked between the same two; the archive's
        // is the last of four.
        std::vector<Bound> bounds;
        for (int holder = 0; holder < (*archiveExists_ ? 4 : 3); ++holder)
            bounds.insert(bounds.end(), {from, last});
        EngineQuery q(db, heldNumbersStatement(*archiveExists_), bounds);
        if (!q) return std::nullopt;
        HeldNumbers read{number, to, {}};
        while (q.next()) read.held.insert(q.text(0));
        heldNumbers_ = std::move(read);
    }
    return heldNumbers_->held.contains(accountText(number));
}

std::optional<QString> CustomerMerge::newAccountNumber(Database& db) {
    // Read once; then counted on here, each number checked free through the account indexes
    // (another station may have numbered an account since).
    if (!highestAccount_) highestAccount_ = highestAccountNumber(db);
    if (!highestAccount_) return std::nullopt;
    for (;;) {
        const long long number = ++*highestAccount_;
        const auto held = numberHeld(db, number);
        if (!held) return std::nullopt;
        if (!*held) return accountText(number);
    }
}

std::optional<qint64> CustomerMerge::termsNumber(Database& db, const QString& terms) {
    if (!terms_) {
        auto q = db.select(QStringLiteral("SELECT TermID, TermName FROM TERMS ORDER BY rowid"));
        if (!q) return std::nullopt;
        QHash<QString, qint64> read;
        while (q->next()) {  // the first of equal names, in table order, is the one matched
            const QString name = q->value(1).toString().toCaseFolded();
            if (!q->value(1).isNull() && !read.contains(name))
                read.insert(name, q->value(0).toLongLong());
        }
        terms_ = std::move(read);
    }
    const QString key = terms.toCaseFolded();
    if (auto found = terms_->constFind(key); found != terms_->cend()) return *found;
    if (terms.isEmpty()) return 0;
    const auto id =
        insertId(db, "INSERT INTO TERMS (TermName, Description) VALUES (?, ?)", {terms, terms});
    if (!id) return std::nullopt;
    terms_->insert(key, *id);
    return id;
}

MergeOutcome CustomerMerge::merge(Database& db, ParsedCustomerRow& row) {
    Savepoint transaction(db);
    if (!transaction.isActive()) return failed(db);
    const auto highest = highestAccount_;
    MergeOutcome out = mergeOne(db, row, false);
    if (out.kind == MergeOutcome::Failed || transaction.release()) return out;
    forget(highest);
    return failed(db);
}

MergeOutcome CustomerMerge::mergeGrouped(Database& db, ParsedCustomerRow& row) {
    return mergeOne(db, row, true);
}

bool CustomerMerge::addNew(Database& db, const ParsedCustomerRow& row, const CustomerValues& p,
                           bool grouped) {
    if (!grouped) return addCustomers(db, std::array{WaitingCustomer{row, p}});
    waiting_.push_back({row, p});
    return qsizetype(waiting_.size()) < kGroup || writeWaiting(db);
}

// Its exact name, or the name cut at 25 characters that this one makes whole (blanks around it
// not counting); a few more than those, never fewer.
bool CustomerMerge::waitingClientFor(const QString& name) const {
    const QStringView cut = QStringView(name).left(25);
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const WaitingCustomer& waiting) {
        const QString& waitingName = waiting.row[Row::Name];
        return waitingName == name || blanksTrimmed(waitingName) == cut;
    });
}

bool CustomerMerge::writeWaiting(Database& db) {
    bool written = true;
    if (qsizetype(waiting_.size()) == kGroup)
        written = addCustomers(db, waiting_);
    else
        for (const WaitingCustomer& one : waiting_)
            if (!(written = addCustomers(db, {&one, 1}))) break;
    waiting_.clear();
    return written;
}

MergeOutcome CustomerMerge::mergeOne(Database& db, ParsedCustomerRow& row, bool grouped) {
    auto forgetting = qScopeGuard([this, highest = highestAccount_] { forget(highest); });
    if (!settleSalesPerson(db, row[Row::Salesman])) return failed(db);
    const auto termId = termsNumber(db, row[Row::Terms]);
    if (!termId) return failed(db);
    MergeOutcome out;
    const QString& name = row[Row::Name];
    if (!name.isEmpty()) {
        // A client still waiting is written before it is looked for.
        if (waitingClientFor(name) && !writeWaiting(db)) return failed(db);
        const auto match = matchClient(db, name);
        if (match.failed()) return failed(db);
        CustomerValues p = prepare(row, match.found());
        p.termId = *termId;
        if (!p.creditLimit) out.creditLimitLeft = row[Row::CreditLimit];
        if (match.found()) {
            // The customers before it are written first, so that every table's rows keep the
            // file's order.
            if (!writeWaiting(db)) return failed(db);
            p.acctNo = match->acctNo;
            if (!updateCustomer(db, match->rowid, row, p, out.notes)) return failed(db);
            out.kind = MergeOutcome::Updated;
        } else {
            const auto number = newAccountNumber(db);
            if (!number) return failed(db);
            p.acctNo = *number;
            if (!addNew(db, row, p, grouped)) return failed(db);
            out.kind = MergeOutcome::Added;
        }
        out.acctNo = p.acctNo;
    }
    forgetting.dismiss();
    return out;
}

std::optional<double> creditLimitOf(const QString& text) {
    const std::optional<double> limit = text::typedNumber(text);
    if (!limit || *limit < 0 || *limit > kHighestCreditLimit) return std::nullopt;
    return *limit + 0.0;  // "-0" is 0
}

}  // namespace qbimport
