// The online consultation and smart assistant pages of the base-views plug-in, as the home page exports them.

#include <cstdint>
#include <exception>
#include <string>

#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "host/plugin_protocol.h"
#include "velquor/home/ostrane_page/ostrane_page.h"
#include "win/module.h"
#include "win/path.h"

namespace {

void OpenOstranePage(const char* navigationId, bool withCompany) {
  // By full path from this plug-in's own folder; the library stays loaded.
  const win::HMODULE ostrane =
      win::LoadLibrary(win::ExtractFilePath(common::GetModuleFileNameStr()) + "Ostrane.dll");
  if (ostrane == 0) return;
  auto entry = win::GetProcAddressAs<host::ShowZxzxWebProc>(ostrane, host::kShowZxzxWebExport);
  if (entry == nullptr) return;
  velquor::CallOstranePage(entry, navigationId, withCompany);
}

}  // namespace

extern "C" M7_EXPORT void ShowZxzxWeb(intptr_t, intptr_t, intptr_t) {
  try {
    OpenOstranePage("dwZxzxNav", true);
  } catch (const std::exception& e) {
    common::LogError("[ShowZxzxWeb]" + std::string(e.what()));
  }
}

extern "C" M7_EXPORT void ShowZnnf(intptr_t, intptr_t, intptr_t) {
  try {
    OpenOstranePage("dwZnnf", false);
  } catch (const std::exception& e) {
    common::LogError("[ShowZnnf]" + std::string(e.what()));
  }
}
