#pragma once
// The levy-period control: per social-insurance agency (or "all"), the records that limit a function to
// a period of days in each month. The declaration view owns the table (a common::THashTable from agency
// code to a TZqkzObj) and frees its objects with it.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace common {
class THashTable;
}

namespace carravel {

struct TZqkzxx {
  std::string menu_dm;
  std::string dwxz_dm;
  std::string sjly_dm;    // the check looks for the caller's code inside it
  std::string sbjbjg_dm;  // "all" for the gateway's "null"
  std::string zq;         // "[" start "," end "]"
  std::string yxbz;
};

// The records of one agency code, in the order they arrived.
class TZqkzObj {
public:
  void Add(TZqkzxx record) { records_.push_back(std::move(record)); }
  const std::vector<TZqkzxx>& Records() const { return records_; }

private:
  std::vector<TZqkzxx> records_;
};

inline constexpr char kZqkzConfigError[] = "征期控制配置错误，请联系系统管理员";

// Appends the records of the task "0235" reply data (an array) to the table; rtl::EConvertError when
// the data is no array.
void AddZqkzRecords(common::THashTable& table, const nlohmann::json& records);

// The check for today's day of month (1..31): 0 when no record applies or the day is inside the period,
// 1 outside it (start and end set), -1 a malformed period (error := kZqkzConfigError).
int32_t CheckZqkzTable(common::THashTable* table, const nlohmann::json& agencies, const std::string& code, int today,
                       std::string& start, std::string& end, std::string& error);

}  // namespace carravel
