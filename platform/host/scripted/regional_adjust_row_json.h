#pragma once
// The regional adjustment rows of a scenario as JSON:
//   {"personKey", "monthFrom", "monthTo", "name", "idNumber", "idTypeCode", "retiree", "disabilityAllowance",
//    "total"|"social"|"medical": {"part", "declared", "oldWage", "newWage", "feeDeclared", "adjustable"}}
// Wages are numbers in yuan; an absent, negative or unreadable one (beyond about 9.2e14) is no amount.

#include <string>

#include <nlohmann/json.hpp>

#include "host/jfgztz_nd_3300_intf.h"

namespace host {

// A wrong member type raises rtl::Exception naming the path.
RegionalAdjustRow RegionalAdjustRowOf(const nlohmann::json& value, const std::string& path);
RegionalAdjustRows RegionalAdjustRowsOf(const nlohmann::json& value, const std::string& path);
// {"<person key>": [rows]}
RegionalPickMap RegionalPickMapOf(const nlohmann::json& value, const std::string& path);
// The amount in ten-thousandths; kRegionalNoAmount for none.
int64_t RegionalAmountOf(const nlohmann::json& value);

}  // namespace host
