/*
 * Filters the detail lines of one application record and turns a line into grid texts. A caller
 * first puts its filter through DetailMonthsRefusal, then FilterDetails copies the matching lines
 * into a new array, and DetailCells formats each line that is shown. Nothing is kept between
 * calls.
 */
#include "velquor/refund/tdfsqjl/tdfsqjl_details.h"

#include "common/common_utils.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/payment_names.h"
#include "velquor/refund/refund_amount.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/core/refund_detail_row.h"

namespace velquor {

namespace {

bool LineMatches(const nlohmann::json& line, const char* key, const std::string& wanted) {
  return wanted.empty() || RefundPathText(line, key) == wanted;
}

}  // namespace

// Both months or neither must be given; "yyyy-mm" texts sort as dates do, so the plain comparison
// is enough, and two empty months pass.
std::string DetailMonthsRefusal(const TdfsqjlDetailFilter& filter) {
  if (filter.startMonth.empty() != filter.endMonth.empty()) return "请同时选择费款所属期起、费款所属期止。";
  if (filter.startMonth > filter.endMonth) return "费款所属期起不能大于费款所属期止。";
  return "";
}

nlohmann::json FilterDetails(const nlohmann::json& lines, const TdfsqjlDetailFilter& filter) {
  nlohmann::json kept = nlohmann::json::array();
  if (!lines.is_array()) return kept;
  const bool months = !filter.startMonth.empty();
  for (const auto& line : lines) {
    // The months of the line's period, whatever the day part the gateway adds.
    const std::string start = rtl::Copy(RefundPathText(line, "fkssqq"), 1, 7);
    const std::string end = rtl::Copy(RefundPathText(line, "fkssqz"), 1, 7);
    // A line stays when its period overlaps the wanted months: for 2024-02 to 2024-03 a January
    // line falls out because "2024-01" < "2024-02". A line without an end month also falls out
    // once months are given.
    if (months && (start > filter.endMonth || end < filter.startMonth)) continue;
    if (LineMatches(line, "sbbmhyjg", filter.sbbmhyjg) && LineMatches(line, "zsxm_dm", filter.zsxmDm) &&
        LineMatches(line, "zspm_dm", filter.zspmDm)) {
      kept.push_back(line);
    }
  }
  return kept;
}

std::array<std::string, 10> DetailCells(const nlohmann::json& line, bool recordPassed) {
  const std::array<std::string, 3> levyNames =
      LevyItemNames(RefundPathText(line, "zsxm_dm"), RefundPathText(line, "zspm_dm"), "");
  int review = -1;
  // "01" reads as 1; an unreadable text leaves the status cell empty instead of naming the -1.
  const bool readable = rtl::TryStrToInt(rtl::Trim(RefundPathText(line, "sbbmhyjg")), review);
  return {AgencyName(RefundPathText(line, "sbjbjg_dm")),
          levyNames[0],
          levyNames[1],
          RefundPathText(line, "fkssqq"),
          RefundPathText(line, "fkssqz"),
          RefundAmountShown(RefundAmountMember(line, "bcsqtfe")),
          recordPassed && readable ? ReviewStatusName(review) : std::string(),
          RefundPlainText(line, "hybtgxxyy"),
          RefundPlainText(line, "zgxm"),
          RefundPlainText(line, "sfzjhm")};
}

}  // namespace velquor
