#pragma once
// The warning the location and CSR windows share.

#include <QWidget>

#include "common/message_box.h"

namespace location {

// The warning of a location look-up that found a department or operation without a name.
inline void warnLookupFailed(QWidget* parent) {
    MessageBox::show(parent, QStringLiteral("No Operations and/or Departments Found."),
                     QStringLiteral("Warning"), QMessageBox::Critical);
}

}  // namespace location
