// The version of both programs, as the build gives it (the project's
// VERSION in the top CMakeLists.txt); the manual pages' footer is made
// from the same.
#pragma once

constexpr char scrapers_version[] = SCRAPERS_VERSION;
