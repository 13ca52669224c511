/*
 * Loads a library on construction and forwards calls to its one bound export. Without the file or
 * the export the pointer stays null, and UpgradeApp answers 0 with the buffer untouched. A 0 may
 * equally be the library's own answer.
 */
#include "pellidor/shell/feltrim.h"

#include "win/module.h"
#include "win/path.h"

namespace pellidor {

TFeltrim::TFeltrim(std::string fileName) : TBaseDll(std::move(fileName)) { Load(); }

void TFeltrim::Bind(win::HMODULE handle) {
  upgradeApp_ = win::GetProcAddressAs<UpgradeAppProc>(handle, "UpgradeApp");
}

void TFeltrim::Unbind() { upgradeApp_ = nullptr; }

int32_t TFeltrim::UpgradeApp(char* buffer) { return upgradeApp_ != nullptr ? upgradeApp_(buffer) : 0; }

std::string FeltrimFileName() {
  const std::string modules = win::ApplicationFolder() + "Modules\\";
  const std::string first = modules + "JexModules.dll";
  return LibraryFileExists(first) ? first : modules + "Feltrim.dll";
}

TFeltrim& GetFeltrim() {
  static TFeltrim feltrim(FeltrimFileName());
  return feltrim;
}

}  // namespace pellidor
