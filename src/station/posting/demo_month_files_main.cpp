// Writes the monthly activity files of the postings a plant database already holds (the demo
// plant's, loaded from data/demo_activity.sql), so that the daily listing finds them as if the
// station had posted them: demo_month_files DATAFOLDER (holding DOVovu.dud).
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "common/database.h"
#include "common/file_names.h"
#include "common/program_state.h"
#include "station/posting/posted_months.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString folder = arguments.size() == 2 ? files::fromCommandLine(arguments[1]) : QString();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        std::fprintf(stderr, "usage: demo_month_files DATAFOLDER (an existing folder)\n");
        return 2;
    }
    Database db = Database::open(databaseFileIn(folder));
    const monthly::Written written = monthly::writePostedLines(db, folder);
    if (!written.ok()) {
        std::fprintf(stderr, "demo_month_files: %s\n", qPrintable(written.error));
        return 1;
    }
    for (const QString& name : written.files)
        std::printf("monthly activity file %s\n", qPrintable(name));
    return 0;
}
