#pragma once
// What the window benchmarks share: a working copy of the benchmark plant, so that nothing they
// write touches the shared plant, the time of a QElapsedTimer, and their main.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/running_station.h"
#include "bench_environment.h"
#include "common/database.h"
#include "common/plant_schema.h"
#include "common/ui_services.h"
#include "demo_plant.h"
#include "figures.h"
#include "station/window/wexbury1.h"

namespace benchplant {

inline QString environment(const char* name, const QString& fallback = {}) {
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name), fallback);
}

// Only one benchmark process uses `folder` at a time: a second one would remove and copy the plant
// under the first, whose figures would then be of jobs that are no longer there. The lock is held
// until the process ends.
inline void holdAlone(const QString& folder) {
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const int held = ::open(QFile::encodeName(folder + QStringLiteral(".lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (held < 0 || ::flock(held, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "another benchmark uses %s: let it end, or give this one its own "
                             "JT_BENCH_DIR\n", qPrintable(folder));
        std::exit(2);
    }
}

// A program folder of our own, `name` in JT_BENCH_DIR, holding a copy of the plant's Data
// folder, made once per run.
inline QString workingPlant(const QString& name) {
    static QString folder;
    if (!folder.isEmpty()) return folder;
    const QString plant = benchenv::path("JT_BENCH_PLANT");
    const QString source = QDir(plant).filePath(QStringLiteral("Data"));
    if (plant.isEmpty() || !QFile::exists(QDir(source).filePath(QStringLiteral("DOVovu.dud")))) {
        std::fprintf(stderr, "JT_BENCH_PLANT must name a folder written by make_plant\n");
        std::exit(2);
    }
    folder = QDir(benchenv::path("JT_BENCH_DIR", QDir(QDir::tempPath()).filePath("jt-bench")))
                 .filePath(name);
    holdAlone(folder);
    const QString data = QDir(folder).filePath(QStringLiteral("Data"));
    QDir(folder).removeRecursively();
    QDir().mkpath(data);
    for (const QString& file : QDir(source).entryList(QDir::Files))
        QFile::copy(QDir(source).filePath(file), QDir(data).filePath(file));
    // A plant written by an earlier make_plant is brought up to this program's version here, not
    // in the first start timed: the figures are those of every day's start.
    Database db = Database::open(QDir(data).filePath(QStringLiteral("DOVovu.dud")));
    const auto upgrade = db.isOpen() ? schema::upgrade(db) : schema::Upgrade::Unchecked;
    if (upgrade == schema::Upgrade::Failed || upgrade == schema::Upgrade::Unchecked) {
        std::fprintf(stderr, "the plant's database cannot be brought up to this version\n");
        std::exit(2);
    }
    // The copy's gigabyte on its way to the disk would land on the commits timed.
    ::sync();
    return folder;
}

using benchfigures::seconds;

// The off-screen platform says at every window shown that it cannot raise it.
inline void quietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("does not support raise()")))
        qt_message_output(type, context, message);
}

// Opening a window (created, filled and shown) as the gate does, with a station started on the
// plant in `folder`; `args` make it.
template <class W, class... Args>
void openWindow(benchmark::State& state, const QString& folder, Args&... args) {
    app::RunningStation running(folder);
    Wexbury1& station = running.window();
    station.startUp();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        W* window = ui::showWindow<W>(args...);
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds(timer));
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    station.close();
}

// Runs the benchmarks off-screen without a display, message boxes reported instead of waiting
// for a click, in the program as composed.
inline int runWindowBenchmarks(int argc, char** argv) {
    qInstallMessageHandler(quietRaise);
    return benchenv::runOnDemoPlant(argc, argv);
}

}  // namespace benchplant
