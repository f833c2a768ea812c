#pragma once
// Department and operation names read once, so that a report or a window turns any number of
// operation codes into location texts ("Bindery, Fold") without going back to the database.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Database;

namespace location {

// What the job location window shows for one code.
struct WindowLookup {
    QString text;                       // the location text, or the code unchanged
    bool found = false;                 // a department and its operation matched
    bool failed = false;                // a matching department or operation has no name
    std::optional<QString> department;  // what the department box shows, when set
    std::optional<QString> operation;   // what the operation box shows, when set
};

// What the CSR morning report prints for one code.
struct CsrLookup {
    QString text;  // department, ", ", operation (parts not found empty); the code on failure
    bool failed = false;
};

class LocationNames {
public:
    // Reads every department and operation, in the tables' order; nullopt when either cannot be
    // read (the error is in `db`).
    static std::optional<LocationNames> load(Database& db);

    // Every department row of the code's department is tried in turn, each with a pass over the
    // operations; a code that matches nothing comes back unchanged.
    WindowLookup forWindow(const QString& code) const;
    // The first department and the first operation that match, joined whatever was found.
    CsrLookup forCsrReport(const QString& code) const;

private:
    struct Named {
        QString name;
        bool isNull = false;
    };
    QHash<QString, QList<Named>> departments_;  // by DeptID, in the table's order
    QHash<QString, Named> operations_;          // the first row of each OpCode
};

}  // namespace location
