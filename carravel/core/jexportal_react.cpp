/*
 * Makes sure the portal has a user before a company is bound to it. BindCompanyToPortalUser calls
 * CheckBSYExist first, which looks the user up or creates one, and hands the id it filled in to
 * the binding.
 */
#include "carravel/core/jexportal_react.h"

#include <exception>

#include "carravel/core/carravel_accessors.h"
#include "common/service_accessors.h"
#include "common/log.h"

namespace carravel {

namespace {

constexpr int32_t kPortalOk = 0;
constexpr char kRoutine[] = "TJexportalReact.CheckBSYExist";

}  // namespace

bool TJexportalReact::CheckBSYExist(std::string& user) {
  common::LogTrace trace(kRoutine);
  try {
    rtl::ComPtr<host::IPlatformManager> platform = common::GetIPlatformManager();
    std::string mobile, loginName, displayName, options;
    if (platform->FindPortalUser(user, mobile, loginName, displayName, options) == kPortalOk) return true;
    // The lookup and the creation share this variable, so whatever the lookup left in it is
    // replaced.
    options = "SyncType=2";
    return platform->CreatePortalUser("18888888888", 0, "超级管理员", "admin", 0, "", user, options) == kPortalOk;
  } catch (const std::exception& e) {
    common::LogError("[" + std::string(kRoutine) + "]" + e.what());
    return false;
  }
}

bool BindCompanyToPortalUser(const std::string& nsrsbh, const std::string& nsrmc) {
  std::string user;
  if (!TJexportalReact::CheckBSYExist(user)) return false;
  std::string companyId, message;
  // Outside the try block of CheckBSYExist: an exception from the binding reaches the caller.
  return common::GetIPlatformManager()->BindPortalCompany(0, user, nsrsbh, nsrmc, 0, companyId, message) == kPortalOk;
}

}  // namespace carravel
