#pragma once
// The unit's own payment records as the unit payment certificate shows, prints and exports them: the
// filters by collecting tax office and unit number, their order, and the texts of a record's fee period
// and amount. Records are JSON objects as the company service returns them.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// The records whose "zsswjgDm" is office (any case; any office when empty) and whose "dwsbbm" is unit
// (exactly; any unit when empty), ascending by "fkssqq" and then "fkssqz" without regard to case, equal
// keys in their order.
nlohmann::json FilterUnitRecords(const nlohmann::json& records, const std::string& office, const std::string& unit);
// Each "dwsbbm" once, in order of first appearance (case-sensitive).
std::vector<std::string> UnitNumbers(const nlohmann::json& records);

// "yyyy-mm-dd至yyyy-mm-dd": the first day of "fkssqq"'s month to the last day of "fkssqz"'s; the two
// texts as they are, joined by "至", when either is no month.
std::string UnitGridPeriod(const nlohmann::json& record);
// "yyyy年mm月至yyyy年mm月" of the same months, with the same fall-back.
std::string UnitCertificatePeriod(const nlohmann::json& record);
// "sjfe" with two decimals and "," between thousands; "－ －" when it is no number.
std::string UnitAmountText(const nlohmann::json& record);
// "sjfe" in cents, 0 when it is no number.
int64_t UnitPaidCents(const nlohmann::json& record);
// The first 10 characters of the member's text.
std::string UnitDay(const nlohmann::json& record, const std::string& key);

}  // namespace velquor
