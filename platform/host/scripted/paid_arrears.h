#pragma once
// What an agreement debit leaves behind in the payment manager's stand-in for the run: each arrears row
// the debit answered with a payment state becomes a payment record (the arrears row's voucher, periods,
// amounts and levy codes, "jkzt" and "kkfhmc" from the answer, the debit's time, an e-tax-slip number of
// its own, channel 1), and a paid row ("jkzt" 3) leaves the arrears: later arrears answers omit it. Rows
// are matched by voucher ("yzpzxh", "yzpzmxxh"), or by position when the answer has no voucher.

#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "host/scripted/payment_records.h"

namespace host {

class PaidArrears {
public:
  // The debited arrears rows as the caller gave them, and the rows the debit answered.
  void Record(const nlohmann::json& debited, const nlohmann::json& answered, PaymentRecords& records);
  // The arrears rows not paid in this run, in their order (the paid ones erased from arrears).
  nlohmann::json Unpaid(nlohmann::json arrears) const;

private:
  std::set<std::string> paid_;  // voucher keys
  int64_t slips_ = 0;
};

}  // namespace host
