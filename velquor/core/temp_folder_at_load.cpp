// Loading Velquor makes its "Temp" folder beside the module, where its views write files on the way.

#include "common/temp_folder.h"

namespace velquor {
namespace {

[[maybe_unused]] const bool tempFolderMade = !common::EnsureTempFolder().empty();

}  // namespace
}  // namespace velquor
