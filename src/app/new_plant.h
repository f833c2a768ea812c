#pragma once
// A new, empty plant: its database in a folder of the plant's choosing, with the tables the
// program uses and the rows it expects to find (five break-code rows, the job-number counter,
// the maintenance code) and an identity of its own (the schema's PLANT row), ready for the master
// data to be entered through the program.

#include <QString>

namespace newplant {

struct Outcome {
    bool ok = false;
    QString message;  // what was done and what to do next, or why nothing was done
};

// Creates `folder` when missing and DOVovu.dud in it; refuses a folder that holds a database.
// The maintenance code is the default one of the program's security settings. The database is
// writable by its group; with a `group` (a name or a number) the folder and the database are
// given to it (see shareWithGroup).
Outcome create(const QString& folder, const QString& group = {});

// Gives a plant folder and the files in it to the group of the stations' users (a name or a
// number): the group may read and write them, and the folder passes its group on to every file a
// station creates in it (set-group-ID), so that what one user's station creates the next user's
// can write. Empty when done, else why not.
QString shareWithGroup(const QString& folder, const QString& group);

}  // namespace newplant
