/*
 * Turns declared lines held as JSON into payment notices. GroupByVoucher splits the lines, and
 * BuildSbjftzdNotice then makes the rows and totals of one group. Both read the members through
 * SbjftzdText and SbjftzdNumber, which answer with an empty text or 0 for a missing member, so an
 * incomplete line still gives a row.
 */
#include "velquor/declaration/sbjftzd/sbjftzd_notice.h"

#include <cmath>

#include "common/amount_text.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

constexpr char kNoNoticeAmount[] = "——";

// A text total read back without its ","s, "——" counting 0.
double TotalValue(const std::string& total) {
  if (total == kNoNoticeAmount) return 0;
  std::string plain;
  // "1,234.50" becomes "1234.50" and is read as 1234.5.
  for (char c : total) {
    if (c != ',') plain += c;
  }
  double value = 0;
  return rtl::TryStrToFloat(plain, value) && std::isfinite(value) ? value : 0;
}

}  // namespace

std::string SbjftzdText(const nlohmann::json& record, const char* key) {
  const std::string text = rtl::JsonMemberText(record, key);
  return text == "null" ? "" : text;
}

// Values that are not finite count as 0 as well, since a single one would spoil every total it is
// added to.
double SbjftzdNumber(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return 0;
  const auto found = record.find(key);
  if (found == record.end()) return 0;
  if (found->is_number()) return std::isfinite(found->get<double>()) ? found->get<double>() : 0;
  double value = 0;
  return found->is_string() && rtl::TryStrToFloat(found->get<std::string>(), value) && std::isfinite(value) ? value : 0;
}

std::vector<std::vector<nlohmann::json>> GroupByVoucher(const std::vector<nlohmann::json>& records) {
  std::vector<std::vector<nlohmann::json>> groups;
  for (const nlohmann::json& record : records) {
    const std::string voucher = SbjftzdText(record, "yzpzxh");
    // Looks through all groups, not just the latest, so A, B, A gives the groups A, A and B,
    // although the grid does not merge those two A lines. A group is created with its first
    // record, so front() always exists.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<nlohmann::json>& each) {
      return SbjftzdText(each.front(), "yzpzxh") == voucher;
    });
    if (group == groups.end()) groups.push_back({record});
    else group->push_back(record);
  }
  return groups;
}

SbjftzdNotice BuildSbjftzdNotice(const std::vector<nlohmann::json>& group, HdsbRowNames& names) {
  SbjftzdNotice notice;
  int n = 0;
  for (const nlohmann::json& record : group) {
    notice.voucher = SbjftzdText(record, "yzpzxh");
    SbjftzdRow row;
    if (SbjftzdText(record, "sjly") == "01") {
      row.djfe = common::GroupedAmountText(SbjftzdNumber(record, "djfe"));
      row.sjfe = common::GroupedAmountText(SbjftzdNumber(record, "sjfe"));
      // The running total is kept as text so that "——" can mean that no line counted. A first line
      // of 1200 turns it into the text for 1200, and a second of 300 reads that back and makes
      // 1500; a line of 0 also replaces the dashes.
      notice.djfeTotal = common::GroupedAmountText(TotalValue(notice.djfeTotal) + SbjftzdNumber(record, "djfe"));
      notice.sjfeTotal = common::GroupedAmountText(TotalValue(notice.sjfeTotal) + SbjftzdNumber(record, "sjfe"));
    } else {
      row.djfe = kNoNoticeAmount;
      row.sjfe = kNoNoticeAmount;
    }
    const auto& levy = names.LevyNames(SbjftzdText(record, "zsxmDm"), SbjftzdText(record, "zspmDm"),
                                       SbjftzdText(record, "zszmDm"));
    row.xh = std::to_string(++n);
    row.sbjbjg = names.AgencyName(SbjftzdText(record, "sbjbjgDm"));
    row.dwbh = SbjftzdText(record, "dwbh");
    row.zsxm = levy[0];
    row.zspm = levy[1];
    row.jfrs = SbjftzdText(record, "jfrs");
    row.jfjs = common::GroupedAmountText(SbjftzdNumber(record, "jfjs"));
    row.jfbl = RateText(SbjftzdNumber(record, "fl"));
    row.yjfe = common::GroupedAmountText(SbjftzdNumber(record, "yjfe"));
    row.ybtfe = common::GroupedAmountText(SbjftzdNumber(record, "ybtfe"));
    row.ssqq = SbjftzdText(record, "fkssqq");
    row.ssqz = SbjftzdText(record, "fkssqz");
    notice.yjfeTotal += SbjftzdNumber(record, "yjfe");
    notice.ybtfeTotal += SbjftzdNumber(record, "ybtfe");
    notice.rows.push_back(std::move(row));
  }
  return notice;
}

bool IsFileSafeVoucher(const std::string& voucher) {
  if (voucher.empty()) return false;
  // The unsigned type matters, because std::isalnum is undefined for negative values. The limit of
  // 127 refuses the bytes of non-ASCII characters that some locales would count as letters.
  for (unsigned char c : voucher) {
    if (!std::isalnum(c) || c > 127) return false;
  }
  return true;
}

}  // namespace velquor
