#pragma once
// The program-wide folders every subsystem reads, one instance for the run.

#include <QString>

struct ProgramState {
    QString programFolder;  // the folder of the executable
    QString DataPath;       // the database folder
    QString LocalDataPath;  // the station's own files
    QString DatabasePath;   // the database file of direct opens
    QString QBPath;         // the customer import's work files

    // program folder & "\Data": home of the path check file and the default of both folders.
    QString defaultFolder() const;
};

ProgramState& programState();

// The database file in a folder, found without regard to the case of its name.
QString databaseFileIn(const QString& folder);

class Database;
// The plant database in the database folder, opened for one operation.
Database openPlantDatabase();

inline constexpr const char* kProgramTitle = "Quorvane's Halvenor Job Tracking";
