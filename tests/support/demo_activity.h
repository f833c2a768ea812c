#pragma once
// The demo plant's postings as the run script loads them: the rows of data/demo_activity.sql,
// then their lines in the monthly activity files, written by the same program the run script
// runs.

#include <QProcess>

#include "test_plant.h"

namespace demo {

inline bool run(const QString& program, const QStringList& arguments, const QString& input = {}) {
    QProcess process;
    if (!input.isEmpty()) process.setStandardInputFile(input);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

inline bool writeMonthFiles(const TestPlant& plant) {
    return run(TestPlant::demoMonthFilesProgram(), {plant.dataFolder()});
}

inline bool loadActivity(const TestPlant& plant) {
    return run(QStringLiteral("sqlite3"), {plant.databaseFile()},
               TestPlant::sourceFile(QStringLiteral("data/demo_activity.sql"))) &&
           writeMonthFiles(plant);
}

}  // namespace demo
