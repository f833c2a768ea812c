// The IIF customer import, run as the import window runs it: batches of CustomerImport::kBatchMs,
// each one transaction, with the window's pause of CustomerImport::kPauseMs between them.
//
// - ImportWindows2024: the 65 customer rows of the real Windows export; the first run adds the
//   customers, the following ones match and update them.
// - ImportLarge/<rows>: a made-up export of that many new customers, from start to end.
//
// Both import into the customers of the plant-scale plant when JT_BENCH_PLANT names it (its
// customer tables copied into a database of our own), else into 2,000 made-up customers. Beside
// ImportLarge a station (this program started again as one) posts a scan every 50-250 ms through
// the station's own posting code: `station_median_ms` and `station_wait_ms` are its postings'
// median and longest time from the scan to the posting recorded.
//
// Run: [JT_BENCH_PLANT=<plant>] [JT_IIF_EXPORTS=<folder of the exports>] bench_import

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>

#include "bench_environment.h"
#include "common/database.h"
#include "figures.h"
#include "import/customer_import.h"
#include "import/iif_rows.h"
#include "station_beside.h"

namespace {

using qbimport::CustomerImport;

QString environment(const char* name, const QString& fallback) {
    return benchenv::path(name, fallback);
}

QString exportFile() {
    const QString folder =
        environment("JT_IIF_EXPORTS", QStringLiteral(JT_SOURCE_DIR "/tests/data"));
    return QDir(folder).filePath(QStringLiteral("windows-2024-customers.iif"));
}

bool run(sqlite3* db, const QString& sql) {
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The plant's customers (or 2,000 made up, numbered 000100 on, one contact each).
bool addCustomers(sqlite3* db) {
    QString plant = environment("JT_BENCH_PLANT", {});
    if (QFileInfo(plant).isDir()) plant = QDir(plant).filePath(QStringLiteral("Data/DOVovu.dud"));
    if (!plant.isEmpty()) {
        // The file name is the benchmark runner's own setting, quoted as SQL text.
        QString quoted = plant;
        quoted.replace(u'\'', QStringLiteral("''"));
        bool ok = run(db, QStringLiteral("ATTACH '%1' AS plant").arg(quoted));
        for (const char* table :
             {"CLIENT", "CUSTOMERS", "ADDRESSES", "CONTACTS", "SALESMEN", "TERMS"})
            ok = ok && run(db, QStringLiteral("INSERT INTO %1 SELECT * FROM plant.%1")
                                   .arg(QLatin1StringView(table)));
        return ok && run(db, QStringLiteral("DETACH plant"));
    }
    return run(db,
               QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
                   "INSERT INTO CLIENT (ClientID, Name, Addr1, City, State, Zip, Tax) "
                   "SELECT printf('%06d', 100 + i), 'Plant Customer ' || i, i || ' Mill Lane', "
                   "'Ken', 'CA', '94423', -1 FROM n")) &&
           run(db, QStringLiteral("INSERT INTO CUSTOMERS (AcctNo, AcctName, Tax, AcctTypeID) "
                                  "SELECT ClientID, Name, -1, 'COD' FROM CLIENT")) &&
           run(db,
               QStringLiteral("INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, "
                              "MAINADDRESS) SELECT CustomerID, 'M', 'Main', -1 FROM CUSTOMERS")) &&
           run(db, QStringLiteral("INSERT INTO CONTACTS (CustomerID, Name) "
                                  "SELECT CustomerID, AcctName FROM CUSTOMERS"));
}

QString workDatabase(const QTemporaryDir& dir) {
    const QString target = dir.filePath(QStringLiteral("DOVovu.dud"));
    QFile schema(QStringLiteral(JT_SOURCE_DIR "/data/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly)) return {};
    sqlite3* db = nullptr;
    const bool made = sqlite3_open(target.toUtf8().constData(), &db) == SQLITE_OK &&
                      run(db, QString::fromUtf8(schema.readAll())) && addCustomers(db);
    sqlite3_close(db);
    if (!made) return {};
    Database station = Database::open(target);
    return benchstation::addStationRows(station) ? target : QString();
}

// `count` new customers in the newest layout, every part the merge writes filled in.
QStringList madeUpRows(int count) {
    QStringList rows;
    for (int i = 0; i < count; ++i) {
        QStringList f(59);
        f[0] = QStringLiteral("CUST");
        f[1] = f[4] = QStringLiteral("Import Buyer %1 Printing and Packaging").arg(i);
        f[5] = QStringLiteral("%1 Harbour Road").arg(i);
        f[6] = QStringLiteral("Unit %1").arg(i % 40);
        f[7] = QStringLiteral("Fudge, CA 9%1").arg(i % 10000, 4, 10, QChar(u'0'));
        f[14] = QStringLiteral("(555) 600-%1 x12").arg(i % 10000, 4, 10, QChar(u'0'));
        f[19] = QStringLiteral("Contact %1").arg(i);
        f[22] = QStringList{"Net 30", "Net 15", "Due on receipt", "2% 10 Net 30"}[i % 4];
        f[23] = i % 5 ? QStringLiteral("Y") : QStringLiteral("N");
        f[24] = QStringLiteral("Tax");
        f[25] = QStringLiteral("3,000.00");
        f[27] = QStringLiteral("Rep %1:3:R%2").arg(i % 20).arg(i % 20);
        rows << f.join(u'\t');
    }
    return rows;
}

// One whole import as the window runs it; false when a batch was refused. `mergeMs`, when
// given, gains the time of its batches: the merge and its commits, without the pauses.
bool importAll(const QString& database, const QStringList& rows, benchmark::State& state,
               double* mergeMs = nullptr) {
    CustomerImport import(database, rows, 3);
    int batches = 0;
    while (!import.finished()) {
        if (batches++ > 0) QThread::msleep(CustomerImport::kPauseMs);
        QElapsedTimer batch;
        batch.start();
        if (!import.runBatch().written) return false;
        if (mergeMs) *mergeMs += double(batch.nsecsElapsed()) / 1e6;
    }
    state.counters["batches"] = batches;
    state.counters["added"] = import.added();
    state.counters["updated"] = import.updated();
    return true;
}

void BM_ImportWindows2024(benchmark::State& state) {
    QFile file(exportFile());
    QTemporaryDir dir(environment("JT_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/jt-XXXXXX"));
    const QString database = workDatabase(dir);
    if (!file.open(QIODevice::ReadOnly) || database.isEmpty()) {
        state.SkipWithError("no export (JT_IIF_EXPORTS) or no database to import into");
        return;
    }
    const qbimport::ExportRows read = qbimport::readExport(file.readAll());
    QStringList rows;
    for (const QByteArray& row : read.rows) rows << qbimport::decodeRow(row, read.rowEncoding());
    for (auto _ : state)
        if (!importAll(database, rows, state)) state.SkipWithError("the import was refused");
}
BENCHMARK(BM_ImportWindows2024)->Unit(benchmark::kMillisecond);

// The import's floor: the same customers' rows (client, customer, main address, contact) written
// as the import writes new customers, 32 to a statement a table (the customers' numbers read
// back from their insert), the last group's rows one a statement, through SQLite's C interface,
// into a database like the import's, committed `commits` times (as many as the import's batches,
// the groups spread evenly over them; once is one transaction). With `exportRows` (the export's
// rows as UTF-8) each customer is first looked for as the merge must: its name taken from its
// row, and the clients of that name read through the name index and compared exactly. Its time
// in milliseconds, or a negative one when it could not be written.
double floorMs(const QTemporaryDir& dir, int count, int commits,
               const QByteArrayList* exportRows = nullptr) {
    const QString database = workDatabase(dir);
    sqlite3* db = nullptr;
    if (database.isEmpty() || sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    constexpr int kGroup = 32;
    struct Table {
        const char *head, *row, *tail;
    };
    const Table tables[] = {
        {"INSERT INTO CLIENT (Name, Addr1, Addr2, Addr3, City, State, Zip, Phone, Contact, "
         "PastDue1, PastDue2, PastDue3, PastDue4, Tax, TAXCODE, CreditLimit, ClientID) VALUES ",
         "(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?)", ""},
        {"INSERT INTO CUSTOMERS (AcctNo, AcctName, Tax, TAXCODEID, MainPhone, CreditLimit, "
         "Pastdue30, Pastdue60, Pastdue90, Pastdue120, AcctTypeID, TermID, SalesManID) VALUES ",
         "(?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 'COD', ?, ?)", " RETURNING CustomerID, AcctNo"},
        {"INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, STREET2, CITY, "
         "STATE, ZIP, MAINADDRESS) VALUES ",
         "(?, 'M', 'Main', ?, ?, ?, ?, ?, -1)", ""},
        {"INSERT INTO CONTACTS (CustomerID, Name, Phone) VALUES ", "(?, ?, ?)", ""}};
    // Each table's statement for a group and for one row.
    std::vector<std::array<sqlite3_stmt*, 2>> statements;
    bool ok = true;
    for (const Table& table : tables) {
        std::array<sqlite3_stmt*, 2> made{};
        for (const int rows : {kGroup, 1}) {
            QByteArrayList values;
            for (int i = 0; i < rows; ++i) values << table.row;
            const QByteArray text = table.head + values.join(", ") + table.tail;
            ok = ok && sqlite3_prepare_v2(db, text.constData(), -1, &made[rows == 1 ? 1 : 0],
                                          nullptr) == SQLITE_OK;
        }
        statements.push_back(made);
    }
    // The clients of the name, and (a name of 25 characters or more) those holding it cut at 25,
    // which the merge makes whole: the name index's three ranges, as the merge reads them.
    sqlite3_stmt *exactly = nullptr, *exactlyOrCut = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "SELECT Name FROM CLIENT WHERE Name = ?1", -1, &exactly, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(db,
                            "SELECT Name FROM CLIENT WHERE Name = ?1 OR (Name >= ?2 AND Name < ?3) "
                            "OR (Name >= ' ' AND Name < '!')",
                            -1, &exactlyOrCut, nullptr) == SQLITE_OK;
    // The fifth field of an export row: the customer's name.
    const auto nameOf = [](const QByteArray& row) {
        qsizetype from = 0;
        for (int field = 0; field < 4 && from >= 0; ++field) from = row.indexOf('\t', from) + 1;
        const qsizetype end = row.indexOf('\t', from);
        return QByteArrayView(row).sliced(from, (end < 0 ? row.size() : end) - from);
    };
    const auto foundExactly = [&](QByteArrayView name) {
        const QByteArray cut = name.first(std::min<qsizetype>(25, name.size())).toByteArray();
        const bool mayBeCut = name.size() >= 25 && !cut.startsWith(' ') && !cut.endsWith(' ');
        const QByteArray afterCut = cut + '!';
        sqlite3_stmt* lookUp = mayBeCut ? exactlyOrCut : exactly;
        sqlite3_bind_text(lookUp, 1, name.data(), int(name.size()), SQLITE_STATIC);
        if (mayBeCut) {
            sqlite3_bind_text(lookUp, 2, cut.constData(), int(cut.size()), SQLITE_STATIC);
            sqlite3_bind_text(lookUp, 3, afterCut.constData(), int(afterCut.size()), SQLITE_STATIC);
        }
        bool found = false;
        int step = sqlite3_step(lookUp);
        for (; step == SQLITE_ROW; step = sqlite3_step(lookUp)) {
            const QByteArrayView held(reinterpret_cast<const char*>(sqlite3_column_text(lookUp, 0)),
                                      sqlite3_column_bytes(lookUp, 0));
            found = found || held == name || (mayBeCut && held.trimmed() == cut);
        }
        ok = ok && step == SQLITE_DONE;
        sqlite3_reset(lookUp);
        return found;
    };
    QElapsedTimer took;
    took.start();
    // As the import's connection: what a statement may have to take back is kept in memory.
    ok = ok &&
         sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Every value a customer's row may hold of its own is bound, as the import binds it.
    struct Customer {
        QByteArray name, street, unit, zip, phone, contact, acctNo;
        QByteArray addr3 = "", city = "Fudge", state = "CA";
        int termId = 1;
        sqlite3_int64 id = 0;
    };
    std::vector<Customer> group;
    const auto bind = [](sqlite3_stmt* statement, int& index, const QByteArray& text) {
        sqlite3_bind_text(statement, ++index, text.constData(), int(text.size()), SQLITE_STATIC);
    };
    const auto writeGroup = [&](qsizetype from, qsizetype rows) {
        for (size_t t = 0; ok && t < std::size(tables); ++t) {
            sqlite3_stmt* statement = statements[t][rows == 1 ? 1 : 0];
            int index = 0;
            for (qsizetype i = from; i < from + rows; ++i) {
                Customer& c = group[size_t(i)];
                // Taxable, without a tax code; a limit of 3,000; no sales person of the plant's.
                const auto taxable = [&] {
                    sqlite3_bind_int(statement, ++index, -1);
                    sqlite3_bind_null(statement, ++index);
                };
                if (t == 0) {
                    for (const QByteArray* text : {&c.name, &c.street, &c.unit, &c.addr3, &c.city,
                                                   &c.state, &c.zip, &c.phone, &c.contact})
                        bind(statement, index, *text);
                    taxable();
                    sqlite3_bind_double(statement, ++index, 3000);
                    bind(statement, index, c.acctNo);
                } else if (t == 1) {
                    for (const QByteArray* text : {&c.acctNo, &c.name})
                        bind(statement, index, *text);
                    taxable();
                    bind(statement, index, c.phone);
                    sqlite3_bind_double(statement, ++index, 3000);
                    sqlite3_bind_int(statement, ++index, c.termId);
                    sqlite3_bind_null(statement, ++index);
                } else {
                    sqlite3_bind_int64(statement, ++index, c.id);
                    if (t == 2)
                        for (const QByteArray* text :
                             {&c.street, &c.unit, &c.city, &c.state, &c.zip})
                            bind(statement, index, *text);
                    else
                        for (const QByteArray* text : {&c.contact, &c.phone})
                            bind(statement, index, *text);
                }
            }
            int step = sqlite3_step(statement);
            // The customers' numbers as they come back, matched by their accounts.
            for (; step == SQLITE_ROW; step = sqlite3_step(statement)) {
                const QByteArray acctNo(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
                for (qsizetype i = from; i < from + rows; ++i)
                    if (group[size_t(i)].acctNo == acctNo)
                        group[size_t(i)].id = sqlite3_column_int64(statement, 0);
            }
            ok = ok && step == SQLITE_DONE;
            sqlite3_reset(statement);
        }
    };
    // Whole groups a commit, spread evenly: `commits` commits in all, the last one the run's end.
    const int groups = std::max(1, (count + kGroup - 1) / kGroup);
    int groupsWritten = 0;
    for (int i = 0; ok && i < count; ++i) {
        if (exportRows && foundExactly(nameOf(exportRows->at(i)))) ok = false;  // all are new
        group.push_back(
            {QStringLiteral("Import Buyer %1 Printing and Packaging").arg(i).toUtf8(),
             QStringLiteral("%1 Harbour Road").arg(i).toUtf8(),
             QStringLiteral("Unit %1").arg(i % 40).toUtf8(),
             QStringLiteral("9%1").arg(i % 10000, 4, 10, QChar(u'0')).toUtf8(),
             QStringLiteral("555600-%1x12").arg(i % 10000, 4, 10, QChar(u'0')).left(13).toUtf8(),
             QStringLiteral("Contact %1").arg(i).toUtf8(), QByteArray::number(200000 + i)});
        group.back().termId = 1 + i % 4;
        if (group.size() == kGroup) {
            writeGroup(0, kGroup);
            group.clear();
            ++groupsWritten;
            const bool commitDue = qint64(groupsWritten) * commits / groups !=
                                   qint64(groupsWritten - 1) * commits / groups;
            if (commitDue && i + 1 < count)
                ok =
                    ok && sqlite3_exec(db, "COMMIT; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    for (qsizetype i = 0; ok && i < qsizetype(group.size()); ++i) writeGroup(i, 1);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double ms = double(took.nsecsElapsed()) / 1e6;
    for (const auto& made : statements)
        for (sqlite3_stmt* statement : made) sqlite3_finalize(statement);
    sqlite3_finalize(exactly);
    sqlite3_finalize(exactlyOrCut);
    sqlite3_close(db);
    return ok ? ms : -1;
}

// The floor of an import of `count` customers, committed `commits` times (see floorMs).
double floorOf(int count, int commits, const QByteArrayList* exportRows = nullptr) {
    QTemporaryDir dir(environment("JT_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/jt-XXXXXX"));
    return floorMs(dir, count, commits, exportRows);
}

// The whole import beside a station, each run beside its floors taken just after it: the same
// work the shortest way (each customer looked for by its name, the rows written as the import
// writes them, committed as often as the import's batches, which let the stations post beside
// it: `floor_ms`, `merge_ratio`), the writes alone in the same commits (`writes_ms`,
// `merge_ratio_writes`) and in one transaction (`merge_ratio_one_transaction`). The disk swings
// them all by half from one run to the next: each ratio is the median of the runs' own.
void BM_ImportLarge(benchmark::State& state) {
    const int count = int(state.range(0));
    const QStringList rows = madeUpRows(count);
    QByteArrayList exportRows;
    for (const QString& row : rows) exportRows << row.toUtf8();
    std::vector<double> waits, floors, writes, ratios, mergeRatios, writesRatios,
        oneTransactionRatios;
    double mergeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(environment("JT_BENCH_DIR", QDir::tempPath()) +
                          QStringLiteral("/jt-XXXXXX"));
        const QString database = workDatabase(dir);
        benchstation::StationBeside station(database, dir.path());
        if (database.isEmpty() || !station.started()) {
            state.SkipWithError("no database, or no station beside it");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer took;
        took.start();
        double runMergeMs = 0;
        const bool imported = importAll(database, rows, state, &runMergeMs);
        const double importMs = double(took.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        const std::vector<double> these = station.stop();
        waits.insert(waits.end(), these.begin(), these.end());
        const int commits = int(state.counters["batches"]);
        const double floor = floorOf(count, commits, &exportRows);
        const double writesOnly = floorOf(count, commits);
        const double oneTransaction = floorOf(count, 1);
        state.ResumeTiming();
        // Told with the timing running again: the library stops the whole program at a pause or
        // resume after an error.
        if (!imported || these.empty() || floor <= 0 || writesOnly <= 0 || oneTransaction <= 0) {
            state.SkipWithError(!imported       ? "the import was refused"
                                : these.empty() ? "a station's posting was not recorded"
                                                : "the floor could not be written");
            return;
        }
        mergeMs += runMergeMs;
        floors.push_back(floor);
        writes.push_back(writesOnly);
        ratios.push_back(importMs / floor);
        // The merge's own cost, its batches without the pauses for the stations.
        mergeRatios.push_back(runMergeMs / floor);
        writesRatios.push_back(runMergeMs / writesOnly);
        oneTransactionRatios.push_back(runMergeMs / oneTransaction);
    }
    state.counters["floor_ms"] = benchfigures::median(floors);
    state.counters["ratio"] = benchfigures::median(ratios);
    state.counters["merge_ms"] = mergeMs / double(state.iterations());
    state.counters["merge_ratio"] = benchfigures::median(mergeRatios);
    state.counters["writes_ms"] = benchfigures::median(writes);
    state.counters["merge_ratio_writes"] = benchfigures::median(writesRatios);
    state.counters["merge_ratio_one_transaction"] = benchfigures::median(oneTransactionRatios);
    state.counters["per_customer_ms"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["station_postings"] = double(waits.size());
    state.counters["station_median_ms"] = benchfigures::median(waits);
    state.counters["station_wait_ms"] =
        waits.empty() ? 0 : *std::max_element(waits.begin(), waits.end());
}
BENCHMARK(BM_ImportLarge)
    ->Arg(5000)
    ->Arg(50000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (benchstation::isPostingStation(argc, argv))
        return benchstation::postingStation(app.arguments());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
