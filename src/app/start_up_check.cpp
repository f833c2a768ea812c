#include "app/start_up_check.h"

#include <QCoreApplication>

#include "app/running_station.h"
#include "common/message_box.h"

namespace app {

QStringList startUpMessages(const QString& programFolder) {
    MessageBox::setTestMode(true);
    MessageBox::clearShown();
    QStringList messages;
    {
        app::RunningStation station(programFolder);
        station.window().startUp();
        // What the start-up left for the event loop's first turn is part of it too.
        QCoreApplication::processEvents();
        for (const MessageBox::Shown& shown : MessageBox::shown())
            messages << QStringLiteral("%1: %2").arg(shown.title, shown.text);
    }
    messages.removeDuplicates();  // a window asking again at each activation says it once
    return messages;
}

}  // namespace app
