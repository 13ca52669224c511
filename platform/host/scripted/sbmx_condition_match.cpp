/*
 * Decides whether one JSON declaration detail satisfies a JSON condition. SbmxMatches tests the
 * exact members first, then the document number as a substring, then months, dates, states and
 * group, and all of them must hold. A filter that the condition leaves empty lets the detail
 * through.
 */
#include "host/scripted/sbmx_condition_match.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace host {

namespace {

// Members compared whole with the detail's member of the same name.
constexpr const char* kExactMembers[] = {"sbjbjgdm", "dwsbbm", "zsxmdm", "zspmdm", "zszmdm",
                                         "zjlx",     "jhsx",   "xzlxdm", "sylxdm", "xm"};

std::string Text(const nlohmann::json& object, const char* member) {
  return object.is_object() ? rtl::JsonMemberText(object, member) : std::string();
}

// Months are compared as text, which orders correctly for "yyyy-mm". With "ssqq" "2023-03" and no
// "ssqz", a detail of "2023-03-01" is cut to "2023-03" and matches. An end without a start filters
// nothing.
bool InMonths(const nlohmann::json& detail, const nlohmann::json& condition) {
  const std::string from = Text(condition, "ssqq");
  if (from.empty()) return true;
  std::string to = Text(condition, "ssqz");
  if (to.empty()) to = from;
  const std::string month = Text(detail, "ssqq").substr(0, 7);
  return month.size() == 7 && month >= from && month <= to;
}

bool InDates(const nlohmann::json& detail, const nlohmann::json& condition) {
  const std::string from = Text(condition, "sbrqq");
  const std::string to = Text(condition, "sbrqz");
  if (from.empty() && to.empty()) return true;
  const std::string day = Text(detail, "sbsj");
  // The time of day is cut off, so "2023-05-31 18:20:00" still falls within an upper bound of
  // "2023-05-31". Shorter texts hold no full date.
  if (day.size() < 10) return false;
  const std::string date = day.substr(0, 10);
  return (from.empty() || date >= from) && (to.empty() || date <= to);
}

bool InStates(const nlohmann::json& detail, const nlohmann::json& condition) {
  const std::string states = Text(condition, "sbzt");
  if (states.empty()) return true;
  const std::string state = Text(detail, "sbzt");
  if (state.empty()) return false;
  size_t start = 0;
  // Walks a comma-separated list: "01, 03" yields "01", then "03" after trimming. After the last
  // entry, start becomes size + 1 and ends the loop.
  while (start <= states.size()) {
    const size_t comma = std::min(states.find(',', start), states.size());
    if (rtl::Trim(std::string_view(states).substr(start, comma - start)) == state) return true;
    start = comma + 1;
  }
  return false;
}

bool DetailInGroup(const nlohmann::json& detail, const nlohmann::json& condition) {
  auto group = condition.find("fzid");
  // A missing, non-integer or negative group means no group filter. Otherwise the detail's own
  // "fzid" must be a JSON integer too; the text "5" does not equal 5.
  if (group == condition.end() || !group->is_number_integer() || group->get<int64_t>() < 0) return true;
  auto own = detail.find("fzid");
  return own != detail.end() && own->is_number_integer() && own->get<int64_t>() == group->get<int64_t>();
}

}  // namespace

bool SbmxMatches(const nlohmann::json& detail, const nlohmann::json& condition) {
  if (!detail.is_object()) return false;
  if (!condition.is_object()) return true;
  for (const char* member : kExactMembers) {
    const std::string wanted = Text(condition, member);
    if (!wanted.empty() && Text(detail, member) != wanted) return false;
  }
  const std::string number = Text(condition, "zjhm");
  if (!number.empty() && Text(detail, "zjhm").find(number) == std::string::npos) return false;
  return InMonths(detail, condition) && InDates(detail, condition) && InStates(detail, condition) &&
         DetailInGroup(detail, condition);
}

}  // namespace host
