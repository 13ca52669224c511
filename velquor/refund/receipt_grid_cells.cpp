/*
 * Turns one receipt line into the display texts of a grid row. Codes are replaced by names,
 * amounts pass through the shared amount formatter, and dates are cut to the length shown.
 */
#include "velquor/refund/receipt_grid_cells.h"

#include <map>

#include "rtl/strings.h"
#include "velquor/core/payment_names.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

std::string ReceiptKindName(const std::string& yzpzzlDm) {
  static const std::map<std::string, std::string> kNames = {
      {"BDA0610222", "单位社保费日常申报《社会保险费缴费申报表（适用单位缴费人）》"},
      {"BDA0611052", "社会保险费特殊缴费申报《社会保险费核定通知单》"},
      {"BDA0611051", "工程项目工伤保险社保费日常申报《社会保险费缴费申报表（适用工程项目工伤保险）》"},
      {"BDA0611183", "《新就业形态就业人员职业伤害保障费缴费申报表》"}};
  // The lookup is exact, including letter case.
  const auto found = kNames.find(yzpzzlDm);
  return found == kNames.end() ? "" : found->second;
}

std::array<std::string, 14> ReceiptGridCells(const nlohmann::json& line) {
  const std::array<std::string, 3> levyNames = LevyItemNames(
      RefundPathText(line, "zsxmDm"), RefundPathText(line, "zspmDm"), RefundPathText(line, "zszmDm"));
  // The position in this list is the grid column, so a reordering here moves the columns. Copy
  // counts from 1, so the first seven characters keep year and month: "2024-01-01" and
  // "2024-03-31" show as "2024-01至2024-03". The separator stays even when both dates are empty.
  return {RefundPathText(line, "dzsphm"),
          levyNames[0],
          levyNames[1],
          levyNames[2],
          XzlxName(RefundPathText(line, "xzlxDm")),
          ReceiptKindName(RefundPathText(line, "yzpzzlDm")),
          PaymentKindName(RefundPathText(line, "jhsx")),
          rtl::Copy(RefundPathText(line, "skssqq"), 1, 7) + "至" + rtl::Copy(RefundPathText(line, "skssqz"), 1, 7),
          RefundAmountShown(RefundPathText(line, "se")),
          rtl::Copy(RefundPathText(line, "jkfsrq"), 1, 10),
          RefundAmountShown(RefundPathText(line, "bctdse")),
          AgencyName(RefundPathText(line, "sbjbjgDm")),
          TaxOfficeName(RefundPathText(line, "skssswjgDm")),
          RefundPathText(line, "sbh")};
}

}  // namespace velquor
