// Writes the benchmark plant: a program folder whose Data/DOVovu.dud holds five years of a
// plant ten times a real one, and whose Data/WXyymm.dat is the current month's activity file.
//
//   make_plant <folder> [--today=YYYY-MM-DD]
//
// The same folder and day always give the same plant (a fixed random seed). Shapes follow a
// growing plant: postings per day rise over the years, most postings land on jobs started in the
// last days, a few long jobs collect thousands of postings, and every employee's day has its
// start shift, lunch and end shift events as the station records them.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/file_names.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/posting_line.h"

namespace {

// Sizes of the plant.
constexpr int kJobs = 100000;
// Of the 5000 jobs left open (Status 0), 4500 are the newest by number and 500 are drawn at random
// from the older ones, so the pickers also carry jobs that nobody closed.
constexpr int kOpenJobs = 5000;
constexpr int kOpenOldJobs = 500;  // forgotten jobs among the open ones
// The total over all five years, the current month's 100000 included; postingsPerDay hands out
// what is left after the month to the days before it.
constexpr long kPostings = 5000000;
constexpr int kMonthPostings = 100000;  // the current month, and the lines of its file
constexpr int kEmployees = 100;
constexpr int kDepartments = 20;
constexpr int kOperations = 300;
constexpr int kCustomers = 2000;
constexpr int kCsrs = 30;
constexpr int kStockItems = 500;
constexpr int kLongJobs = 20;
constexpr int kLongJobDays = 60;
// DayPlanner stops offering a long job once its postings reach this count, so no job's row count
// goes past the cap.
constexpr int kLongJobCap = 30000;  // the location window counts a job's rows in 16 bits
// Job numbers are this plus the job's index, padded to 8 digits: "00200001" to "00300000".
constexpr int kFirstJob = 200001;
// The department id that holds the break operations (Lunch, Start Shift and so on) instead of
// production work; with twoDigits(9) it is the ninth department, "Time Clock".
const char* const kTimeClock = "09";

// Never returns, so callers check an error and go straight on; a half-written database is left as
// it is.
[[noreturn]] void fail(const char* what, const char* detail) {
    std::fprintf(stderr, "make_plant: %s: %s\n", what, detail);
    std::exit(1);
}

// A small deterministic generator (splitmix64): the same plant on every machine.
class Random {
public:
    // Every draw comes from this one state, so the same seed and the same sequence of calls give
    // the same plant.
    explicit Random(quint64 seed) : state_(seed) {}
    // Each call moves the state on by a fixed step and mixes it into the returned value.
    quint64 next() {
        quint64 z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // The top 53 bits scaled into [0, 1), so every value is exact in a double and 1.0 is never
    // returned.
    double unit() { return double(next() >> 11) / double(1ULL << 53); }
    // A value in [0, n), since unit() is below 1; below(0) gives 0.
    int below(int n) { return int(unit() * n); }
    // Both ends included: between(1, 14) is 1 + below(14), so 1 to 14.
    int between(int low, int high) { return low + below(high - low + 1); }
    template <typename T>
    const T& pick(const std::vector<T>& list) {
        return list[size_t(below(int(list.size())))];
    }

private:
    quint64 state_;
};

// --- SQLite, directly: the fastest way to write millions of rows ---------------------------

class Statement {
public:
    // A statement that cannot be prepared ends the program, naming the SQL; every INSERT is
    // prepared once and run for many rows.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            fail(sql, sqlite3_errmsg(db));
    }
    // Finalized when the Statement goes out of scope, which must happen before sqlite3_close in
    // main.
    ~Statement() { sqlite3_finalize(statement_); }
    // SQLite numbers its parameters from 1, so the pre-increment binds the first call of a row to
    // parameter 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 dies
    // when this returns.
    Statement& text(const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(statement_, ++index_, utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // A length of -1 makes SQLite read up to the terminating NUL.
    Statement& text(const char* value) {
        sqlite3_bind_text(statement_, ++index_, value, -1, SQLITE_TRANSIENT);
        return *this;
    }
    // Binds as a REAL; integer() below binds as a 64-bit INTEGER, so the choice sets the stored
    // type.
    Statement& number(double value) {
        sqlite3_bind_double(statement_, ++index_, value);
        return *this;
    }
    Statement& integer(qint64 value) {
        sqlite3_bind_int64(statement_, ++index_, value);
        return *this;
    }
    Statement& null() {
        sqlite3_bind_null(statement_, ++index_);
        return *this;
    }
    // An INSERT yields no rows, so anything but SQLITE_DONE is an error. The reset and the index
    // going back to 0 let the next row bind its values from parameter 1 again.
    void run() {
        if (sqlite3_step(statement_) != SQLITE_DONE) fail("insert", sqlite3_errmsg(db_));
        sqlite3_reset(statement_);
        index_ = 0;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int index_ = 0;
};

void exec(sqlite3* db, const QByteArray& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        fail(sql.left(80).constData(), error);
}

// The same schema the demo plant's database is built from, read from the source tree named at
// compile time.
QByteArray schema() {
    QFile file(QStringLiteral(JT_SOURCE_DIR "/data/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) fail("data/schema.sql", "cannot be read");
    return file.readAll();
}

// --- Names ----------------------------------------------------------------------------------

const QStringList kFirstNames = {
    "Maria",  "Tom",      "Dana",  "Raj",    "Ellen", "Kevin",  "José",     "Zoë",
    "Søren",  "François", "Ana",   "Björn",  "Chloé", "Dmitri", "Eléonore", "Fatima",
    "Günter", "Hélène",   "Ian",   "Jürgen", "Kai",   "Léa",    "Mårten",   "Noël",
    "Oskar",  "Paula",    "Renée", "Siân",   "Tomás", "Ursula", "Víctor",   "Wanda"};
const QStringList kLastNames = {"O'Hara", "Lopez",  "Becker",    "Núñez",   "Brontë",   "D'Angelo",
                                "Müller", "Patel",  "Whitfield", "Marsh",   "Sørensen", "Côté",
                                "O'Neil", "Łukasz", "Ibáñez",    "Schäfer", "Dubois",   "McKay",
                                "Ngata",  "Åberg",  "Kowalski",  "Gómez",   "Lefèvre",  "Yilmaz"};

// Twenty names, one per department: department twoDigits(d) takes the name at index d - 1.
const QStringList kDepartmentNames = {
    "Prepress",      "Press",         "Bindery",          "Shipping",         "Maintenance",
    "Digital Press", "Large Format",  "Mailing Services", "Time Clock",       "Finishing",
    "Die Cutting",   "Foil Stamping", "Embossing",        "Wide Format",      "Quality Control",
    "Warehouse",     "Plate Room",    "Ink Room",         "Customer Pick-up", "Design Studio"};

// Forty names; addDepartments picks among them by (d * 7 + k) modulo their count.
const QStringList kOperationNames = {
    "Make Ready",       "Running",          "Wash Up",      "Color Change", "Cutting",
    "Folding",          "Collating",        "Stitching",    "Drilling",     "Padding",
    "Packing",          "Delivery",         "Mailing",      "Press Repair", "Cleaning",
    "Preventive Maint", "Design Layout",    "Proofing",     "Plate Making", "Scanning",
    "Trimming",         "Laminating",       "Scoring",      "Perforating",  "Numbering",
    "Shrink Wrap",      "Inkjet Address",   "Inserting",    "Sorting",      "Gluing",
    "Die Make Ready",   "Foil Set-up",      "Inspection",   "Pick & Pack",  "Re-run",
    "Customer's Proof", "Crème Stock Prep", "Spot Varnish", "Hand Work",    "Counting"};

// Customer names pair these 25 with the 20 below, which gives 500 distinct names before a " #n"
// suffix is needed.
const QStringList kCustomerFirst = {
    "Harbor View", "O'Malley's",   "Café Lumière", "Müller & Söhne", "Riverside",
    "Cobalt",      "Maple Street", "Tri-County",   "Señor Pepe's",   "Blue Heron",
    "Northgate",   "St. Agnes'",   "Crèmerie",     "Granite Peak",   "Lakeshore",
    "Pioneer",     "Summit",       "Æble",         "Willow Creek",   "Ironwood",
    "D'Arcy",      "Golden Gate",  "Évora",        "Oak & Ash",      "Silver Birch"};
const QStringList kCustomerLast = {"Dental Group",
                                   "Pub & Grill",
                                   "Bakery",
                                   "Brewing Company",
                                   "Realty",
                                   "School District",
                                   "Hospital Foundation",
                                   "Law Offices",
                                   "Auto Body",
                                   "Florists",
                                   "Credit Union",
                                   "Church",
                                   "Veterinary Clinic",
                                   "Hardware",
                                   "Insurance Agency",
                                   "Yacht Club",
                                   "Pharmacy",
                                   "Coffee Roasters",
                                   "Golf Club",
                                   "Library Friends"};

const QStringList kCities = {"Fairhaven", "Linden Falls", "Port Ellery",  "Mount Corrin",
                             "Bayside",   "Québec Point", "Coeur d'Alene"};

// id is what PROD stores as ProductID and JOBLOG as ProdCode.
struct Product {
    const char* id;
    const char* name;
    const char* work;  // the start of a job's description
};
const std::vector<Product> kProducts = {
    {"01", "Business Cards", "Business cards, 4/4 on 14pt C2S cover"},
    {"02", "Letterhead & Envelopes", "Letterhead and #10 envelopes, 2 colors"},
    {"03", "Brochures & Flyers", "Tri-fold brochures, 4/4, scored and folded"},
    {"04", "Booklets & Catalogs", "Catalog, 48 pages plus cover, perfect bound"},
    {"05", "NCR Forms", "3-part NCR forms, numbered in red, padded 50 sets"},
    {"06", "Postcards & Mailers", "Postcards, 4/4, 6 x 9, mailing panel on back"},
    {"07", "Posters", "Posters, 18\" x 24\", 4/0 on 100# gloss"},
    {"08", "Labels", "Roll labels, die cut, 3\" round"},
    {"09", "Banners", "Vinyl banner, 3' x 8', grommets every 2'"},
    {"10", "Menus", "Menus, laminated, 11 x 17 folded"},
    {"11", "Invitations", "Invitations, letterpress, envelopes lined"},
    {"12", "Newsletters", "Newsletter, 8 pages, 2 colors, self-mailer"}};

const QStringList kStockKinds = {"Gloss Cover", "Gloss Text", "Offset Text", "Bond",
                                 "C2S Cover",   "Linen",      "NCR",         "Vinyl",
                                 "Matte Text",  "Kraft",      "Crème Laid",  "Label Stock"};

// The line number is zero-padded to four digits: a draw of 42 gives "(555) 345-0042".
QString phone(Random& random) {
    return QStringLiteral("(555) %1-%2")
        .arg(random.between(200, 999))
        .arg(random.between(0, 9999), 4, 10, QChar(u'0'));
}

// 9 gives "09"; department and employee codes are made this way.
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// --- Master data ----------------------------------------------------------------------------

struct Employee {
    // dept is the employee's home department id, from which most of their operations are drawn.
    QString id, name, dept;
};
struct Operation {
    // code is the department id followed by a three-digit number, e.g. "03001"; desc is its name.
    QString code, dept, desc;
};
struct Customer {
    QString acctNo, name, phone, csr;
};

// What has been written so far, kept in memory so that later steps can pick departments, employees
// and customers by index without reading the database back.
struct Plant {
    QDate today;
    std::vector<QString> deptIds;  // production departments, not the time clock
    QMap<QString, QString> deptNames;
    std::vector<Operation> operations;
    QMap<QString, std::vector<int>> operationsOf;  // department -> indices into operations
    std::vector<Employee> employees;
    // The SALESMEN ids, from which each customer's CSR is drawn.
    std::vector<QString> csrs;
    std::vector<Customer> customers;
    // STOCK ids, drawn for JOBLOG rows and for the stock rows of JOB.
    std::vector<QString> stock;
};

// Departments 01 to 20 with their operations. The 295 production operations over 19 departments
// give 15 each plus a remainder of 10, so the first ten production departments get 16: 10 * 16 + 9
// * 15 + the 5 breaks = 300.
void addDepartments(sqlite3* db, Plant& plant, Random& random) {
    Statement dept(db,
                   "INSERT INTO DEPTS (DeptID, Dept, CostPerHour, PercentMarkup, HrsDay) "
                   "VALUES (?, ?, ?, ?, ?)");
    Statement opn(db,
                  "INSERT INTO OPN (Opn, DeptID, OpCode, \"Desc\", Percent) VALUES "
                  "(?, ?, ?, ?, ?)");
    // The order matters: DayPlanner takes index 0 for lunch, 2 for the start and 3 for the end of
    // a shift.
    const QStringList breaks = {"Lunch", "Break", "Start Shift", "End Shift", "Shift Information"};
    const int production = kDepartments - 1;
    const int perDept = (kOperations - int(breaks.size())) / production;
    int extra = (kOperations - int(breaks.size())) % production;
    for (int d = 1; d <= kDepartments; ++d) {
        const QString id = twoDigits(d);
        const bool clock = id == QLatin1String(kTimeClock);
        plant.deptNames[id] = kDepartmentNames[d - 1];
        // The time clock has no cost, no markup and an 8-hour day. Every other department costs 30
        // to 120 an hour, has a markup of 0 to 25 in steps of 5, and works 8 or 16 hours.
        dept.text(id)
            .text(kDepartmentNames[d - 1])
            .number(clock ? 0 : random.between(30, 120))
            .integer(clock ? 0 : random.between(0, 5) * 5)
            .integer(clock ? 8 : 8 * random.between(1, 2))
            .run();
        if (!clock) plant.deptIds.push_back(id);
        // Only a production department takes one from extra, because the ternary evaluates just
        // its chosen branch.
        const int count = clock ? int(breaks.size()) : perDept + (extra-- > 0 ? 1 : 0);
        for (int k = 1; k <= count; ++k) {
            // For d = 3 and k = 1, (21 + 1) % 40 = 22 gives "Scoring"; the time clock takes its
            // names from breaks in order.
            const QString desc = clock ? breaks[k - 1]
                                       : kOperationNames[(d * 7 + k) % kOperationNames.size()] +
                                             (k > kOperationNames.size() / 2 ? " II" : "");
            // OPN stores the last three digits as Opn ("001") and the whole code ("03001") as
            // OpCode. Percent is 50 for the third and tenth operation of a department, 100
            // otherwise, and 0 on the time clock.
            const Operation op{id + QStringLiteral("%1").arg(k, 3, 10, QChar(u'0')), id, desc};
            opn.text(op.code.right(3))
                .text(id)
                .text(op.code)
                .text(desc)
                .integer(clock ? 0 : (k % 7 == 3 ? 50 : 100))
                .run();
            plant.operations.push_back(op);
        }
    }
    // Filled after the loop, once plant.operations no longer grows; each department's list is in
    // code order.
    for (size_t i = 0; i < plant.operations.size(); ++i)
        plant.operationsOf[plant.operations[i].dept].push_back(int(i));
    // Records 1 to 5 name the time-clock codes "09001" to "09005", the same codes the break
    // operations got above.
    Statement concur(db, "INSERT INTO CONCUR (recnum, OpCode) VALUES (?, ?)");
    for (int k = 1; k <= int(breaks.size()); ++k)
        concur.integer(k)
            .text(QString::fromLatin1(kTimeClock) + QStringLiteral("00%1").arg(k))
            .run();
}

// The loop runs until 100 employees are written. i counts every draw, skipped duplicates included,
// so a skipped name shifts the home department given to those after it.
void addEmployees(sqlite3* db, Plant& plant, Random& random) {
    Statement row(db,
                  "INSERT INTO EMPLOYEES (EmplID, Name, Phone, SSN, HrsPerDay, Address, City, "
                  "State, Zip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSet<QString> nameFields;
    for (int i = 1; plant.employees.size() < size_t(kEmployees); ++i) {
        const QString name = kFirstNames[random.below(int(kFirstNames.size()))] + u' ' +
                             kLastNames[random.below(int(kLastNames.size()))];
        // The station tells employees apart by the first 13 characters of their names.
        if (nameFields.contains(PostingLine::nameField(name))) continue;
        nameFields.insert(PostingLine::nameField(name));
        // Codes 01 to 99, and one of letters, as the scan box takes any two characters.
        const int n = int(plant.employees.size()) + 1;
        // n is 1 to 100: "01" to "99", then "A1" for the hundredth.
        const QString id = n < 100 ? twoDigits(n) : QStringLiteral("A1");
        const Employee employee{id, name, plant.deptIds[size_t(i) % plant.deptIds.size()]};
        row.text(id)
            .text(name)
            .text(phone(random))
            .text(QStringLiteral("900-%1-%2")
                      .arg(random.between(10, 99))
                      .arg(random.between(1000, 9999)))
            .number(random.below(4) == 0 ? 7.5 : 8.0)
            .text(QStringLiteral("%1 %2 Street")
                      .arg(random.between(1, 2999))
                      .arg(kLastNames[random.below(int(kLastNames.size()))]))
            .text(kCities[random.below(int(kCities.size()))])
            .text("OH")
            .text(QString::number(random.between(45001, 45999)))
            .run();
        plant.employees.push_back(employee);
    }
}

// A CSR id is the person's initials in capitals. If those are taken, the second letter becomes 'A'
// plus the count so far modulo 26 (the sixth CSR gets "MF" for a taken "ML"). If that is taken
// too, the draw is thrown away and made again.
void addCsrs(sqlite3* db, Plant& plant, Random& random) {
    Statement row(db,
                  "INSERT INTO SALESMEN (SLSID, SLSNAME, SLSADDR, SLSCITY, SLSSTATE, SLSZIP, "
                  "SLSPHN, SLSCOMM, SLSSSN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSet<QString> ids;
    while (plant.csrs.size() < size_t(kCsrs)) {
        const QString first = kFirstNames[random.below(int(kFirstNames.size()))];
        QString last = kLastNames[random.below(int(kLastNames.size()))];
        // remove() strips apostrophes from last in place, so "O'Hara" gives its "O" from "OHara".
        QString id = (first.left(1) + last.remove(u'\'').left(1)).toUpper();
        if (ids.contains(id)) id = id.left(1) + QChar(char16_t(u'A' + plant.csrs.size() % 26));
        if (ids.contains(id)) continue;
        ids.insert(id);
        row.text(id)
            .text(first + u' ' + kLastNames[random.below(int(kLastNames.size()))])
            .text(QStringLiteral("%1 Elm Street").arg(random.between(1, 999)))
            .text(kCities[random.below(int(kCities.size()))])
            .text("OH")
            .text(QString::number(random.between(45001, 45999)))
            .text(phone(random))
            .text(random.below(2) ? "5" : "4.5")
            .text(QStringLiteral("900-%1-%2")
                      .arg(random.between(10, 99))
                      .arg(random.between(1000, 9999)))
            .run();
        plant.csrs.push_back(id);
    }
}

// Three indices in five get a number: index 7 gives "0100107". The others are made of letters:
// index 3, "Müller & Söhne Dental Group", decomposes ü and ö so only ASCII letters stay, takes
// "MULLE", then the last three digits of "0003" and 3 / 1000 = 0, giving "MULLE0030".
QString accountNumber(const QString& name, int index) {
    if (index % 5 < 3) return QStringLiteral("0%1").arg(100100 + index);  // numbered accounts
    QString letters;
    for (QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.isLetter() && c.unicode() < 128) letters += c.toUpper();
    return letters.left(5) + QStringLiteral("%1").arg(index, 4, 10, QChar(u'0')).right(3) +
           QString::number(index / 1000);
}

// For each customer: a CUSTOMERS row, its main address keyed by that row's rowid, one to three
// contacts, then a CLIENT row under the same account number. The CLIENT row comes last because it
// carries the first contact's name.
void addCustomers(sqlite3* db, Plant& plant, Random& random) {
    Statement customer(db,
                       "INSERT INTO CUSTOMERS (AcctNo, AcctName, MainPhone, MainEmail, MainFax, "
                       "URL, CreditLimit, TermID, SalesRegionID, SalesManID, CalcFinanceCharge, "
                       "Pastdue30, Pastdue60, Pastdue90, Pastdue120, Added, Notes, DataEntry, "
                       "TAXCODEID, Tax, VV, AcctTypeID) VALUES (?, ?, ?, ?, ' ', '', ?, ?, 0, "
                       "?, 0, 0, 0, 0, 0, 0, ?, 0, '', ?, ' ', ?)");
    Statement client(db,
                     "INSERT INTO CLIENT (ClientID, Name, Addr1, Addr2, Addr3, City, State, "
                     "Zip, Phone, CellPhone, Email, Contact, CSR, TAXCODE, Tax, VV, "
                     "CreditLimit, PastDue1, PastDue2, PastDue3, PastDue4, Notes) VALUES "
                     "(?, ?, ?, '', '', ?, 'OH', ?, ?, ?, ?, ?, ?, '', ?, ' ', ?, 0, 0, 0, "
                     "0, NULL)");
    Statement address(db,
                      "INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, "
                      "STREET2, CITY, STATE, ZIP, NOTES, MAINADDRESS) VALUES "
                      "(?, 'M', 'Main', ?, '', ?, 'OH', ?, '', -1)");
    Statement contact(db,
                      "INSERT INTO CONTACTS (CustomerID, Name, Phone, Cell, Email, Notes) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
    // Four terms; each CUSTOMERS row draws its TermID from 1 to 4.
    exec(db,
         "INSERT INTO TERMS (TermName, Description) VALUES ('Net 30', 'Net 30'), "
         "('Net 15', 'Net 15'), ('2% 10 Net 30', '2% 10 Net 30'), "
         "('Due on receipt', 'Due on receipt')");
    for (int i = 0; i < kCustomers; ++i) {
        // Index 500 gives "Harbor View Dental Group #2", the same pairing as index 0 with a
        // suffix.
        const QString name = kCustomerFirst[i % kCustomerFirst.size()] + u' ' +
                             kCustomerLast[(i / kCustomerFirst.size()) % kCustomerLast.size()] +
                             (i >= kCustomerFirst.size() * kCustomerLast.size()
                                  ? QStringLiteral(" #%1").arg(i / 500 + 1)
                                  : QString());
        const Customer c{accountNumber(name, i), name, phone(random),
                         plant.csrs[size_t(random.below(kCsrs))]};
        const QString mail = QStringLiteral("office%1@customer.example").arg(i);
        const QString street = QStringLiteral("%1 %2 Road")
                                   .arg(random.between(1, 9999))
                                   .arg(kCustomerFirst[random.below(int(kCustomerFirst.size()))]);
        const QString city = kCities[random.below(int(kCities.size()))];
        const QString zip = QString::number(random.between(45001, 45999));
        // A credit limit of 0, 2500 or 5000.
        const double credit = random.below(3) * 2500;
        // Two customers in three get -1 in Tax, the rest 0; every fourth gets "COD" as its account
        // type.
        const int tax = random.below(3) ? -1 : 0;
        customer.text(c.acctNo)
            .text(name)
            .text(c.phone)
            .text(mail)
            .number(credit)
            .integer(random.between(1, 4))
            .text(c.csr)
            .text(i % 7 == 0 ? QStringLiteral("Proofs by e-mail; \"rush\" only when asked")
                             : QString())
            .integer(tax)
            .text(i % 4 == 0 ? "COD" : "")
            .run();
        // Read right after the CUSTOMERS insert, before the address and contact inserts move the
        // last rowid on.
        const qint64 id = sqlite3_last_insert_rowid(db);
        address.integer(id).text(street).text(city).text(zip).run();
        QString firstContact;
        // Only the first contact gets a cell phone, and only the second gets a note.
        for (int k = 0, n = 1 + random.below(3); k < n; ++k) {
            const QString person = kFirstNames[random.below(int(kFirstNames.size()))] + u' ' +
                                   kLastNames[random.below(int(kLastNames.size()))];
            if (k == 0) firstContact = person;
            contact.integer(id)
                .text(person)
                .text(phone(random))
                .text(k ? QString() : phone(random))
                .text(QStringLiteral("contact%1.%2@customer.example").arg(i).arg(k))
                .text(k == 1 ? QStringLiteral("Signs off on proofs") : QString())
                .run();
        }
        client.text(c.acctNo)
            .text(name)
            .text(street)
            .text(city)
            .text(zip)
            .text(c.phone)
            .text(phone(random))
            .text(mail)
            .text(firstContact)
            .text(c.csr)
            .integer(tax)
            .number(credit)
            .run();
        plant.customers.push_back(c);
    }
}

void addStockAndProducts(sqlite3* db, Plant& plant, Random& random) {
    Statement stock(db, "INSERT INTO STOCK (STOCKID, \"DESC\") VALUES (?, ?)");
    for (int i = 0; i < kStockItems; ++i) {
        // Ids step by 17 from "1000"; the 500th is 1000 + 499 * 17 = "9483", so every id has four
        // digits.
        const QString id = QStringLiteral("%1").arg(1000 + i * 17, 4, 10, QChar(u'0'));
        stock.text(id)
            .text(QStringLiteral("%1# %2 %3")
                      .arg(20 + random.below(12) * 10)
                      .arg(kStockKinds[random.below(int(kStockKinds.size()))])
                      .arg(random.below(4) ? "White" : "Natural"))
            .run();
        plant.stock.push_back(id);
    }
    // Twelve products; each job draws one of them.
    Statement prod(db, "INSERT INTO PROD (ProductID, \"Desc\", DataEntry) VALUES (?, ?, 0)");
    for (const Product& p : kProducts) prod.text(p.id).text(p.name).run();
}

// --- Jobs -----------------------------------------------------------------------------------

struct Job {
    QString number;
    // startDay and endDay index the vector from workingDays. endDay may run past the last day;
    // such a job is still active today.
    int startDay = 0;  // index into the working days
    int endDay = 0;
    bool longJob = false;
    int postings = 0;
};

// For example "2026-11-14", the date form the JOB, MODA and JOBLOG rows use.
QString dateText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// The working days of the five years up to today; today counts even on a weekend.
std::vector<QDate> workingDays(const QDate& today) {
    std::vector<QDate> days;
    for (QDate d = today.addYears(-5); d < today; d = d.addDays(1))
        if (d.dayOfWeek() <= 5) days.push_back(d);
    days.push_back(today);
    return days;
}

// Jobs start in number order and evenly over the days: with 1305 days, job 50000 starts on day
// 50000 * 1305 / 100000 = 652. The long jobs are i = 2500, 7500, …, 97500, twenty of them; they
// run 60 days and the rest run 1 to 14.
std::vector<Job> planJobs(const std::vector<QDate>& days, Random& random) {
    std::vector<Job> jobs(kJobs);
    const int dayCount = int(days.size());
    for (int i = 0; i < kJobs; ++i) {
        Job& job = jobs[size_t(i)];
        job.number = QStringLiteral("%1").arg(kFirstJob + i, 8, 10, QChar(u'0'));
        job.startDay = int(qint64(i) * dayCount / kJobs);
        job.longJob = (i + kJobs / kLongJobs / 2) % (kJobs / kLongJobs) == 0;
        job.endDay = job.startDay + (job.longJob ? kLongJobDays : random.between(1, 14));
    }
    return jobs;
}

// One JOBLOG row per job, all written before any posting, plus the MAXJOB counter.
void addJobLog(sqlite3* db, const Plant& plant, const std::vector<QDate>& days,
               const std::vector<Job>& jobs, Random& random) {
    Statement row(db,
                  "INSERT INTO JOBLOG (Job, StartDate, ProofDate, DueDate, AcctNo, AcctName, "
                  "ProdCode, Phone, QuoteNo, EstCost, StockNo, \"Desc\", Desc2, QTY, Status, "
                  "PressDate, BindDate, DueTime, EstHrs, CSRCode, DESCRIPTION, DataEntry, "
                  "PrintStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, 0, 0)");
    // The newest jobs are open, and a few old ones nobody closed.
    QSet<int> open;
    // The newest 4500 indices, from 95500 to 99999; the loop after it adds random older ones until
    // 5000 are open.
    for (int i = kJobs - (kOpenJobs - kOpenOldJobs); i < kJobs; ++i) open.insert(i);
    while (open.size() < kOpenJobs) open.insert(random.below(kJobs - kOpenJobs));
    for (int i = 0; i < kJobs; ++i) {
        const Job& job = jobs[size_t(i)];
        // A few customers bring most of the work.
        const Customer& c = plant.customers[size_t(kCustomers * std::pow(random.unit(), 3))];
        const Product& product = kProducts[size_t(random.below(int(kProducts.size())))];
        const QDate start = days[size_t(job.startDay)];
        const QDate due = start.addDays(random.between(5, 30));
        const QString description = QStringLiteral("%1 for %2, job %3 of the season")
                                        .arg(QString::fromUtf8(product.work), c.name)
                                        .arg(1 + i % 9);
        // 250 to 12500 in steps of 250.
        const int qty = (1 + random.below(50)) * 250;
        // The description is split into Desc (first 47 characters) and Desc2 (the next 29), and is
        // also written whole up to 255 characters in DESCRIPTION; Status 0 is open, 1 closed.
        row.text(job.number)
            .text(dateText(start))
            .text(dateText(start.addDays(random.between(1, 3))))
            .text(dateText(due))
            .text(c.acctNo)
            .text(c.name.left(25))
            .text(product.id)
            .text(c.phone)
            .text(random.below(2) ? QStringLiteral("Q%1").arg(20000 + i) : QString())
            .number(random.between(50, 9000))
            .text(plant.stock[size_t(random.below(kStockItems))])
            .text(description.left(47))
            .text(description.mid(47, 29))
            .integer(qty)
            .integer(open.contains(i) ? 0 : 1)
            .text(dateText(start.addDays(random.between(2, 4))))
            .text(dateText(due.addDays(-1)))
            .text(random.below(2) ? "17:00:00" : "12:00:00")
            .text(QString::number(random.between(1, 80) / 2.0))
            .text(c.csr)
            .text(description.left(255))
            .run();
    }
    // The last job written, "00300000", so the next number taken from the counter follows every
    // existing job.
    Statement maxJob(db, "INSERT INTO MAXJOB (JOB) VALUES (?)");
    maxJob.text(jobs.back().number).run();
}

// --- Postings -------------------------------------------------------------------------------

struct Posting {
    int second = 0;     // of the day
    int employee = 0;   // index into employees
    int job = -1;       // index into jobs; -1 for a shift event
    int operation = 0;  // index into operations
    int stockRow = 0;   // 1 or 2: a stock row from outside the system (JOB only)
};

// How many postings each working day gets: the current month holds exactly the lines of its
// file, the years before it grow from 60 % to 140 % of the average day.
std::vector<int> postingsPerDay(const std::vector<QDate>& days, const QDate& today) {
    std::vector<int> counts(days.size());
    // If today is the month's first working day, the month is today alone and gets all 100000.
    size_t firstOfMonth = days.size() - 1;
    while (firstOfMonth > 0 && days[firstOfMonth - 1].month() == today.month() &&
           days[firstOfMonth - 1].year() == today.year())
        --firstOfMonth;
    const size_t monthDays = days.size() - firstOfMonth;
    for (size_t d = firstOfMonth; d < days.size(); ++d)
        counts[d] =
            int(kMonthPostings / monthDays + (d - firstOfMonth < kMonthPostings % monthDays));
    double weights = 0;
    for (size_t d = 0; d < firstOfMonth; ++d)
        weights += 0.6 + 0.8 * double(d) / double(firstOfMonth);
    long left = kPostings - kMonthPostings;
    for (size_t d = 0; d < firstOfMonth; ++d) {
        const double share = (0.6 + 0.8 * double(d) / double(firstOfMonth)) / weights;
        counts[d] =
            d + 1 == firstOfMonth ? int(left) : int(share * double(kPostings - kMonthPostings));
        left -= counts[d];
    }
    return counts;
}

// Plans one day's postings from the jobs active that day. Its cursors over jobs only move forward,
// so plan() must be called for days in increasing order. It adds to each job's posting count,
// which is what ends a long job at its cap.
class DayPlanner {
public:
    DayPlanner(const Plant& plant, std::vector<Job>& jobs, Random& random)
        : plant_(plant), jobs_(jobs), random_(random) {
        // The time clock's five operations, in the order of breaks in addDepartments: its list in
        // operationsOf holds their indices in code order.
        for (int k = 0; k < 5; ++k)
            breakOps_[k] =
                plant.operationsOf.find(QString::fromLatin1(kTimeClock)).value()[size_t(k)];
    }

    // About 88 employees in 100 work on a day. Each worker gets a start of shift between 6:45 and
    // 7:15, a lunch 4 to 4.5 hours later, and an end 8.5 hours after the start. The rest of the
    // total is split evenly: 3000 postings with 88 workers leave 2736, i.e. 31 each with the first
    // 8 taking 32. Job postings fall strictly inside the shift, a minute from either end.
    std::vector<Posting> plan(int day, int total) {
        std::vector<Posting> postings;
        activeJobs(day);
        std::vector<int> workers;
        for (int e = 0; e < kEmployees; ++e)
            if (random_.below(100) < 88) workers.push_back(e);
        if (workers.empty()) workers.push_back(0);
        const int shiftEvents = 3 * int(workers.size());
        const int jobPostings = total - shiftEvents;
        for (size_t w = 0; w < workers.size(); ++w) {
            const int e = workers[w];
            const int start = 6 * 3600 + 45 * 60 + random_.below(1800);
            const int end = start + 8 * 3600 + 30 * 60;
            postings.push_back({start, e, -1, breakOps_[2], 0});
            postings.push_back({start + 4 * 3600 + random_.below(1800), e, -1, breakOps_[0], 0});
            postings.push_back({end, e, -1, breakOps_[3], 0});
            const int mine = jobPostings / int(workers.size()) +
                             (int(w) < jobPostings % int(workers.size()) ? 1 : 0);
            for (int k = 0; k < mine; ++k)
                postings.push_back({start + 60 + random_.below(end - start - 120), e, pickJob(),
                                    operationFor(plant_.employees[size_t(e)]), 0});
        }
        // Every hundredth job starting today gets two stock rows at 6:00, with employee 0 and
        // operation 0.
        for (int j : startingToday_)
            if (j % 100 == 0)
                for (int stockRow : {1, 2}) postings.push_back({6 * 3600, 0, j, 0, stockRow});
        // A stable sort keeps postings of the same second in the order they were made, so the
        // plant stays the same from run to run.
        std::stable_sort(postings.begin(), postings.end(),
                         [](const Posting& a, const Posting& b) { return a.second < b.second; });
        return postings;
    }

private:
    // Jobs are in startDay order, so next_ moves past those started by today and first_ past those
    // started over 60 days ago. No job lasts longer than 60 days, so the jobs first_ drops can no
    // longer be active.
    void activeJobs(int day) {
        active_.clear();
        long_.clear();
        startingToday_.clear();
        while (next_ < jobs_.size() && jobs_[next_].startDay <= day) ++next_;
        while (first_ < next_ && jobs_[first_].startDay < day - kLongJobDays) ++first_;
        for (size_t j = first_; j < next_; ++j) {
            const Job& job = jobs_[j];
            if (job.startDay == day) startingToday_.push_back(int(j));
            // A job that has ended gives no postings but can still be starting today, which is why
            // the check before it comes first.
            if (job.endDay < day) continue;
            if (!job.longJob)
                active_.push_back(int(j));
            else if (job.postings < kLongJobCap)
                long_.push_back(int(j));
        }
    }

    // Mostly the newest jobs; one posting in thirty on a long job running today.
    int pickJob() {
        // With no job active, the posting is made with job -1.
        if (active_.empty() && long_.empty()) return -1;
        int j;
        // A long job is taken one time in thirty, or every time when there is no short job.
        if (!long_.empty() && (active_.empty() || random_.below(30) == 0)) {
            j = long_[size_t(random_.below(int(long_.size())))];
        } else {
            // Counting back from the newest by u² * n: u below 0.5 puts u² below 0.25, so half of
            // the picks land in the newest quarter.
            const double u = random_.unit();
            j = active_[active_.size() - 1 - size_t(u * u * double(active_.size()))];
        }
        // Counted here, so activeJobs drops a long job once it reaches kLongJobCap.
        ++jobs_[size_t(j)].postings;
        return j;
    }

    int operationFor(const Employee& employee) {
        // One posting in ten helps out in another department.
        const QString dept = random_.below(10) == 0
                                 ? plant_.deptIds[size_t(random_.below(int(plant_.deptIds.size())))]
                                 : employee.dept;
        // Always found: deptIds and each employee's dept are production departments, which all
        // have operations.
        const std::vector<int>& ops = plant_.operationsOf.find(dept).value();
        return ops[size_t(random_.below(int(ops.size())))];
    }

    const Plant& plant_;
    std::vector<Job>& jobs_;
    Random& random_;
    int breakOps_[5] = {};
    size_t first_ = 0, next_ = 0;
    std::vector<int> active_, long_, startingToday_;
};

// Writes each planned posting as a JOB row and a MODA row, and the current month's postings also
// as lines of the monthly file. The byte strings for employees, jobs and operations are made once
// here, so the loop over millions of postings converts nothing per row.
class PostingWriter {
public:
    PostingWriter(sqlite3* db, const Plant& plant, const std::vector<Job>& jobs,
                  const QString& dataFolder)
        : plant_(plant),
          job_(db,
               "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code, "
               "OrderBy) VALUES (?, ?, ?, ?, ?, '00:00', ?, ?)"),
          moda_(db,
                "INSERT INTO MODA (DATE, EMPLID, LOGINTIME, LOGOUTTIME, SLOGINTIME, "
                "SLOGOUTTIME, ELAPSED, JOB, OPCODE, TERM, TIMESTAMP, QTY, MATLCODE) VALUES "
                "(?, ?, ?, ?, ?, ?, '00:00', ?, ?, 0, ?, 0, 0)"),
          monthly_(QDir(dataFolder).filePath(monthly::fileName(plant.today))) {
        // Truncated, so a rebuilt plant's month file holds only this run's lines.
        if (!monthly_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("monthly file", monthly_.errorString().toLocal8Bit().constData());
        for (const Employee& e : plant.employees) employeeIds_.push_back(e.id.toUtf8());
        for (const Job& j : jobs) jobNumbers_.push_back(j.number.toLatin1());
        for (const Operation& op : plant.operations) {
            opCodes_.push_back(op.code.toLatin1());
            // A shift event's job is "000" plus the operation code, e.g. "00009001", eight
            // characters like a job number.
            shiftJobs_.push_back(("000" + op.code).toLatin1());
        }
    }

    void write(const QDate& date, const std::vector<Posting>& postings) {
        const QByteArray day = dateText(date).toLatin1();
        // Days since 1899-12-30 (1899-12-31 is 1). MODA's TIMESTAMP adds the fraction of the day,
        // so noon adds 0.5.
        const double serial = QDate(1899, 12, 30).daysTo(date);
        const bool inFile =
            date.year() == plant_.today.year() && date.month() == plant_.today.month();
        char clock[16], minute[16], minuteClock[16];  // HH:MM:SS, HH:MM, HH:MM:00
        for (const Posting& p : postings) {
            const int s = p.second;
            // s = 25385 gives 07:03:05; minute and minuteClock drop the seconds, giving "07:03"
            // and "07:03:00".
            std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
            std::snprintf(minute, sizeof minute, "%02d:%02d", s / 3600, s / 60 % 60);
            std::snprintf(minuteClock, sizeof minuteClock, "%02d:%02d:00", s / 3600, s / 60 % 60);
            const QByteArray& job =
                p.job < 0 ? shiftJobs_[size_t(p.operation)] : jobNumbers_[size_t(p.job)];
            if (p.stockRow) {
                // Row 1 carries a stock id chosen by the job's index, row 2 a number from 1000 to
                // 9999. Both are posted by employee "01", with the row number in OrderBy, and
                // never go to MODA or the monthly file.
                const QString code = p.stockRow == 1
                                         ? plant_.stock[size_t(p.job) % plant_.stock.size()]
                                         : QString::number(1000 + p.job % 9000);
                job_.text(job.constData())
                    .text(day.constData())
                    .text("01")
                    .text(minuteClock)
                    .text(minuteClock)
                    .text(code)
                    .integer(p.stockRow)
                    .run();
                continue;
            }
            const QByteArray& emplId = employeeIds_[size_t(p.employee)];
            const QByteArray& code = opCodes_[size_t(p.operation)];
            // An ordinary posting leaves OrderBy NULL; login and logout are both the posting's
            // minute.
            job_.text(job.constData())
                .text(day.constData())
                .text(emplId.constData())
                .text(minuteClock)
                .text(minuteClock)
                .text(code.constData())
                .null()
                .run();
            moda_.text(day.constData())
                .text(emplId.constData())
                .text(clock)
                .text(minuteClock)
                .text(minute)
                .text(minute)
                .text(job.constData())
                .text(code.constData())
                .number(serial + s / 86400.0)
                .run();
            // Only postings of today's month and year, so the file's line count equals the month's
            // share from postingsPerDay.
            if (inFile) appendLine(date, p, job);
        }
    }

    int fileLines() const { return fileLines_; }

private:
    // The line names the department of the operation, not the employee's home department, so help
    // given in another department shows there.
    void appendLine(const QDate& date, const Posting& p, const QByteArray& job) {
        const Employee& e = plant_.employees[size_t(p.employee)];
        const Operation& op = plant_.operations[size_t(p.operation)];
        const QString line = PostingLine::build(
            {QString::fromLatin1(job), e.name, plant_.deptNames[op.dept], op.desc,
             QTime::fromMSecsSinceStartOfDay(p.second * 1000), op.code});
        monthly_.write(monthly::lineBytes(date, line));
        ++fileLines_;
    }

    const Plant& plant_;
    Statement job_, moda_;
    QFile monthly_;
    int fileLines_ = 0;
    std::vector<QByteArray> employeeIds_, jobNumbers_, opCodes_, shiftJobs_;
};

// The activity tables' indexes are built once after the rows are in: far faster than keeping
// them up to date row by row.
QList<QByteArray> dropActivityIndexes(sqlite3* db) {
    QList<QByteArray> creates;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                       "tbl_name IN ('JOB', 'MODA') AND sql IS NOT NULL",
                       -1, &statement, nullptr);
    QList<QByteArray> names;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        names << reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        creates << reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    sqlite3_finalize(statement);
    // Quoted, so any index name can be dropped as it stands.
    for (const QByteArray& name : names) exec(db, "DROP INDEX \"" + name + "\"");
    return creates;
}

// The planner and the writer share jobs: the planner adds to posting counts while the writer only
// reads the numbers. Days go oldest first, as the planner's cursors need, and the indexes are
// rebuilt only after every row is in.
void addPostings(sqlite3* db, Plant& plant, const QString& dataFolder, Random& random) {
    const std::vector<QDate> days = workingDays(plant.today);
    std::vector<Job> jobs = planJobs(days, random);
    addJobLog(db, plant, days, jobs, random);
    const QList<QByteArray> indexes = dropActivityIndexes(db);
    DayPlanner planner(plant, jobs, random);
    PostingWriter writer(db, plant, jobs, dataFolder);
    const std::vector<int> counts = postingsPerDay(days, plant.today);
    QElapsedTimer timer;
    timer.start();
    for (size_t d = 0; d < days.size(); ++d) writer.write(days[d], planner.plan(int(d), counts[d]));
    std::printf("postings: %.1f s\n", timer.restart() / 1000.0);
    // Small sort runs that worker threads merge: faster than one big sort in memory.
    exec(db, "PRAGMA cache_size = -16384");
    // A negative cache_size is in kibibytes: 16 MiB here, a quarter of the 64 MiB set in main.
    for (const QByteArray& create : indexes) exec(db, create);
    std::printf("indexes: %.1f s\n", timer.restart() / 1000.0);
    std::printf("monthly file %s: %d lines\n", qPrintable(monthly::fileName(plant.today)),
                writer.fileLines());
}

// Options follow the folder, hence i from 2. "--today=" is 8 characters long; a text that is not
// an ISO date gives an invalid QDate, which main rejects.
QDate todayFrom(int argc, char** argv) {
    for (int i = 2; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--today="))
            return QDate::fromString(QString::fromLatin1(argv[i] + 8), Qt::ISODate);
    return QDate::currentDate();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The folder must come first and must not look like an option.
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make_plant <folder> [--today=YYYY-MM-DD]\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    Plant plant;
    plant.today = todayFrom(argc, argv);
    if (!plant.today.isValid()) fail("--today", "not a date YYYY-MM-DD");
    const QString dataFolder =
        QDir(files::fromCommandLine(QString::fromLocal8Bit(argv[1]))).filePath(QStringLiteral("Data"));
    const QString file = QDir(dataFolder).filePath(QStringLiteral("DOVovu.dud"));
    if (!QDir().mkpath(dataFolder)) fail("cannot create", qPrintable(dataFolder));
    // Removed so the schema is created in an empty file and the plant is built anew.
    QFile::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK)
        fail("cannot create", qPrintable(file));
    exec(db, schema());
    // Nothing else reads the file while it is built: no journal, no waiting for the disk.
    exec(db,
         "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -65536; "
         "PRAGMA temp_store = MEMORY; PRAGMA threads = 4; PRAGMA ignore_check_constraints = ON; "
         "BEGIN");
    // Every step below draws from this one generator, so the order of the add calls, and every
    // draw within them, fixes the whole plant: adding a draw anywhere changes all that follows.
    Random random(20261214);
    addDepartments(db, plant, random);
    addEmployees(db, plant, random);
    addCsrs(db, plant, random);
    addCustomers(db, plant, random);
    addStockAndProducts(db, plant, random);
    addPostings(db, plant, dataFolder, random);
    // All rows and the rebuilt indexes are committed at once, in the transaction begun above.
    exec(db, "COMMIT");
    sqlite3_close(db);
    std::printf("%s written in %.1f s\n", qPrintable(file), timer.elapsed() / 1000.0);
    return 0;
}
