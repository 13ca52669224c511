/*
 * Decides whether registration moves on to the staff-collection page, and shows it.
 * GotoStaffCollectionPage lets IsMobileLoginEnabled answer first and then looks at the container's
 * flow type; the container is touched only when both agree.
 */
#include "ostrane/core/staff_collection.h"

#include <nlohmann/json.hpp>

#include "common/host_window.h"
#include "common/param_text.h"
#include "ostrane/core/flow_view.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace ostrane {

namespace {

bool SwitchInDifferFile() {
  // The module's own folder is its sub-application's, where the installation keeps Differ.json.
  const std::string folder = common::GetSubAppFolder();
  if (folder.empty()) return false;
  const std::string file = win::ResolvePathFrom("AppComs\\Difference\\Differ.json", folder);
  const nlohmann::json differ = rtl::ParseJsonOrDiscarded(common::LoadFileToString(file));
  return rtl::JsonStringMember(differ, "sjhmdlEnable") == "1";
}

}  // namespace

bool IsMobileLoginEnabled() {
  // The file is asked first, so with the switch off the platform manager is not needed at all.
  if (!SwitchInDifferFile()) return false;
  auto platform = GetIPlatformManager();
  std::string area, appCode;
  platform->GetAreaCode(area);
  platform->GetAppCode(appCode);
  return area == "4403" && rtl::SameText(appCode, "M7");
}

bool GotoStaffCollectionPage(IFlowContainerView& container) {
  if (!IsMobileLoginEnabled()) return false;
  // A missing flow type reads as "" and so counts as another flow.
  if (!rtl::SameText(container.GetDataVO()->GetString(kFlowTypeKey, ""), "register")) return false;
  container.ShowPage(kStaffCollectionPage);
  container.SetCloseAllowed(false);
  return true;
}

// At 23:59 this gives 1 and at 00:30 it gives 24: started hours count in full, and the result is
// never 0.
int HoursLeftToday() { return 24 - rtl::HourOf(rtl::Now()); }

}  // namespace ostrane
