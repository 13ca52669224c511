/*
 * Finds or creates the host's operator and uses it to add or remove companies. Adding and removing
 * begin with CheckBSYExist and stop when it gives no operator; switching needs none. Switching and
 * removing first turn the taxpayer id into the host's own company id, which the host calls take.
 */
#include "common/jexportal_react.h"

#include <exception>

#include "common/log.h"
#include "common/service_accessors.h"

namespace common {

namespace {

constexpr int32_t kHostOk = 0;
constexpr char kRoutine[] = "TJexportalReact.CheckBSYExist";

}  // namespace

bool TJexportalReact::CheckBSYExist(std::string& user) {
  LogTrace trace(kRoutine);
  try {
    rtl::ComPtr<host::IPlatformManager> platform = GetIPlatformManager();
    std::string mobile, loginName, displayName, options;
    if (platform->FindPortalUser(user, mobile, loginName, displayName, options) == kHostOk) return true;
    // Assigned only now because the lookup above is handed the same string.
    options = "SyncType=2";
    return platform->CreatePortalUser("18888888888", 0, "超级管理员", "admin", 0, "", user, options) == kHostOk;
  } catch (const std::exception& e) {
    // The leading "[" makes LogError choose the sink's wide error line.
    LogError("[" + std::string(kRoutine) + "]" + e.what());
    return false;
  }
}

void TJexportalReact::SwitchHostCompany(const std::string& nsrsbh) {
  rtl::ComPtr<host::IPlatformManager> platform = GetIPlatformManager();
  std::string companyId;
  platform->FindHostCompany(nsrsbh, companyId);
  platform->SelectHostCompany(companyId, nullptr);
}

bool TJexportalReact::AddHostCompany(const std::string& nsrsbh, const std::string& nsrmc) {
  std::string user;
  // Fills user for the bind below, and may create the default administrator on the way.
  if (!CheckBSYExist(user)) return false;
  std::string companyId, message;
  return GetIPlatformManager()->BindPortalCompany(0, user, nsrsbh, nsrmc, 0, companyId, message) == kHostOk;
}

void TJexportalReact::RemoveHostCompany(const std::string& nsrsbh) {
  std::string user;
  if (!CheckBSYExist(user)) return;
  rtl::ComPtr<host::IPlatformManager> platform = GetIPlatformManager();
  std::string companyId, message;
  platform->FindHostCompany(nsrsbh, companyId);
  platform->RemoveHostCompany(companyId, 0, user, message);
}

}  // namespace common
