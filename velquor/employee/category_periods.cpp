/*
 * Cuts the month range of a registration along the periods of special categories.
 * SplitByCategoryPeriods keeps a shrinking remainder: each matching period takes its part from the
 * front, and the remainder then starts in the month after that period. The cutting runs forward
 * only, so the periods must come in ascending order. Comparing months as text works because
 * "yyyy-mm" has fixed width with the year first.
 */
#include "velquor/employee/category_periods.h"

#include <set>

#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/date_time_parse.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

// The first day is added to make the month a date, as every month has one. "2024-01" shifted by -1
// gives "2023-12"; "2024-1" has six characters and gives none.
std::optional<std::string> ShiftMonth(const std::string& month, int months) {
  rtl::TDateTime date = 0;
  if (month.size() != 7 || !rtl::TryStrToDate(month + "-01", date)) return std::nullopt;
  return rtl::FormatDateTime("yyyy-mm", rtl::IncMonth(date, months));
}

// Both ranges include their end months, so sharing a single month is enough to match.
bool Applies(const nlohmann::json& period, const nlohmann::json& span) {
  return rtl::SameText(rtl::JsonStringMember(period, "dwbh"), rtl::JsonStringMember(span, "dwsbbm")) &&
         rtl::SameText(rtl::JsonStringMember(period, "rybh"), rtl::JsonStringMember(span, "ygsbbm")) &&
         rtl::SameText(rtl::JsonStringMember(period, "sbjbjg_dm"), rtl::JsonStringMember(span, "sbjbjgdm")) &&
         rtl::SameText(rtl::JsonStringMember(period, "xzlx_dm"), rtl::JsonStringMember(span, "xzlx_dm")) &&
         rtl::JsonStringMember(span, "ksjfrq") <= rtl::JsonStringMember(period, "yxqz") &&
         rtl::JsonStringMember(span, "tzjfrq") >= rtl::JsonStringMember(period, "yxqq");
}

// One applying period: its spans added, the rest of the registration left in rest. False when a month
// cannot be read.
bool CutPeriod(const nlohmann::json& period, nlohmann::json& rest, nlohmann::json& spans) {
  const std::string first = rtl::JsonStringMember(period, "yxqq");
  const std::string last = rtl::JsonStringMember(period, "yxqz");
  const std::optional<std::string> before = MonthBefore(first);
  const std::optional<std::string> after = MonthAfter(last);
  // Both neighbouring months are worked out before anything is changed, so a failure leaves rest
  // and spans as they were.
  if (!before || !after) return false;
  nlohmann::json inside = rest;
  inside["cbrytslb_dm"] = rtl::JsonStringMember(period, "cbrytslb_dm");
  // With rest 2023-01 to 2023-12 and a period 2023-04 to 2023-06, the head is 2023-01 to 2023-03,
  // the inside part 2023-04 to 2023-06, and rest then starts at 2023-07. A period that starts no
  // later than rest gives no head.
  if (first > rtl::JsonStringMember(rest, "ksjfrq")) {
    nlohmann::json head = rest;
    head["tzjfrq"] = *before;
    spans.push_back(std::move(head));
    inside["ksjfrq"] = first;
  }
  if (last < rtl::JsonStringMember(rest, "tzjfrq")) inside["tzjfrq"] = last;
  spans.push_back(std::move(inside));
  rest["ksjfrq"] = *after;
  return true;
}

}  // namespace

std::optional<std::string> MonthBefore(const std::string& month) { return ShiftMonth(month, -1); }
std::optional<std::string> MonthAfter(const std::string& month) { return ShiftMonth(month, 1); }

nlohmann::json DistinctRegistrations(const nlohmann::json& registrations) {
  nlohmann::json distinct = nlohmann::json::array();
  std::set<std::string> seen;
  for (const auto& registration : registrations) {
    const std::string key = rtl::JsonStringMember(registration, "sbjbjgdm") + rtl::JsonStringMember(registration, "dwsbbm") +
                            rtl::JsonStringMember(registration, "ygsbbm") + rtl::JsonStringMember(registration, "xzlx_dm");
    // The insertion fails for a key already seen, so later duplicates drop out and the order of
    // the others stays.
    if (seen.insert(key).second) distinct.push_back(registration);
  }
  return distinct;
}

nlohmann::json SplitByCategoryPeriods(const nlohmann::json& registration, const nlohmann::json& periods) {
  nlohmann::json rest = registration;
  nlohmann::json spans = nlohmann::json::array();
  bool applied = false;
  for (const auto& period : periods) {
    // Each period is tested against the remainder, not the whole registration. Mismatches before
    // the first match are skipped; one after it ends the walk, so matching periods must stand
    // together.
    if (!Applies(period, rest)) {
      if (applied) break;
      continue;
    }
    applied = true;
    // Spans already cut are thrown away here, so the result is never split halfway.
    if (!CutPeriod(period, rest, spans)) return nlohmann::json::array({registration});
    if (rtl::JsonStringMember(rest, "ksjfrq") > rtl::JsonStringMember(rest, "tzjfrq")) break;
  }
  // A start past the end means the last period used up the remainder. When no period matched, this
  // adds the whole registration as the only span.
  if (rtl::JsonStringMember(rest, "ksjfrq") <= rtl::JsonStringMember(rest, "tzjfrq")) spans.push_back(std::move(rest));
  return spans;
}

}  // namespace velquor
