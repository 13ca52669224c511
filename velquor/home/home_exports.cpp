// The home page's exports: the registration choice in mode 0, the reminder pop-up, and the online
// consultation and smart assistant pages of the base-views plug-in.

#include <cstdint>
#include <exception>

#include "common/host_window.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "host/platform_manager_intf.h"
#include "host/plugin_protocol.h"
#include "rtl/strings.h"
#include "velquor/home/frm_dbsx_message.h"
#include "velquor/home/frm_swjg_switch.h"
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
  auto platform = common::GetIPlatformManager();
  std::string appCode, area;
  platform->GetAppCode(appCode);
  platform->GetAreaCode(area);
  // The navigation caption of the main frame's parameters is not kept by this host: empty.
  const std::string caption;
  const int32_t isM7 = rtl::SameText(appCode, "M7") ? 1 : 0;
  if (!withCompany) {
    entry(isM7, navigationId, nullptr, nullptr, caption.c_str());
    return;
  }
  auto unit = common::GetIKjywrInfo();
  const std::string name = unit->GetKjywrmc();
  const std::string code = area == "51" ? unit->GetKjywrbm() : unit->GetDjxh();
  entry(isM7, navigationId, name.c_str(), code.c_str(), caption.c_str());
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
