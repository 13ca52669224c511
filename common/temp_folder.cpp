#include "common/temp_folder.h"

#include "win/module.h"
#include "win/path.h"

namespace common {

std::string EnsureTempFolder() {
  // This code is linked into each plug-in, so the module holding it is the plug-in itself.
  const void* ownCode = reinterpret_cast<const void*>(&EnsureTempFolder);
  const std::string moduleFile = win::GetModuleFileName(win::HInstanceOf(ownCode));
  if (moduleFile.empty()) return "";
  const std::string folder = win::ExtractFilePath(moduleFile) + "Temp";
  return win::ForceDirectories(folder) ? win::IncludeTrailingPathDelimiter(folder) : "";
}

}  // namespace common
