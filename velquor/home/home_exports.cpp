// The home page's exports: the registration choice in mode 0, the reminder pop-up, and the online
// consultation and smart assistant pages of the base-views plug-in.

#include <cstdint>
#include <exception>

#include "common/host_window.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "host/plugin_protocol.h"
#include "velquor/home/dbsx_message_dialog.h"
#include "velquor/home/swjg_switch_dialog.h"
#include "velquor/home/ostrane_page.h"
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

extern "C" M7_EXPORT void ShowBsxxmessages(intptr_t, intptr_t, intptr_t) {
  try {
    velquor::ShowBsxxmessages();
  } catch (const std::exception& e) {
    common::LogError("[ShowBsxxmessages]" + std::string(e.what()));
  }
}

extern "C" M7_EXPORT int32_t ShowSwjgSwitch(intptr_t, intptr_t, intptr_t) {
  try {
    return velquor::SelectRegistration(0);
  } catch (const std::exception& e) {
    common::LogError("[ShowSwjgSwitch]" + std::string(e.what()));
    return -1;
  }
}
