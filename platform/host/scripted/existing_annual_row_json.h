#pragma once
// The existing employees' annual rows of a scenario as JSON, one object a row with the members named like
// the row's fields ("personKey", "name", "idNumber", "idTypeCode", "monthFrom", "monthTo", "personType",
// "disabilityMark", "insuredTypes", "socialDeclared", "medicalDeclared", the flags), the amounts
// "lastWage", "wage", "lastSocialWage", "socialWage", "lastMedicalWage", "medicalWage" in yuan (absent,
// negative or unreadable: no amount), and "type": the person-type code ("", "1", "2" or "3").

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/jfgz_nd_zjnb_intf.h"

namespace host {

struct TypedExistingAnnualRow {
  std::string type;
  ExistingAnnualWageRow row;
};

// A wrong member type raises rtl::Exception naming the path.
std::vector<TypedExistingAnnualRow> ExistingAnnualRowsOf(const nlohmann::json& value, const std::string& path);

}  // namespace host
