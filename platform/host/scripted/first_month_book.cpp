/*
 * Keeps the declared first-month wages by person id and lays them over insured persons' rows. Load
 * fills the map; PersonOf replaces a row's wages and months from it, and TypePersonOf builds on
 * PersonOf to do the same for each insurance type.
 */
#include "host/scripted/first_month_book.h"

#include <nlohmann/json.hpp>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

void FirstMonthBook::Load(const nlohmann::json& member, const std::string& memberPath) {
  auto found = member.find("firstMonths");
  if (found == member.end()) return;
  const std::string path = memberPath + ".firstMonths";
  // Checked before the clear, so a member of the wrong shape leaves the earlier entries in place.
  // An empty array does clear them.
  RequireArrayOfObjects(*found, path);
  entries_.clear();
  for (const auto& row : *found) {
    Entry entry;
    entry.month = rtl::JsonMemberText(row, "month");
    // A wage that is not a JSON number, a quoted "5200" for instance, leaves the entry at
    // kNoAmount.
    if (auto wage = row.find("wage"); wage != row.end() && wage->is_number()) entry.wage = wage->get<double>();
    if (auto types = row.find("typeWages"); types != row.end()) {
      RequireObject(*types, path + ".typeWages");
      for (const auto& [code, wage] : types->items()) {
        if (wage.is_number()) entry.typeWages[code] = wage.get<double>();
      }
    }
    // When a person id comes twice, the later row wins.
    entries_[rtl::JsonMemberText(row, "personId")] = std::move(entry);
  }
}

WageRow FirstMonthBook::PersonOf(const WageRow& insured) const {
  WageRow person = insured;
  person.oldWage = kNoAmount;
  person.newWage = kNoAmount;
  person.monthFrom.clear();
  person.monthTo.clear();
  if (auto found = entries_.find(insured.personId); found != entries_.end()) {
    person.oldWage = found->second.wage;
    person.monthFrom = found->second.month;
  }
  return person;
}

WageTypePerson FirstMonthBook::TypePersonOf(const WageStore& store, const WageRow& insured) const {
  WageTypePerson typed = store.TypePersonOf(PersonOf(insured));
  auto found = entries_.find(insured.personId);
  for (WageTypeEntry& entry : typed.entries) {
    // The store's own wage is wiped first, so a type without a declared wage does not show the
    // current one.
    entry.oldWage = kNoAmount;
    entry.monthFrom = typed.person.monthFrom;
    if (found == entries_.end()) continue;
    if (auto wage = found->second.typeWages.find(entry.typeCode); wage != found->second.typeWages.end()) {
      entry.oldWage = wage->second;
    }
  }
  return typed;
}

}  // namespace host
