#pragma once
// The versions text file the about window shows: kept by hand beside the station's settings.

#include <QString>
#include <optional>

namespace versions {

inline constexpr const char* kFileName = "VersQVWX.txt";

// Every line of `folder`'s versions file, each followed by CR LF; the file is created empty when
// missing. None when it can neither be created nor read.
std::optional<QString> readVersionsFile(const QString& folder);

}  // namespace versions
