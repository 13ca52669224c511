#pragma once
// What a row of the occupational-injury declaration records shows of a record: its operation words by
// its declaration and payment states, its status texts and its total amount.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// "查看", with "缴费" and "作废" for a declared record ("sbzt0" "1") as its payment state ("jkzt") allows.
std::vector<std::string> ZyshxRecordLinks(const nlohmann::json& record);
// "sbzt0" through DeclStatusName (no number: -1).
std::string ZyshxDeclStatus(const nlohmann::json& record);
// "jkzt" through PayStatusName (no number: -1) for a declared record, else "".
std::string ZyshxPayStatus(const nlohmann::json& record);
// "yjfehj" as "%.2n"; "" when it is no number or is -1.
std::string ZyshxTotal(const nlohmann::json& record);
bool ZyshxFailed(const nlohmann::json& record);

}  // namespace velquor
