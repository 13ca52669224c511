/*
 * Refreshes in a fixed order: the service syncs the record, the stored record is read back by
 * djxh, and only then does it become current. Each failure returns before that last step.
 */
#include "ostrane/modules/company_info/company_refresh.h"

#include <optional>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/base_view_accessors.h"
#include "common/activate_company.h"
#include "common/wait_hint.h"
#include "common/stored_companies.h"

namespace ostrane {

bool RefreshCurrentCompany(std::string& error) {
  common::TWaitHint hint("单位信息更新中");
  auto current = common::GetIKjywrInfo();
  const std::string djxh = current->GetDjxh();
  if (!common::GetIKjywrService()->syncCompanyInfo(djxh, current->GetKjywrbm(), error)) return false;
  // The service refreshes the stored record only; the current company takes it from there.
  const std::optional<common::TKjywrEntity> stored = common::StoredCompany(djxh, error);
  if (!stored) {
    // A record that is simply absent may leave no error text, so one is supplied for the message.
    if (error.empty()) error = "未获取到企业信息。";
    return false;
  }
  common::MakeCompanyCurrent(*stored);
  return true;
}

}  // namespace ostrane
