// A station posting far faster than a shop floor (a scan every 100 ms) until a stop file appears,
// with the program's own busy timeout. Arguments: database file, data folder, station folder, stop
// file. Prints one line per posting: when it landed (ms since the epoch) and how long it took.
// Exit code 0 when every posting was recorded.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include "common/clock.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 2;
    Clock::setFixed({{2026, 12, 14}, {9, 30, 15}});
    int failures = 0;
    QTextStream out(stdout);
    QTimer pace;
    pace.setInterval(100);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        if (QFile::exists(args[4])) {
            app.exit(failures == 0 ? 0 : 1);
            return;
        }
        const QDateTime at = Clock::now();
        const QString line =
            PostingLine::build({"00012345", "Press Crew", "Press", "Running", at.time(), "02002"});
        QElapsedTimer took;
        took.start();
        const posting::Result result =
            posting::recordPosting({line, at, "02", args[1], args[2], args[3]});
        if (!result.ok()) {
            ++failures;
            QTextStream(stderr) << posting::failureMessage(result, "Press Crew") << '\n';
        }
        out << QDateTime::currentMSecsSinceEpoch() << ' ' << took.elapsed() << Qt::endl;
        Clock::advanceSeconds(1);
    });
    pace.start();
    return app.exec();
}
