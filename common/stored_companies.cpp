/*
 * Reads stored companies through the company service; if that service cannot be had, its getter
 * raises EServiceAccessError instead of returning false.
 */
#include "common/stored_companies.h"

#include "common/service_accessors.h"

namespace common {

bool StoredCompanies(TKjywrEntityList& companies, std::string& error) {
  companies.clear();
  return GetIKjywrService()->getData(companies, error, "", "", "");
}

std::optional<TKjywrEntity> StoredCompany(const std::string& djxh, std::string& error) {
  error.clear();
  TKjywrEntityList companies;
  // An empty number returns early, without a query and with error empty.
  if (djxh.empty() || !GetIKjywrService()->getData(companies, error, djxh, "", "")) return std::nullopt;
  for (const TKjywrEntity& company : companies) {
    if (company.DJXH == djxh) return company;
  }
  return std::nullopt;
}

}  // namespace common
