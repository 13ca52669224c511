#pragma once
// The declared first-month wages that the first-month stand-ins answer from (scenario member
// "wageServices", its member "firstMonths"):
//   "firstMonths": [{"personId": "P1", "month": "2026-11", "wage": 5200, "typeWages": {"110": 5200}}]
// A person without an entry has no declared first-month wage (-1); a type without a "typeWages" entry
// has none for that type, although the person may be insured in it.

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/scripted/wage_store.h"

namespace host {

class FirstMonthBook {
public:
  // Replaces the entries when the member holds "firstMonths"; a wrong type raises rtl::Exception naming it.
  void Load(const nlohmann::json& member, const std::string& memberPath);

  // The insured person as the first-month kinds show it: OldWage its first-month wage, MonthFrom that month.
  WageRow PersonOf(const WageRow& insured) const;
  // The same with one entry per type code of the unit, each with the type's first-month wage.
  WageTypePerson TypePersonOf(const WageStore& store, const WageRow& insured) const;

private:
  struct Entry {
    std::string month;
    double wage = kNoAmount;
    std::map<std::string, double> typeWages;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace host
