/*
 * Loads a library only if its file exists, then hands the handle to the subclass's Bind. A missing
 * file or failed load leaves the handle at 0 and Bind uncalled.
 */
#include "pellidor/shell/base_dll.h"

#include "win/binary_name.h"
#include "win/module.h"
#include "win/path.h"

namespace pellidor {

bool LibraryFileExists(const std::string& fileName) {
  return win::FileExists(win::ExtractFilePath(fileName) + win::LibraryFileName(win::ExtractFileName(fileName)));
}

// Nothing is loaded here: during base construction the virtual Bind would not reach the subclass.
TBaseDll::TBaseDll(std::string fileName) : fileName_(std::move(fileName)) {}

TBaseDll::~TBaseDll() {
  if (handle_ != 0 && win::FreeLibrary(handle_)) handle_ = 0;
}

void TBaseDll::Load() {
  if (handle_ != 0 || !LibraryFileExists(fileName_)) return;
  handle_ = win::LoadLibrary(fileName_);
  if (handle_ != 0) Bind(handle_);
}

void TBaseDll::Bind(win::HMODULE) {}

void TBaseDll::Unbind() {}

}  // namespace pellidor
