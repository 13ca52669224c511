#pragma once
// The newly insured employees' rows of a scenario as JSON, one object a row with the members named like
// the row's fields ("personKey", "category", "segment", "insuredTypes", "year", "monthFrom", "monthTo",
// "name", "idNumber", "idTypeCode", "status", the flags) and "wage", "socialWage", "medicalWage" in
// yuan (absent, negative or unreadable: no amount), and "type": "1" establishment staff, "2" retirees,
// anything else the plain list.

#include <string>

#include <nlohmann/json.hpp>

#include "host/xcbyg_gzsb_intf.h"

namespace host {

struct TypedNewInsuredRow {
  std::string type;  // "0", "1" or "2"
  NewInsuredWageRow row;
};

// A wrong member type raises rtl::Exception naming the path.
std::vector<TypedNewInsuredRow> NewInsuredRowsOf(const nlohmann::json& value, const std::string& path);

}  // namespace host
