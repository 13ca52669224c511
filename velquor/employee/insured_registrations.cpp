/*
 * Filters the persons of a query answer down to the company's own accounts, derives a payment
 * state from their periods and flattens units and periods into registrations for the detail view.
 * KeepOwnAccounts edits the array in place; the other two functions just read one person, and
 * treat a missing list as empty.
 */
#include "velquor/employee/insured_registrations.h"

#include <algorithm>
#include <set>

#include "common/common_utils.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {
const nlohmann::json& ArrayAt(const nlohmann::json& object, const char* key) {
  // Static, so that the returned reference stays valid after the call.
  static const nlohmann::json empty = nlohmann::json::array();
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : empty;
}
}  // namespace

void KeepOwnAccounts(nlohmann::json& persons, const std::vector<std::string>& accountKeys) {
  const std::set<std::string> own(accountKeys.begin(), accountKeys.end());
  // Both loops run backwards because erase shifts the later elements down; the indexes still to
  // visit stay correct.
  for (size_t p = persons.size(); p-- > 0;) {
    nlohmann::json& units = persons[p]["units"];
    // A person without a units array gets an empty one and is therefore removed below.
    if (!units.is_array()) units = nlohmann::json::array();
    for (size_t u = units.size(); u-- > 0;) {
      if (!own.count(RecordText(units[u], "dwbh") + "_" + RecordText(units[u], "sbjbjgDm"))) units.erase(u);
    }
    if (units.empty()) persons.erase(p);
  }
}

std::string PaymentState(const nlohmann::json& person, const std::string& thisMonth) {
  for (const auto& unit : ArrayAt(person, "units")) {
    for (const auto& period : ArrayAt(unit, "periods")) {
      // Both ends count, compared as texts: a period from "2024-01" to "2024-06" still covers
      // "2024-06" but not "2024-07".
      if (RecordText(period, "ksny") <= thisMonth && RecordText(period, "zzny") >= thisMonth) return "正常缴费";
    }
  }
  return "停止缴费";
}

nlohmann::json DetailRegistrations(const nlohmann::json& person) {
  nlohmann::json registrations = nlohmann::json::array();
  std::set<std::string> taken;
  for (const auto& unit : ArrayAt(person, "units")) {
    for (const auto& period : ArrayAt(unit, "periods")) {
      nlohmann::json registration{{"dwsbbm", RecordText(unit, "dwbh")},       {"dwsbbm_mc", RecordText(unit, "dwbh")}, {"ygsbbm", RecordText(unit, "grbh")},
                                  {"xzlx_dm", RecordText(period, "xzlxDm")},   {"sbjbjgdm", RecordText(unit, "sbjbjgDm")},
                                  {"rycbtslb_dm", RecordText(period, "tslbDm")}, {"ksjfrq", RecordText(period, "ksny")},
                                  {"tzjfrq", RecordText(period, "zzny")}};
      // The seven values joined with a separator no value holds: joined plainly, two different rows
      // ("12"+"3" and "1"+"23") would read as one and the second would be lost.
      std::string key;
      // The key leaves out dwsbbm_mc, which repeats dwsbbm.
      for (const char* member : {"dwsbbm", "sbjbjgdm", "ygsbbm", "xzlx_dm", "rycbtslb_dm", "ksjfrq", "tzjfrq"}) {
        key += registration[member].get<std::string>() + '\x1f';
      }
      // insert reports false for a key already taken, so the first of equal registrations is kept.
      if (taken.insert(key).second) registrations.push_back(std::move(registration));
    }
  }
  common::TCommonUtils::SortJsonArray(registrations, {"xzlx_dm"}, true);
  return registrations;
}

}  // namespace velquor
