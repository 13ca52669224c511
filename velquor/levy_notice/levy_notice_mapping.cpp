/*
 * Splits the service's JSON mapping into an ordered list of code pairs, which decides the agencies
 * and types on offer, and a table of each pair's flag. The constructor fills both, and the queries
 * only read them. Agencies must equal the company's codes exactly, types are found whatever the
 * agency's letter case, and the flag lookup is exact again.
 */
#include "velquor/levy_notice/levy_notice_mapping.h"

#include <algorithm>

#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

void AddOnce(std::vector<std::string>& list, const std::string& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

LevyNoticeMapping::LevyNoticeMapping(const nlohmann::json& mapping) {
  if (!mapping.is_array()) return;
  for (const auto& entry : mapping) {
    if (!entry.is_object()) continue;
    const std::string agency = rtl::JsonMemberText(entry, "sbjbjgDm"), type = rtl::JsonMemberText(entry, "xzlxDm");
    if (agency.empty() || type.empty()) continue;
    entries_.push_back({agency, type});
    // Assigning lets a later entry of the same pair replace the flag; entries_ keeps both, and
    // AddOnce drops the repeat when types are listed.
    individual_[agency + type] = rtl::JsonMemberText(entry, "sfygrjnbf");
  }
}

std::vector<std::string> LevyNoticeMapping::AgenciesOf(const std::vector<std::string>& companyAgencies) const {
  std::vector<std::string> agencies;
  for (const Entry& entry : entries_) {
    if (std::find(companyAgencies.begin(), companyAgencies.end(), entry.agency) != companyAgencies.end()) {
      AddOnce(agencies, entry.agency);
    }
  }
  return agencies;
}

std::vector<std::string> LevyNoticeMapping::TypesOf(const std::string& agency) const {
  std::vector<std::string> types;
  for (const Entry& entry : entries_) {
    if (agency.empty() || rtl::SameText(entry.agency, agency)) AddOnce(types, entry.type);
  }
  return types;
}

std::string LevyNoticeMapping::IndividualPart(const std::string& agency, const std::string& type) const {
  const auto found = individual_.find(agency + type);
  return found != individual_.end() ? found->second : "";
}

}  // namespace velquor
