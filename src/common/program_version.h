#pragma once
// The program's version, as its package carries it: the release and a build number every
// commit raises (made by cmake/version.cmake).

namespace program {

// "1.1.284": what --version prints, the About window shows and the package is named after.
const char* version();

}  // namespace program
