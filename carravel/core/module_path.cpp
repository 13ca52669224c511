/*
 * Finds the module by the address of GetModulePath itself, and falls back to the running program
 * when that yields no file name.
 */
#include "carravel/core/module_path.h"

#include "win/module.h"
#include "win/path.h"

namespace carravel {

std::string GetModulePath() {
  std::string file;
  if (win::HINSTANCE module = win::HInstanceOf(reinterpret_cast<const void*>(&GetModulePath))) {
    file = win::GetModuleFileName(module);
  }
  if (file.empty()) file = win::RunningProgramPath();
  return win::ExtractFilePath(file);
}

}  // namespace carravel
