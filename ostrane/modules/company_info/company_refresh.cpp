#include "ostrane/modules/company_info/company_refresh.h"

#include <optional>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "ostrane/bootstrap/ostrane_accessors.h"
#include "ostrane/company/activate_company.h"
#include "ostrane/company/wait_hint.h"
#include "ostrane/login/stored_companies.h"

namespace ostrane {

bool RefreshCurrentCompany(std::string& error) {
  TWaitHint hint("单位信息更新中");
  auto current = GetIKjywrInfo();
  const std::string djxh = current->GetDjxh();
  if (!GetIKjywrService()->syncCompanyInfo(djxh, current->GetKjywrbm(), error)) return false;
  // The service refreshes the stored record only; the current company takes it from there.
  const std::optional<common::TKjywrEntity> stored = StoredCompany(djxh, error);
  if (!stored) {
    if (error.empty()) error = "未获取到企业信息。";
    return false;
  }
  MakeCompanyCurrent(*stored);
  return true;
}

}  // namespace ostrane
