/*
 * Collects the edition flag, the navigation caption and, on request, the company's name and number
 * from the host's services, then hands them to the plug-in's entry in one call.
 */
#include "velquor/home/ostrane_page/ostrane_page.h"

#include <cstdint>
#include <string>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/platform_params.h"
#include "common/service_accessors.h"
#include "host/platform_manager_intf.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

// "CurNavCaption" of the main frame's parameter list; empty while the host has none.
std::string NavigationCaption() {
  const auto* params = static_cast<const common::TPlatformParams*>(common::GetIKjywrService()->GetMainFrameData());
  std::string caption;
  common::GetPlatformParamValue(params, "CurNavCaption", "", caption);
  return caption;
}

}  // namespace

void CallOstranePage(host::ShowZxzxWebProc entry, const char* navigationId, bool withCompany) {
  auto platform = common::GetIPlatformManager();
  std::string appCode, area;
  platform->GetAppCode(appCode);
  platform->GetAreaCode(area);
  const std::string caption = NavigationCaption();
  const int32_t isM7 = rtl::SameText(appCode, "M7") ? 1 : 0;
  if (!withCompany) {
    // Without the company the entry gets null pointers, not empty strings, for name and code.
    entry(isM7, navigationId, nullptr, nullptr, caption.c_str());
    return;
  }
  auto unit = common::GetIKjywrInfo();
  const std::string name = unit->GetKjywrmc();
  const std::string code = area == "51" ? unit->GetKjywrbm() : unit->GetDjxh();
  // The pointers belong to local strings and are valid only until the entry returns.
  entry(isM7, navigationId, name.c_str(), code.c_str(), caption.c_str());
}

}  // namespace velquor
