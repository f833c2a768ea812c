#pragma once
// The benchmarks' settings come from the environment; folders and files named there are taken as
// typed, against the folder the benchmark runs in.

#include <QProcessEnvironment>
#include <QString>

#include "common/file_names.h"

namespace benchenv {

inline QString path(const char* name, const QString& fallback = {}) {
    const QString value = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
    return value.isEmpty() ? fallback : files::fromCommandLine(value);
}

}  // namespace benchenv
