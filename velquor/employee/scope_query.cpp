/*
 * Turns a registration into an ordered JSON query and later tests whether such a query still
 * matches a registration. BuildScopeQuery writes the person's fields, and ScopeQueryFits compares
 * eight of them through kFittingKeys, so renaming a compared key in one place means renaming it in
 * the other.
 */
#include "velquor/employee/scope_query.h"

#include "rtl/ascii_name.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

// Query key, then registration key.
const std::pair<const char*, const char*> kFittingKeys[] = {
    {"djxh", "zgdjxh"}, {"zgswjgDm", "swjgDm"}, {"grsfDm", "rysfDm"}, {"ygxsDm", "ygxsDm"},
    {"grztDm", "grztDm"}, {"hjlxDm", "hjxzDm"}, {"xbDm", "xb"},       {"csrq", "csrq"}};

// A text member of the query ("" when absent or not a text).
std::string QueryText(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

std::string ParentTaxOffice(const std::string& swjgDm, const std::string& areaCode) {
  // Both forms give 11 characters when the office code has at least 5: "12345678901" becomes
  // "12300000000" for area "12" and "12345000000" for area "1234".
  if (areaCode.size() == 2) return swjgDm.substr(0, 3) + "00000000";
  return swjgDm.substr(0, 5) + "000000";
}

nlohmann::ordered_json BuildScopeQuery(const nlohmann::json& registration, const ScopeQueryInput& input) {
  nlohmann::ordered_json agencies = nlohmann::ordered_json::array();
  // Each agency gets its own entry with the same serial number and dates; without agencies
  // cbxxList is an empty array.
  for (const std::string& agency : input.agencies) {
    agencies.push_back({{"sbdjxh", input.sbdjxh},
                        {"sbjbjgDm", agency},
                        {"ksjfrq", input.firstOfMonth},
                        {"tzjfrq", "20991231"}});
  }
  nlohmann::ordered_json person = {
      {"id", input.id},
      {"djxh", RecordText(registration, "zgdjxh")},
      {"zgswjgDm", RecordText(registration, "swjgDm")},
      {"jfrlxDm", "2"},
      {"jfrdjlxDm", ""},
      {"hylbDm", ""},
      {"dwlxDm", ""},
      {"grsfDm", RecordText(registration, "rysfDm")},
      {"ygxsDm", RecordText(registration, "ygxsDm")},
      {"grztDm", RecordText(registration, "grztDm")},
      {"hjlxDm", RecordText(registration, "hjxzDm")},
      {"xzjbDm", ""},
      {"xbDm", RecordText(registration, "xb")},
      {"csrq", RecordText(registration, "csrq")},
      {"djqd", "QTDJ"},
      {"ywczlx", std::to_string(RecordInt(registration, "czlx"))},
      {"cbxxList", agencies},
  };
  // The person is filed under the caller's key, and ScopeQueryFits needs that same key to find it
  // again.
  return {{"commonValues", {{"dimType", "nsr"}, {"swjgCode", input.parentOffice}}},
          {"privateValues", {{input.key, person}}}};
}

bool ScopeQueryFits(const nlohmann::ordered_json& query, const std::string& key, const nlohmann::json& registration) {
  // Presence is checked first because operator[] on a const JSON object requires the key to exist.
  if (!query.is_object() || !query.contains("privateValues") || !query["privateValues"].contains(key)) return false;
  const nlohmann::ordered_json& person = query["privateValues"][key];
  for (const auto& [queryKey, registrationKey] : kFittingKeys) {
    // A missing or non-text query member reads as "", so it matches only an empty registration
    // text. One differing pair is enough to reject the query.
    if (!rtl::SameAsciiName(QueryText(person, queryKey), RecordText(registration, registrationKey))) return false;
  }
  return true;
}

}  // namespace velquor
