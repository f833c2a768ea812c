/*
 * Builds the placeholder names shown for codes taken without the database, and tells whether the
 * display currently shows one.
 */
#include "station/station_shown.h"

#include "station/posting/posting_line.h"

namespace station {

namespace provisional {

QString employee(const QString& code) {
    return QStringLiteral("Employee %1").arg(code);
}

QString operation(const QString& code) {
    return QStringLiteral("Operation %1").arg(code);
}

QString department(const QString& code) {
    return QStringLiteral("Department %1").arg(code.left(2));
}

}  // namespace provisional

void Display::takeProvisionalOperation(const QString& code,
                                       const Found<lookups::DepartmentOperations>& found) {
    // Keeps a found department name, else the placeholder made from the code's first two
    // characters.
    department = found.found() ? found->department : provisional::department(code);
    operation = {code, provisional::operation(code)};
}

bool Display::showsProvisional() const {
    // Both employee names pass through nameField, so they compare in the form a posting line
    // holds.
    return PostingLine::nameField(employee) ==
               PostingLine::nameField(provisional::employee(employeeCode)) ||
           operation.description == provisional::operation(operation.code);
}

}  // namespace station
