// One station taking many job numbers in a row, for the test of stations taking them at once.
// Arguments: database file, how many numbers. Prints each number taken on its own line; exit
// code 0 when every one was taken.

#include <QCoreApplication>
#include <QTextStream>

#include "common/database.h"
#include "orders/job_numbers.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return 2;
    // A loaded test machine can hold the other station's lock far longer than an office PC.
    Database::setBusyTimeoutMs(30000);
    QTextStream out(stdout);
    int failures = 0;
    for (int i = 0, count = args[2].toInt(); i < count; ++i) {
        const jobnumbers::Taken taken = jobnumbers::takeNext(args[1]);
        if (taken.ok()) {
            out << taken.number << '\n';
        } else {
            ++failures;
            QTextStream(stderr) << taken.failure << '\n';
        }
    }
    return failures == 0 ? 0 : 1;
}
