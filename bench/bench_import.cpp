// The IIF import of the Windows 2024 export: its 65 customer rows parsed and merged, on the
// plant-scale plant (2,000 customers) when JT_BENCH_PLANT names it, else on an empty plant. The
// first run adds the customers, the following ones match and update them.
//
// Run: [JT_BENCH_PLANT=<plant>] [JT_IIF_EXPORTS=<folder of the exports>] bench_import

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "common/database.h"
#include "common/text_rules.h"
#include "import/customer_merge.h"
#include "import/iif_rows.h"

namespace {

QString environment(const char* name, const QString& fallback) {
    const QString value = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
    return value.isEmpty() ? fallback : value;
}

QString exportFile() {
    const QString folder =
        environment("JT_IIF_EXPORTS", QStringLiteral(JT_SOURCE_DIR "/../shared/data/iif"));
    return QDir(folder).filePath(QStringLiteral("windows-2024-customers.iif"));
}

// A database of our own: a copy of the plant's, or a new one from the schema.
QString workDatabase(const QTemporaryDir& dir) {
    const QString target = dir.filePath(QStringLiteral("DOVovu.dud"));
    QString plant = environment("JT_BENCH_PLANT", {});
    if (QFileInfo(plant).isDir()) plant = QDir(plant).filePath(QStringLiteral("Data/DOVovu.dud"));
    if (!plant.isEmpty()) return QFile::copy(plant, target) ? target : QString();
    QFile schema(QStringLiteral(JT_SOURCE_DIR "/data/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly)) return {};
    sqlite3* db = nullptr;
    const bool made =
        sqlite3_open(target.toUtf8().constData(), &db) == SQLITE_OK &&
        sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return made ? target : QString();
}

void BM_ImportWindows2024(benchmark::State& state) {
    QFile file(exportFile());
    QTemporaryDir dir(environment("JT_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/jt-XXXXXX"));
    const QString database = workDatabase(dir);
    if (!file.open(QIODevice::ReadOnly) || database.isEmpty()) {
        state.SkipWithError("no export (JT_IIF_EXPORTS) or no database to import into");
        return;
    }
    const QList<QByteArray> rows = qbimport::customerRows(file.readAll());
    for (auto _ : state) {
        Database db = Database::open(database);
        Transaction batch(db);
        for (const QByteArray& line : rows) {
            qbimport::ParsedCustomerRow row =
                qbimport::parseCustomerRow(text::fromWindows1252(line), 3);
            benchmark::DoNotOptimize(qbimport::mergeCustomer(db, row));
        }
        if (!batch.commit()) state.SkipWithError("the import was refused");
    }
}
BENCHMARK(BM_ImportWindows2024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
