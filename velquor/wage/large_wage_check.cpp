/*
 * Supplies the large-wage threshold from its configured text and the question that quotes it.
 */
#include "velquor/wage/large_wage_check.h"

#include "common/amount_text.h"
#include "common/common_utils.h"

namespace velquor {

common::Currency LargeWageThreshold(const std::string& configured) {
  common::Currency threshold;
  if (common::TCommonUtils::TryStrToAmount(configured, threshold)) return threshold;
  // Amounts are held in ten-thousandths, so 395700000 is 39570.00; text that cannot be read ends
  // here instead of failing.
  return common::Currency::FromScaled(395700000);
}

std::string LargeWageQuestion(common::Currency threshold) {
  return "您单位本次申报的职工月缴费工资中，存在较大金额（" + PlainWageText(threshold.Scaled()) +
         "元以上），请核对是否确为月缴费工资。";
}

std::string PlainWageText(int64_t scaled) {
  return scaled < 0 ? "" : common::PlainAmountText(common::Currency::FromScaled(scaled));
}

}  // namespace velquor
