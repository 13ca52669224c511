#pragma once
// The paid fee lines of electronic payment vouchers (JSON objects of the payment manager) and the texts
// that the voucher grid and the voucher reports show for them.

#include <string>

#include <nlohmann/json.hpp>

#include "common/currency.h"

namespace velquor {

// "qfje" as an amount, 0 when it is no number.
common::Currency LineAmount(const nlohmann::json& line);
// The levy item (level 0) or sub-item (level 1) name of "zsxmdm" and "zspmdm".
std::string LineLevyName(const nlohmann::json& line, int level);
// The insurance type named by the pair "xzlxDm", "sylxDm".
std::string LineInsuranceType(const nlohmann::json& line);
// The insurance type named by its type and use codes.
std::string InsuranceTypeName(const std::string& xzlxDm, const std::string& sylxDm);
// "skssqq" and "skssqz" without their "-", joined by "-": "20230101-20230131".
std::string LinePeriod(const nlohmann::json& line);
// The first 10 characters of "jksj".
std::string LinePayDay(const nlohmann::json& line);

}  // namespace velquor
