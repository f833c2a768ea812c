#pragma once
// What the station's display shows under "Default Logins", and the codes it shows that the
// database has not checked: a badge or operation the lists as last read lack, scanned while the
// database cannot be asked (a new hire, an operation the office added since), is taken under a
// name of its own ("Employee 46", "Operation 03007"), and a posting made while the display shows
// one is marked provisional: the database checks it and gives it its names when it is recorded.

#include <QString>

#include "common/found.h"
#include "station/posting/station_lookups.h"

namespace station {

// An operation as the display and the defaults hold it: a posting records the code of the
// description shown, so the two are only ever set together.
using Operation = lookups::Operation;

struct Display {
    QString department = QStringLiteral("xxxxx");
    Operation operation{{}, QStringLiteral("xxxxxxxxxx")};
    QString employee = QStringLiteral("xxxxx xxxxxx");
    QString employeeCode;

    // An operation the lists lack, taken: its department as `found` names it, or by the code's
    // department number.
    void takeProvisionalOperation(const QString& code,
                                  const Found<lookups::DepartmentOperations>& found);
    // Whether the display shows a code taken without the database (the employee as a posting
    // line holds the name).
    bool showsProvisional() const;
};

// The names a code taken without the database shows, and a shift event's note holds until the
// database gives it its own.
namespace provisional {
QString employee(const QString& code);
QString operation(const QString& code);
QString department(const QString& code);
}  // namespace provisional

}  // namespace station
