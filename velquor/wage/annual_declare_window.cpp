/*
 * Reads an authority's declaration window from a dictionary table and turns it into an empty text
 * or a refusal for a given day. Only rows whose two ends pass IsDayText become a window, because
 * Contains compares texts, and that follows the calendar only in the zero-padded form. A missing
 * table, an empty code, an absent row or one that is no JSON object all count as no window.
 */
#include "velquor/wage/annual_declare_window.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/log.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"

namespace velquor {

namespace {

constexpr char kOutsideWindow[] = "【%s】当前时间不允许进行年度缴费工资申报，允许申报时间【%s】至【%s】。";

}  // namespace

bool IsDayText(const std::string& text) {
  // The length is tested first, which keeps the fixed positions read here and below inside the
  // text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  // Two-digit texts compare like numbers, so no conversion is needed: "13" fails as a month and
  // "00" as a day.
  const std::string month = text.substr(5, 2), day = text.substr(8, 2);
  return month >= "01" && month <= "12" && day >= "01" && day <= "31";
}

std::string TodayText() { return rtl::FormatDateTime("yyyy-mm-dd", rtl::Now()); }

std::optional<AnnualDeclareWindow> FindAnnualDeclareWindow(const std::string& swjgDm) {
  common::DictTable table;
  common::GetDictAreaItems(table);
  if (!table || swjgDm.empty()) return std::nullopt;
  std::string text;
  table->GetRow(swjgDm, text);
  if (text.empty()) return std::nullopt;
  nlohmann::json row = rtl::ParseJsonOrDiscarded(text);
  if (!row.is_object()) return std::nullopt;
  AnnualDeclareWindow window{rtl::JsonStringMember(row, "kssj"), rtl::JsonStringMember(row, "jssj")};
  if (!IsDayText(window.firstDay) || !IsDayText(window.lastDay)) {
    common::LogInfo("[FindAnnualDeclareWindow] the annual declaration window is no pair of days; taken as none");
    return std::nullopt;
  }
  return window;
}

std::string TaxAuthorityName(const std::string& swjgDm) {
  common::DictTable table;
  common::GetDictSwjg(table);
  std::string name;
  if (table) table->GetName(swjgDm, name);
  return name;
}

std::string AnnualWindowRefusal(const std::string& swjgDm, const std::string& today) {
  std::optional<AnnualDeclareWindow> window = FindAnnualDeclareWindow(swjgDm);
  // No window means no objection: an authority without one is not refused here.
  if (!window || window->Contains(today)) return "";
  return rtl::Format(kOutsideWindow, {TaxAuthorityName(swjgDm), window->firstDay, window->lastDay});
}

}  // namespace velquor
