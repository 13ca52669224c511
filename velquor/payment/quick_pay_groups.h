#pragma once
// Quick declare-and-pay: the undeclared items gathered into cards (by tax office, data source and the
// special work-injury kinds) and the chosen ones into declaration groups (by tax office, data source and
// period), each with its declaration object.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// One card a group of items: "swjgDm", "sjly", "ssqq" (smallest), "ssqz" (largest), "dwbh" (each unit
// once, joined by ","), "zje", "id" from newId, "isGsbx", and "hdList" the items' indexes in the list.
// An item is special work-injury when its kind code occurs in gsbxKinds. Sorted by "ssqq".
nlohmann::json BuildYclxxCards(host::IRcsbMxItems& items, const std::string& gsbxKinds,
                               const std::function<std::string()>& newId);

struct ChosenGroups {
  std::vector<rtl::ComPtr<host::IRcsbMxItems>> groups;  // in the order their first items were met
  double total = 0;
};
// The chosen items by tax office, data source, period start and end (compared without case).
ChosenGroups GroupChosenItems(host::IRcsbMxItems& items);

// The declaration object of a group before submission: "zje", "ssqq", "ssqz", "yclxxCount", "sbms",
// "swjgdm", "sjly", "dwbh".
nlohmann::json DeclarationOf(host::IRcsbMxItems& group);

// "a,b" with unit added unless it is already one of the entries.
std::string AddUnit(const std::string& units, const std::string& unit);

}  // namespace velquor
