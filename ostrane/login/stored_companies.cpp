/*
 * Reads company records through one service accessor, created on first use and then reused, either
 * as a whole list or as the one record with a given djxh.
 */
#include "ostrane/login/stored_companies.h"

#include "common/service_accessor.h"

namespace ostrane {

rtl::ComPtr<common::IKjywrService> GetIKjywrService() {
  static common::ServiceAccessor<common::IKjywrService> accessor("创建企业服务接口失败！");
  return accessor.Get();
}

bool StoredCompanies(common::TKjywrEntityList& companies, std::string& error) {
  companies.clear();
  return GetIKjywrService()->getData(companies, error, "", "", "");
}

// An empty djxh gives nullopt with an empty error, without asking the service.
std::optional<common::TKjywrEntity> StoredCompany(const std::string& djxh, std::string& error) {
  error.clear();
  common::TKjywrEntityList companies;
  if (djxh.empty() || !GetIKjywrService()->getData(companies, error, djxh, "", "")) return std::nullopt;
  for (const common::TKjywrEntity& company : companies) {
    // Only an exact key match counts, even if the service returned other records.
    if (company.DJXH == djxh) return company;
  }
  return std::nullopt;
}

}  // namespace ostrane
