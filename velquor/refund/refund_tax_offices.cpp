/*
 * Collects office codes from a JSON answer into an array without duplicates, which has at least
 * one entry because the given competent office fills an empty result.
 */
#include "velquor/refund/refund_tax_offices.h"

#include <unordered_set>

namespace velquor {

namespace {

constexpr size_t kOfficeBuckets = 256;

}  // namespace

nlohmann::json DistinctTaxOffices(const nlohmann::json& answer, const std::string& competentOffice) {
  nlohmann::json offices = nlohmann::json::array();
  std::unordered_set<std::string> seen(kOfficeBuckets);
  if (answer.is_array()) {
    for (const nlohmann::json& element : answer) {
      if (!element.is_object()) continue;
      auto code = element.find("skssswjgDm");
      if (code == element.end() || !code->is_string()) continue;
      const std::string text = code->get<std::string>();
      // insert reports false for a code already seen, so "A", "null", "B", "A" gives ["A", "B"].
      if (text.empty() || text == "null" || !seen.insert(text).second) continue;
      offices.push_back(text);
    }
  }
  if (offices.empty()) offices.push_back(competentOffice);
  return offices;
}

}  // namespace velquor
