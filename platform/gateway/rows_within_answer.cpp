/*
 * Builds an answer maker that filters scripted rows by the dates a post asks for. For each post it
 * parses the scripted data, reads both bounds from the body, and writes the rows that pass
 * RowWithin back as the data, leaving the answer's other members as scripted.
 */
#include "gateway/rows_within_answer.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "gateway/post_body.h"
#include "rtl/json_parse.h"

namespace gateway {

namespace {

// Days are compared as text, which follows the calendar only for zero-padded year-month-day:
// "2026-9-01" would sort after "2026-11-01".
std::string DayOf(const std::string& text) { return text.substr(0, 10); }

// The day a post's bound names; "" when it names none.
std::string BoundDay(const std::string& plainBody, const std::string& member) {
  const std::optional<std::string> text = PostBodyText(plainBody, member);
  return text ? DayOf(*text) : std::string();
}

bool RowWithin(const nlohmann::json& row, const std::string& dateMember, const std::string& first,
               const std::string& last) {
  if (first.empty() && last.empty()) return true;
  const auto date = row.is_object() ? row.find(dateMember) : row.end();
  if (!row.is_object() || date == row.end() || !date->is_string()) return false;
  const std::string day = DayOf(date->get<std::string>());
  // Both bounds are inclusive: with last "2026-11-30", a row dated "2026-11-30 23:59:59" is cut to
  // its day and stays.
  return (first.empty() || day >= first) && (last.empty() || day <= last);
}

}  // namespace

AnswerMaker RowsWithinAnswer(RowsDateRange range) {
  return [range = std::move(range)](const std::string& plainBody, const GatewayAnswer& scripted) {
    const nlohmann::json rows = rtl::ParseJsonOrDiscarded(scripted.data);
    if (!rows.is_array()) return scripted;
    const std::string first = BoundDay(plainBody, range.from);
    const std::string last = BoundDay(plainBody, range.to);
    nlohmann::json within = nlohmann::json::array();
    for (const nlohmann::json& row : rows) {
      if (RowWithin(row, range.date, first, last)) within.push_back(row);
    }
    GatewayAnswer answer = scripted;
    answer.data = within.dump();
    return answer;
  };
}

}  // namespace gateway
