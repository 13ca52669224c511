#pragma once
// Included by one file of each plug-in that makes its "Temp" folder while it loads: the plug-in is linked
// whole, so the variable is initialised when the library is loaded.

#include "common/temp_folder.h"

namespace common {

[[maybe_unused]] inline const bool tempFolderMadeAtLoad = !EnsureTempFolder().empty();

}  // namespace common
