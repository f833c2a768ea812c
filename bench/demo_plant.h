#pragma once
// The demo plant, built from data/ as the run script builds it, for benchmarks whose figures do
// not depend on the plant's size: a program folder `name` in JT_BENCH_DIR (default: the system's
// temporary folder), made anew; and the main of such a benchmark.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

#include "bench_environment.h"
#include "common/message_box.h"

namespace benchenv {

inline QString demoPlant(const QString& name) {
    const QString folder = QDir(path("JT_BENCH_DIR", QDir::tempPath())).filePath(name);
    QDir(folder).removeRecursively();
    QDir().mkpath(QDir(folder).filePath("Data"));
    const QString database = QDir(folder).filePath("Data/DOVovu.dud");
    for (const char* script : {JT_SOURCE_DIR "/data/schema.sql", JT_SOURCE_DIR "/data/demo.sql"}) {
        QProcess sqlite;
        sqlite.setStandardInputFile(QString::fromLatin1(script));
        sqlite.start(QStringLiteral("sqlite3"), {database});
        if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0) {
            std::fprintf(stderr, "the demo plant could not be built\n");
            std::exit(2);
        }
    }
    return folder;
}

// Off screen unless a platform or a display (X or Wayland) is named, message boxes answered.
inline int runOnDemoPlant(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBox::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchenv
