#include "carravel/core/module_path.h"

#include "win/module.h"
#include "win/path.h"

namespace carravel {

std::string GetModuleFile() {
  std::string file;
  if (win::HINSTANCE module = win::HInstanceOf(reinterpret_cast<const void*>(&GetModuleFile))) {
    file = win::GetModuleFileName(module);
  }
  if (file.empty()) file = win::RunningProgramPath();
  return file;
}

std::string GetModulePath() { return win::ExtractFilePath(GetModuleFile()); }

}  // namespace carravel
