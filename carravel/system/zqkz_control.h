#pragma once
// The levy-period control: filling the view's table (common::TZqkzHashTable, agency code to its records)
// from the gateway's reply, and the check of today against the periods it holds.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/zqkz_table.h"

namespace carravel {

inline constexpr char kZqkzConfigError[] = "征期控制配置错误，请联系系统管理员";

// Appends the records of the task "0235" reply data (an array) to the table; rtl::EConvertError when
// the data is no array.
void AddZqkzRecords(common::TZqkzHashTable& table, const nlohmann::json& records);

// The check for today's day of month (1..31): 0 when no record applies or the day is inside the period,
// 1 outside it (start and end set), -1 a malformed period (error := kZqkzConfigError).
int32_t CheckZqkzTable(common::TZqkzHashTable* table, const nlohmann::json& agencies, const std::string& code,
                       int today, std::string& start, std::string& end, std::string& error);

}  // namespace carravel
