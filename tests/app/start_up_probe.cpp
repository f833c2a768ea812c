// The station's start-up on a program folder, for tests that run it as another user: prints what
// the start-up would have shown and exits 1, or exits 0 when it showed nothing.

#include <QApplication>
#include <QTextStream>

#include "app/start_up_check.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) return 2;
    const QStringList messages = app::startUpMessages(app.arguments().at(1));
    QTextStream(stderr) << messages.join('\n');
    return messages.isEmpty() ? 0 : 1;
}
