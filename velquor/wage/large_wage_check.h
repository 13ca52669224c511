#pragma once
// What the regional wage declarations share before a submission: the large-amount threshold of the
// regional configuration ("zgzdsbgz"), its question, and how a check asks and tells.

#include <functional>
#include <string>

#include "common/currency.h"

namespace velquor {

inline constexpr char kLargeWageSetting[] = "zgzdsbgz";

// The configured threshold; 39570.00 when missing or no amount.
common::Currency LargeWageThreshold(const std::string& configured);
// "您单位本次申报的职工月缴费工资中，存在较大金额（<threshold>元以上），请核对是否确为月缴费工资。"
std::string LargeWageQuestion(common::Currency threshold);
// "%.2f" of a fixed-point amount (half away from zero); empty for a negative one (no amount).
std::string PlainWageText(int64_t scaled);

struct SubmitDialogs {
  std::function<void(const std::string&)> inform;
  std::function<bool(const std::string&)> ask;
};

}  // namespace velquor
