#pragma once
// An arrears row as the arrears grid orders, groups and shows it, read once from the payment manager's
// answer: a fill reads each member of a row once, not once per use.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velquor {

struct ArrearsLine {
  std::string operation;      // czlxDm
  std::string taxOffice;      // hsjg
  std::string dueDate;        // jkqx
  std::string deductState;    // kkztdm
  std::string fee;            // qfje
  std::string unit;           // sbbm
  std::string agency;         // sbjbjgDm
  std::string source;         // sjly
  std::string periodStart;    // skssqq
  std::string periodEnd;      // skssqz
  std::string insuranceType;  // xzlxDm
  std::string voucherLine;    // yzpzmxxh
  std::string voucher;        // yzpzxh
  std::string lateFee;        // znjje
  std::string levySubItem;    // zspmDm
  std::string levyItem;       // zsxmDm
  uint32_t nulls = 0;         // bit i: member i (in the order above) is null
  std::string merge;          // what the row is paid together by; the view makes it

  // The member's text for an order key: a null member reads "null", as the JSON array sort reads it.
  const std::string& KeyText(const std::string ArrearsLine::*member) const;
};

// The rows in order; a member reads as the JSON member text does (a text as it is, another value as its
// JSON, absent or null as empty); a row that is no object reads as all empty.
std::vector<ArrearsLine> ReadArrearsLines(const nlohmann::json& rows);

}  // namespace velquor
