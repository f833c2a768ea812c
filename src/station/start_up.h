#pragma once
// The station's start, without a window: the folders, the plant database brought up to this
// version and checked, then what the station reads from them. Nothing in it waits for a person:
// each finding is logged when found, told in the title and shown in a message that waits for
// nobody (Station::found). Another program's lock holds it no longer than a scan: what it could
// not read or check is done at the clock tick (Station::tick).

#include <QList>
#include <optional>

#include "common/database.h"
#include "station/station.h"

namespace station {

class StartUp {
public:
    explicit StartUp(Station& station);

    // The folders named by the path check file (written with the default folder when empty).
    void readFolders();
    // Whether the station's user can write the plant, the schema's upgrade, the plant check.
    void checkPlant();
    // The break codes, the lists, the open postings and the postings kept at the last run.
    void readPlant();

private:
    enum class Say { Always, UnlessSaid, AndNoMore };
    void report(Finding finding, const QString& logged, Say say);
    bool reportUnwritablePlant();
    bool reportMissingRows();
    void reportPathNotSet(int line, const DbError& error);
    void readOpenPostings();
    bool setAsideDamagedLines(const QString& path, const QList<QByteArray>& damaged,
                              const QStringList& records);

    Station& station_;
    StartUpState& state_;  // the station's, carried on by its clock tick
    const LockWaitBudget wait_;
    bool saidWhatToDo_ = false;  // a message said what to do: those that follow from it are
                                 // logged only
};

// The plant's version, at the start and at the clock tick: a database an earlier version made is
// brought up to this one before anything reads it; where another program holds it,
// `state.versionHeldOff` and the station goes on as it is. Returns what a refusal for any other
// reason says (logged once the plant check finds the database can serve); empty: none.
QString upgradePlant(StartUpState& state, const QString& file);
// What the plant database `file` finds when it cannot serve (logged already); none when it can.
std::optional<Finding> plantProblem(const QString& file, const QString& upgradeRefused);

// The whole start, in its order, for a station without a window; what it found.
QList<Finding> startUp(Station& station);

}  // namespace station
