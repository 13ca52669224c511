/*
 * Finds effective years by walking from an authority up through its superiors until one level
 * yields a year. The walk knows only the two lookups and the callback it is given;
 * CompanyAdjustYearLevels supplies lookups that read the office parameters and the dictionary. A
 * missing parameter and one without a usable year both send the walk upward, but only the second
 * is reported through the callback.
 */
#include "velquor/wage/adjust_year_levels.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/syspzxx_items_intf.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

constexpr char kYearsParameter[] = "JFGZTZ_SXND";

bool IsYearText(const std::string& text) {
  return text.size() == 4 &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::vector<std::string> ConfiguredAdjustYears(const std::string& content) {
  std::vector<std::string> years;
  size_t start = 0;
  // A text that is empty or ends in a comma gives one last empty piece, which IsYearText drops;
  // start never passes the size, so substr stays in range. "2024, 2023,,2024" ends as 2023, 2024.
  while (start <= content.size()) {
    size_t comma = content.find(',', start);
    const size_t length = comma == std::string::npos ? std::string::npos : comma - start;
    const std::string year = rtl::Trim(content.substr(start, length));
    if (IsYearText(year)) years.push_back(year);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

std::vector<std::string> FindConfiguredAdjustYears(const std::string& swjgDm, const AdjustYearLevels& levels) {
  auto yearsAt = [&](const std::string& code) {
    std::optional<std::string> content = levels.configuredYears(code);
    if (!content) return std::vector<std::string>();
    std::vector<std::string> years = ConfiguredAdjustYears(*content);
    if (years.empty() && levels.noYearsAtLevel) levels.noYearsAtLevel();
    return years;
  };
  std::string code = swjgDm;
  std::vector<std::string> years = yearsAt(code);
  // The authority's own level is read before the loop, so at most 22 parameters are looked up: its
  // own and those of 21 superiors.
  for (int level = 0; years.empty() && level < kAdjustYearSuperiorLevels; ++level) {
    code = levels.superior(code);
    if (code.empty()) break;
    years = yearsAt(code);
  }
  return years;
}

AdjustYearLevels CompanyAdjustYearLevels(std::function<void()> noYearsAtLevel) {
  auto configuredYears = [](const std::string& swjgDm) -> std::optional<std::string> {
    rtl::ComPtr<common::IJsxtcsItem> entry;
    common::GetISyspzxxIntf()->FindJsxtcs(swjgDm, kYearsParameter, entry);
    if (!entry) return std::nullopt;
    return entry->GetCsnr();
  };
  auto superior = [](const std::string& swjgDm) {
    common::DictTable table;
    common::GetDictSwjg(table);
    std::string text;
    if (table) table->GetRow(swjgDm, text);
    nlohmann::json row = rtl::ParseJsonOrDiscarded(text);
    return rtl::JsonStringMember(row, "sjdm");
  };
  return {configuredYears, superior, std::move(noYearsAtLevel)};
}

}  // namespace velquor
