#include "common/temp_folder.h"

#include "rtl/exception.h"
#include "rtl/private_file.h"
#include "win/module.h"
#include "win/path.h"

namespace common {

std::string EnsureTempFolder() {
  // This code is linked into each plug-in, so the module holding it is the plug-in itself.
  const void* ownCode = reinterpret_cast<const void*>(&EnsureTempFolder);
  const std::string moduleFile = win::GetModuleFileName(win::HInstanceOf(ownCode));
  if (moduleFile.empty()) return "";
  const std::string folder = win::ExtractFilePath(moduleFile) + "Temp";
  // Exports and decrypted files pass through it: readable by the user only.
  try {
    rtl::CreatePrivateFolders(folder);
  } catch (const rtl::Exception&) {
    return "";
  }
  return win::IncludeTrailingPathDelimiter(folder);
}

}  // namespace common
