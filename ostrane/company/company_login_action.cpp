/*
 * Brings start-up to a current company, either through the login flow of the register dialog or by
 * making a stored company current directly. Settings for the dialog and the company manager travel
 * as one parameter text, filled key by key before it is handed over.
 */
#include "ostrane/company/company_login_action.h"

#include "common/activate_company.h"
#include "ostrane/company/company_manager_seams.h"
#include "ostrane/company/register_form.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/company/start_param.h"
#include "ostrane/core/ostrane_accessors.h"
#include "common/stored_companies.h"
#include "rtl/strings.h"

namespace ostrane {

namespace {

std::string ManagerParams(const char* gldjShow) {
  std::string params;
  auto funcs = GetIBaseFuncs();
  funcs->SetParamValue(params, "compmgr_mode", "0");
  funcs->SetParamValue(params, "gldj_show", gldjShow);
  return params;
}

}  // namespace

int TCompanyLoginAction::CompanyCount() {
  common::TKjywrEntityList companies;
  std::string error;
  return common::StoredCompanies(companies, error) ? static_cast<int>(companies.size()) : 0;
}

bool TCompanyLoginAction::LoginByStartParam() {
  common::TKjywrEntityList companies;
  std::string error;
  common::StoredCompanies(companies, error);
  const std::string nsrsbh = GetStartParam("nsrsbh");
  if (!nsrsbh.empty()) {
    for (const common::TKjywrEntity& company : companies) {
      // The first match decides: its result is returned even when the login fails, without falling
      // back to the manager.
      if (rtl::SameText(company.KJYWRBM, nsrsbh)) return LoginCompany(company);
    }
  }
  return ShowCompanyManager();
}

bool TCompanyLoginAction::LoginFirstCompany() {
  common::TKjywrEntityList companies;
  std::string error;
  if (!common::StoredCompanies(companies, error) || companies.empty()) return false;
  common::MakeCompanyCurrent(companies.front());
  return true;
}

bool TCompanyLoginAction::ShowCompanyManager() { return GetCompanyManager().OpenCompanyManager(ManagerParams("0")); }

bool TCompanyLoginAction::ShowAssociationManager() {
  const std::string params = ManagerParams("1");
  ICompanyManager& manager = GetCompanyManager();
  std::string open;
  // An open manager keeps its own parameters and only "gldj_show" is changed in them; the fresh
  // set in params serves only a newly opened one.
  if (!manager.CurrentParams(open)) return manager.OpenCompanyManager(params);
  GetIBaseFuncs()->SetParamValue(open, "gldj_show", "1");
  manager.ShowAssociations(open);
  return false;
}

bool TCompanyLoginAction::LoginCompany(const common::TKjywrEntity& company) {
  std::string params;
  auto funcs = GetIBaseFuncs();
  funcs->SetParamValue(params, "flow_type", "login");
  funcs->SetParamValue(params, "djxh", company.DJXH);
  funcs->SetParamValue(params, "nsrsbh", company.KJYWRBM);
  funcs->SetParamValue(params, "nsrmc", company.KJYWRMC);
  // Set before the dialog runs, because its pages read the name from there, as TfrmGlgxqr::Prepare
  // does.
  SetLoginCompanyName(company.KJYWRMC);
  const bool loggedIn = ShowRegisterDialog(params);
  // Activation waits for the flow's success, so a cancelled login activates nothing here.
  if (loggedIn) common::ActivateCompany(company.DJXH);
  return loggedIn;
}

}  // namespace ostrane
