/*
 * Runs the start-up as a chain that stops at the first step returning false. The steps reach
 * login, company and registration through the pointers in Links(), which must be filled before
 * Execute is called.
 */
#include "ostrane/bootstrap/bootstrap_action.h"

#include "common/service_accessors.h"
#include "ostrane/bootstrap/security_notice.h"
#include "ostrane/bootstrap/user_folder_check.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/soft_merge.h"
#include "ostrane/core/startup_actions.h"
#include "rtl/strings.h"

namespace ostrane {

namespace {

constexpr char kAssociationArea[] = "4403";

}  // namespace

TBootstrapAction& TBootstrapAction::Instance() {
  static TBootstrapAction instance;
  return instance;
}

bool TBootstrapAction::Execute() {
  // Without its own folders nothing of the start-up can work: it ends, as when the notice is declined.
  if (!CheckUserFolders()) TSoftMerge::TerminateSelf();
  return ConfirmAndLogin() && EnterCompany() && Finish();
}

bool TBootstrapAction::ConfirmAndLogin() {
  if (!ShowSecurityNotice()) TSoftMerge::TerminateSelf();
  return Links().loginAction->Execute();
}

bool TBootstrapAction::EnterCompany() {
  std::string areaCode;
  common::GetIPlatformManager()->GetAreaCode(areaCode);
  ICompanyLoginAction& companyLogin = *Links().companyLoginAction;
  ICompanyAccountQueries& accountQueries = *Links().companyAccountQueries;
  // The area is compared first, so pending associations are counted only there: area "51" with 5
  // pending skips this branch. Inside it, a stored company takes precedence over the association
  // manager.
  if (rtl::SameText(areaCode, kAssociationArea) && accountQueries.CountPendingAssociations() > 0) {
    if (companyLogin.CompanyCount() > 0) return companyLogin.LoginByStartParam();
    return companyLogin.ShowAssociationManager();
  }
  // Tested before the company count, so a merged installation without a stored company logs in by
  // the start parameter instead of being sent to registration.
  if (GetSoftMerge().IsMergeMode()) return companyLogin.LoginByStartParam();
  if (companyLogin.CompanyCount() > 0) return companyLogin.LoginByStartParam();
  // Reached only outside merge mode with no company stored. A cancelled registration ends the
  // start-up with false; after a successful one, IsCaptchaReg chooses the kind of login.
  if (!Links().registerCompanyAction->Execute("runMode=boot")) return false;
  if (accountQueries.IsCaptchaReg()) return companyLogin.LoginByStartParam();
  return companyLogin.LoginFirstCompany();
}

}  // namespace ostrane
