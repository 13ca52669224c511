/*
 * Keeps one library handle in a static holder and calls the library's factory export to fill a
 * smart pointer, which stays null when the library or the export is not found. The mutex covers
 * loading and binding, not the factory call itself.
 */
#include "carravel/system/dkdj_db_service.h"

#include <mutex>

#include "win/module.h"

namespace carravel {

namespace {

using NewDBServiceProc = void (*)(quenlor::IDBService** service);

class DBServiceLibrary {
public:
  ~DBServiceLibrary() {
    if (module_ != 0) win::FreeLibrary(module_);
  }

  NewDBServiceProc Bind(const std::string& libraryPath) {
    std::lock_guard lock(mutex_);
    // A failed load leaves module_ at 0, so the next call tries again with its own path.
    if (module_ == 0) module_ = win::LoadLibrary(libraryPath);
    if (module_ == 0) return nullptr;
    return win::GetProcAddressAs<NewDBServiceProc>(module_, "NewDBService");
  }

private:
  std::mutex mutex_;
  win::HMODULE module_ = 0;
};

DBServiceLibrary library;

}  // namespace

rtl::ComPtr<quenlor::IDBService> NewDBService(const std::string& libraryPath) {
  rtl::ComPtr<quenlor::IDBService> service;
  if (NewDBServiceProc proc = library.Bind(libraryPath)) proc(reinterpret_cast<quenlor::IDBService**>(service.ReleaseAndGetAddressOf()));
  return service;
}

}  // namespace carravel
