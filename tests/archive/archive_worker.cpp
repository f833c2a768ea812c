// An archive run in a process of its own, for the test that stops it with a kill.
// Arguments: database file, "between" or "inside", job numbers. "between": after each job it
// writes "moved <job>" and waits for a line on its input before the next. "inside": it writes
// "inside" once every row of the first job is copied and deleted but not committed, and waits.

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "archive/archive_job.h"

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
    const bool inside = args[2] == "inside";
    for (const QString& job : args.mid(3)) {
        const QString result = archive::ArchiveJob(args[1], job, [&] {
            if (inside) {
                say("inside");
                waitForInput();
            }
        });
        if (!result.isEmpty()) {
            say(result);
            return 1;
        }
        say("moved " + job);
        waitForInput();
    }
    return 0;
}
