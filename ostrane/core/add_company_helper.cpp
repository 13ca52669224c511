#include "ostrane/core/add_company_helper.h"

#include <nlohmann/json.hpp>

#include "common/kjywr_entity_json.h"
#include "common/log.h"
#include "common/stored_companies.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"

namespace ostrane {

bool TAddCompanyHelper::SaveCompany(const std::string& item) {
  // Text that is no Base64 decodes to nothing, which is no JSON.
  const nlohmann::json object = rtl::ParseJsonOrDiscarded(rtl::Base64Decode(item).value_or(""));
  if (!object.is_object()) {
    common::LogInfo("[TAddCompanyHelper.SaveCompany] the company text is no Base64 of a JSON object");
    return false;
  }
  common::TKjywrEntity company;
  common::JsonToKjywrEntity(company, object);
  // The record holds names and mobile numbers: only its serial number is logged.
  common::LogInfo("[TAddCompanyHelper.SaveCompany] djxh:" + company.DJXH);
  std::string error;
  if (const auto stored = common::StoredCompany(company.DJXH, error)) company.BZ = stored->BZ;
  return GetIKjywrService()->addOrUpdateData(company, error);
}

}  // namespace ostrane
