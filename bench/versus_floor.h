#pragma once
// A report's data timed beside its floor: the same rows read straight through SQLite's C
// interface from the same plant, each value's text touched and nothing built from them. Both are
// timed in every iteration, so that the ratio holds whatever the machine's load.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/database.h"
#include "figures.h"

namespace benchfloor {

// Freed memory kept in the process for the next iteration. Otherwise the allocator may hand the
// report's tens of megabytes back to the system after each iteration, and every iteration then
// pays for faulting them in again: on the virtual machine the figures are taken on, 30 µs a
// page, more than the report's own work. `faults` counts the pages faulted per iteration.
inline void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

// `values`: texts bound to the statement's parameters in turn.
inline qint64 floorRead(const QString& path, const char* sql, const QStringList& values = {}) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    qint64 bytes = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray value = values.at(i).toUtf8();
            sqlite3_bind_text(statement, i + 1, value.constData(), int(value.size()),
                              SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                bytes += sqlite3_column_bytes(statement, c);
            }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return bytes;
}

// The data's time is the iteration's (manual time); `floor_ms` and `ratio` are counters, and
// `first_ms` the first iteration's time: what a clerk's first report of the day costs, its
// memory faulted in (the program does not keep freed memory; the later iterations do).
inline void versusFloor(benchmark::State& state, const QString& path,
                        const std::function<void()>& floor,
                        const std::function<bool(Database&)>& data) {
    if (path.isEmpty()) {
        state.SkipWithError("JT_BENCH_PLANT is not set: no plant-scale plant to measure on");
        return;
    }
    Database db = Database::open(path);
    if (!db.isOpen()) {
        state.SkipWithError("the plant named by JT_BENCH_PLANT cannot be opened");
        return;
    }
    double floorSeconds = 0, dataSeconds = 0;
    long faults = 0;
    const auto faulted = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    };
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        floor();
        floorSeconds += benchfigures::seconds(timer);
        timer.restart();
        const long before = faulted();
        if (!data(db)) {
            state.SkipWithError("the plant's tables cannot be read");
            return;
        }
        const double taken = benchfigures::seconds(timer);
        if (dataSeconds == 0) state.counters["first_ms"] = taken * 1000;
        dataSeconds += taken;
        faults += faulted() - before;
        state.SetIterationTime(taken);
    }
    state.counters["floor_ms"] = floorSeconds / double(state.iterations()) * 1000;
    state.counters["ratio"] = dataSeconds / floorSeconds;
    state.counters["faults"] = double(faults) / double(state.iterations());
}

// The floor as statements read raw, each with the same `values` bound.
inline void versusFloor(benchmark::State& state, const QString& path,
                        const QList<const char*>& floor,
                        const std::function<bool(Database&)>& data,
                        const QStringList& values = {}) {
    versusFloor(
        state, path,
        [&] {
            for (const char* sql : floor) floorRead(path, sql, values);
        },
        data);
}

}  // namespace benchfloor
