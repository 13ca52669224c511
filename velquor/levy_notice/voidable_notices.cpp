/*
 * Arranges the downloaded notice lines for display and turns their compact texts into what the
 * grid shows. ArrangeNotices works on indexes and leaves the lines as they are, using SameNotice,
 * and through it NoticeKey, to find lines that belong together. The text functions keep no state
 * and can be called in any order.
 */
#include "velquor/levy_notice/voidable_notices.h"

#include <cmath>

#include "common/amount_text.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

std::string NoticeKey(const nlohmann::json& line) { return rtl::JsonMemberText(line, "zjtzlsh") + rtl::JsonMemberText(line, "sbywxtbm"); }

bool SameNotice(const nlohmann::json& a, const nlohmann::json& b) { return rtl::SameText(NoticeKey(a), NoticeKey(b)); }

std::vector<size_t> ArrangeNotices(const nlohmann::json& lines, const std::string& agency, const std::string& unit) {
  std::vector<size_t> shown;
  std::vector<bool> added(lines.size(), false);
  for (size_t l = 0; l < lines.size(); ++l) {
    const nlohmann::json& line = lines[l];
    // The filters test only this line; lines its notice brings in below are not filtered again.
    if (!agency.empty() && !rtl::SameText(rtl::JsonMemberText(line, "sbjbjgDm"), agency)) continue;
    if (!unit.empty() && rtl::JsonMemberText(line, "dwbh") != unit) continue;
    bool appended = false;
    for (size_t s = 0; s < lines.size(); ++s) {
      if (added[s]) continue;
      if (SameNotice(lines[s], line)) {
        shown.push_back(s);
        added[s] = true;
        appended = true;
      } else if (appended) {
        break;
      }
    }
  }
  return shown;
}

std::string PeriodText(const std::string& compact) {
  return rtl::Copy(compact, 1, 4) + "-" + rtl::Copy(compact, 5, 2);
}

std::string DateText(const std::string& compact) {
  return rtl::Copy(compact, 1, 4) + "-" + rtl::Copy(compact, 5, 2) + "-" + rtl::Copy(compact, 7, 2);
}

std::string ValidUntilText(const std::string& compact) { return compact.empty() ? "" : DateText(compact); }

std::string NoticeAmount(const nlohmann::json& line, const char* key) {
  double value = 0;
  // Text that is no number counts as 0, so "" becomes "0.00".
  if (!rtl::TryStrToFloat(rtl::Trim(rtl::JsonMemberText(line, key)), value) || !std::isfinite(value)) value = 0;
  return common::GroupedAmountText(value);
}

}  // namespace velquor
