/*
 * Hands out the Kelvane service by calling a factory function exported from a library that is
 * loaded on demand. Until that export is known, GetDifferService goes through BindExport, which
 * searches with FindLibrary, loads the module, looks up the export and initialises the service
 * with the folders found. Later calls reuse the module handle and the export pointer, so the base
 * folder matters only until the library is loaded.
 */
#include "common/differ_service.h"

#include <exception>
#include <string>

#include "common/log.h"
#include "common/service_accessors.h"
#include "win/binary_name.h"
#include "win/module.h"
#include "win/path.h"

namespace common {

namespace {

using DifferServiceProc = void (*)(kelvane::IDifferService** service);

// Stays set even if the export is not found, so a later call skips the search and repeats only the
// lookup.
win::HMODULE kelvaneModule = 0;
DifferServiceProc differServiceProc = nullptr;

constexpr char kLibraryUnderProduct[] = "Common\\Base\\Kelvane.dll";

void ShowPlainMessage(const std::string& text) {
  try {
    GetIUIService()->ShowInfo(text, 0);
  } catch (const std::exception& error) {
    LogError(text + "（" + error.what() + "）");
  }
}

// The library's file as this platform names it ("...\Kelvane.dll" is ".../libkelvane.so").
bool LibraryFileExists(const std::string& path) {
  return win::FileExists(win::ExtractFilePath(path) + win::LibraryFileName(win::ExtractFileName(path)));
}

std::string CurrentFolder() { return win::ExtractFilePath(win::ExpandFileName("x")); }

struct Location {
  std::string base;
  std::string productFolder;
  std::string library;
};

// Under the base folder first, then under the current directory; empty library when neither has it.
Location FindLibrary(const std::string& baseFolder) {
  Location at;
  at.base = baseFolder.empty() ? win::ExtractFilePath(win::RunningProgramPath())
                               : win::IncludeTrailingPathDelimiter(baseFolder);
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (const char* product : {"AppModules\\MIREX\\", "AppModules\\VORIN\\"}) {
      at.productFolder = at.base + product;
      if (LibraryFileExists(at.productFolder + kLibraryUnderProduct)) {
        at.library = at.productFolder + kLibraryUnderProduct;
        return at;
      }
    }
    // Also runs after the second attempt, so a failed search still returns a filled base; only an
    // empty library marks failure.
    at.base = CurrentFolder();
  }
  return at;
}

// Loads the library and binds its export once; false after telling the user why not.
bool BindExport(const std::string& baseFolder) {
  Location at;
  if (kelvaneModule == 0) {
    at = FindLibrary(baseFolder);
    if (at.library.empty()) {
      ShowPlainMessage("未找到模块Kelvane.dll");
      return false;
    }
    kelvaneModule = win::LoadLibrary(at.library);
  }
  if (kelvaneModule == 0) {
    ShowPlainMessage("加截Kelvane.dll失败！");
    return false;
  }
  differServiceProc = win::GetProcAddressAs<DifferServiceProc>(kelvaneModule, kDifferServiceExport);
  // A non-empty base means this very call loaded the library, so a repeated lookup does not run
  // Initialize.
  if (differServiceProc != nullptr && !at.base.empty()) {
    rtl::ComPtr<kelvane::IDifferService> service;
    differServiceProc(reinterpret_cast<kelvane::IDifferService**>(service.ReleaseAndGetAddressOf()));
    if (service != nullptr) service->Initialize(at.base, at.productFolder);
  }
  // True even when the export is missing: the caller tests the pointer and shows its own message.
  return true;
}

}  // namespace

void GetDifferService(const std::string& baseFolder, rtl::ComPtr<kelvane::IDifferService>& service) {
  service.Reset();
  if (differServiceProc == nullptr && !BindExport(baseFolder)) return;
  if (differServiceProc == nullptr) {
    ShowPlainMessage("加截DifferService接口失败！");
    return;
  }
  differServiceProc(reinterpret_cast<kelvane::IDifferService**>(service.ReleaseAndGetAddressOf()));
}

}  // namespace common
