#pragma once
// The plant database as a window opens it.

#include <QString>

#include "common/database.h"

namespace parts {

// A direct open of the plant database the program state names.
Database openDatabase();
// Why a read failed, for the user.
QString databaseError(const Database& db);

}  // namespace parts
