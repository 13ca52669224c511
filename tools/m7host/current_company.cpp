/*
 * Hands the scenario's company record to the base services' company object, which is looked up at
 * the time of the call.
 */
#include "current_company.h"

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "rtl/exception.h"
#include "plugin_service.h"

namespace m7host {

bool LoadCurrentCompany(host::HostApplication& application, const nlohmann::json& scenario) {
  auto record = scenario.find("currentCompany");
  // A scenario that is not an object ends here too, since find then gives end().
  if (record == scenario.end()) return true;
  if (!record->is_object()) throw rtl::Exception("currentCompany is not an object");
  rtl::ComPtr<common::IKjywrInfo> info = PluginService<common::IKjywrInfo>(application.Runtime().Library());
  if (info == nullptr) return false;
  info->LoadFromJson(*record);
  return true;
}

}  // namespace m7host
