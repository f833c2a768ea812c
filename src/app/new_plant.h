#pragma once
// A new, empty plant: its database in a folder of the plant's choosing, with the tables the
// program uses and the rows it expects to find (five break-code rows, the job-number counter,
// the maintenance code), ready for the master data to be entered through the program.

#include <QString>
#include <QStringList>
#include <optional>

namespace newplant {

struct Outcome {
    bool ok = false;
    QString message;  // what was done and what to do next, or why nothing was done
};

// Creates `folder` when missing and DOVovu.dud in it; refuses a folder that holds a database.
// The maintenance code is the default one of the program's security settings.
Outcome create(const QString& folder);

// The command line's "--new-plant FOLDER": the folder (empty when none was named), or nullopt when
// no new plant was asked for.
std::optional<QString> folderAsked(const QStringList& arguments);

}  // namespace newplant
