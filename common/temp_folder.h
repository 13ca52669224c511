#pragma once
// The plug-in's "Temp" folder beside its own module file, where files made on the way are written.

#include <string>

namespace common {

// Creates the folder (and missing parents) when needed and returns it, ending with '/'; "" when it cannot
// be created. Each plug-in calls it while it loads.
std::string EnsureTempFolder();

}  // namespace common
