#include "velquor/wage/large_wage_check.h"

#include <cstdio>

#include "common/common_utils.h"

namespace velquor {

common::Currency LargeWageThreshold(const std::string& configured) {
  common::Currency threshold;
  if (common::TCommonUtils::TryStrToAmount(configured, threshold)) return threshold;
  return common::Currency::FromScaled(395700000);
}

std::string LargeWageQuestion(common::Currency threshold) {
  return "您单位本次申报的职工月缴费工资中，存在较大金额（" + PlainAmountText(threshold.Scaled()) +
         "元以上），请核对是否确为月缴费工资。";
}

std::string PlainAmountText(int64_t scaled) {
  if (scaled < 0) return "";
  const int64_t cents = (scaled + 50) / 100;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

}  // namespace velquor
