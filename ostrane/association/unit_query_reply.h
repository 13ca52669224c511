#pragma once
// Sorting a reply of the unlinked-unit query by unit number: found units leave the numbers still to
// find, the others are reported with their reason.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ostrane {

inline constexpr const char* kUnitNotFound = "获取单位信息失败,未查询到此单位编号";

using UnitFailed = std::function<void(const std::string& number, const std::string& reason)>;

// Walks numbers from the last to the first. An entry with "isOK" true and a "Data" array is copied into
// found under its number, and the number is removed from numbers; a missing entry (or one without data)
// fails as not found, any other with its "Err" text.
void SortUnitQueryReply(const nlohmann::json& reply, std::vector<std::string>& numbers, nlohmann::json& found,
                        const UnitFailed& failed);

}  // namespace ostrane
