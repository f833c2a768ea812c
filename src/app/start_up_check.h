#pragma once
// The station's start-up, run as a user's run runs it but with every message recorded instead of
// shown: whether it found its plant whole, asked of the program itself (the run script's check).

#include <QStringList>

namespace app {

// Starts the station of `programFolder` and closes it again; the messages its start-up would
// have shown, each with its title ("Title: text"), none when it found the plant whole.
QStringList startUpMessages(const QString& programFolder);

}  // namespace app
