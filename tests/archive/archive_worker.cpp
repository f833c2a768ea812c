// An archive run in a process of its own, for the tests that stop it with a kill or post beside
// it. Arguments: database file, mode, job numbers. Modes:
// "between": one job a batch; after each batch it writes "moved <job>" and waits for a line on
//            its input before the next.
// "inside":  every job in one batch; after each job moved, before the commit, it writes
//            "inside <job>" and waits for a line.
// "free":    batches of 5 ms without waiting, writing "batch <jobs done>" after each.

#include <QCoreApplication>
#include <cstdio>

#include "archive/archive_job.h"
#include "archive/archive_tables.h"

namespace {

void say(const QString& text) {
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

void waitForInput() {
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return 2;
    const QString mode = args[2];
    {
        Database db = Database::open(args[1]);
        archive::addLaterColumns(db);
    }
    archive::ArchiveRun run(args[1], args.mid(3));
    const int budgetMs = mode == "between" ? 0 : mode == "free" ? 5 : 600000;
    while (!run.finished()) {
        run.runBatch(budgetMs, [&](const QString& job) {
            if (mode != "inside") return;
            say("inside " + job);
            waitForInput();
        });
        if (!run.failure().isEmpty()) break;
        if (mode == "between") {
            say("moved " + run.moved().last());
            waitForInput();
        } else if (mode == "free") {
            say(QStringLiteral("batch %1").arg(run.done()));
        }
    }
    if (!run.failure().isEmpty()) {
        say(run.failure());
        return 1;
    }
    return 0;
}
