/*
 * Looks up a stored company by serial number, has the host prepare, then switches Carravel and the
 * host to it.
 */
#include "common/activate_company.h"

#include "common/jexportal_react.h"
#include "common/kjywr_entity_json.h"
#include "common/log.h"
#include "common/base_view_accessors.h"
#include "common/stored_companies.h"

namespace common {

void MakeCompanyCurrent(const common::TKjywrEntity& company) {
  // Carravel's company object takes the record as its JSON form ("SetCurrentCompany").
  auto info = GetIKjywrInfo();
  info->LoadFromJson(common::KjywrEntityToJson(company));
  // The id is read back from the object, so the record must be loaded first.
  common::TJexportalReact::SwitchHostCompany(info->GetKjywrbm());
}

void ActivateCompany(const std::string& djxh) {
  std::string error;
  const std::optional<common::TKjywrEntity> company = StoredCompany(djxh, error);
  if (!company) return;
  // MakeCompanyCurrent does not do this itself, so its direct callers get no preparation.
  GetIPlatformManager()->PrepareCompanyChange(0);
  MakeCompanyCurrent(*company);
  common::LogInfo("[ActivateCompany] " + company->DJXH);
}

}  // namespace common
