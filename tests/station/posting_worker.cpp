// One station posting many times in a row, for the test of stations posting at once.
// Arguments: database file, data folder, station folder, employee code, employee name,
// operation code, job number, number of postings, and optionally "keep": each posting goes as the
// station's scan posts it (kept while the database is held), and the kept ones are recorded at
// the end. Exit code 0 when every posting was recorded (or kept).

#include <QCoreApplication>
#include <QTextStream>

#include "common/clock.h"
#include "common/database.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 9 && !(args.size() == 10 && args[9] == "keep")) return 2;
    const bool asAScan = args.size() == 10;
    Clock::setFixed({{2026, 12, 14}, {9, 30, 15}});
    // A loaded test machine can hold the other station's lock far longer than a shop-floor PC:
    // this test is about nothing being lost or torn, not about the wait.
    Database::setBusyTimeoutMs(30000);
    const int postings = args[8].toInt();
    int failures = 0;
    for (int i = 0; i < postings; ++i) {
        const QDateTime at = Clock::now();
        const QString line =
            PostingLine::build({args[7], args[5], "Press", "Running", at.time(), args[6]});
        const posting::Request request{line, at, args[4], args[1], args[2], args[3]};
        const posting::Result result =
            asAScan ? posting::postOrKeep(request) : posting::recordPosting(request);
        if (!result.ok() && !result.kept) {
            ++failures;
            QTextStream(stderr) << posting::failureMessage(result, args[5]) << '\n';
        }
        Clock::advanceSeconds(1);
    }
    if (asAScan &&
        !posting::replayPending({{}, {}, {}, args[1], args[2], args[3]}).waiting.isEmpty())
        ++failures;
    return failures == 0 ? 0 : 1;
}
