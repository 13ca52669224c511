/*
 * Decides which years a wage adjustment may take, working on one snapshot of facts so that the
 * answers agree with each other. ReadAdjustYearFacts takes the snapshot and AdjustYearPrecheck
 * comes next, because the bounds count a missing rule as 0 and a missing window as not running.
 * AdjustYearRefusal then judges a year against bounds made from the same facts.
 */
#include "velquor/wage/adjust_year_rules.h"

#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "common/dictionary_tables.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"

namespace velquor {

namespace {

constexpr char kNoWindow[] = "缴费工资年度申报时间未配置，若需进行年度申报，请联系管理员。";
constexpr char kNoRule[] = "初始化缴费工资生效月份规则失败。";
constexpr char kAnnualRunningGoElsewhere[] =
    "当前为缴费工资年度申报时间，当年工资请前往《年度缴费工资申报》功能申报，若需要调整往年工资，请前往大厅进行调整";
constexpr char kAnnualRunning[] = "当前为缴费工资年度申报时间，请前往《年度缴费工资申报》功能申报";
constexpr char kAfterDefaultYear[] = "不能调整默认生效年度 %s 以后的年度";
constexpr char kClientYearsOnly[] = "客户端只支持调整 %s 年度工资，若需要调整往年工资，请前往大厅进行调整";

// A whole number as text; 0 for anything else.
int WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that is no digit, so the end must be reached too: "01"
  // gives 1, while "12a" and a number too big for int give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string YearText(int year) { return std::to_string(year); }

bool InWindow(const AdjustYearFacts& facts) { return facts.window && facts.window->Contains(facts.today); }

bool BeforeWindow(const AdjustYearFacts& facts) { return facts.window && facts.today < facts.window->firstDay; }

// The rule of the authority: the first row of the effective-month table that names it.
std::string EffectiveMonthRule(const std::string& swjgDm) {
  common::DictTable table;
  common::GetDictPairItems(table);
  std::string text;
  if (table && !swjgDm.empty()) table->GetRow(swjgDm, text);
  nlohmann::json row = rtl::ParseJsonOrDiscarded(text);
  return rtl::JsonStringMember(row, "sxyf");
}

}  // namespace

AdjustYearFacts ReadAdjustYearFacts() {
  const std::string swjgDm = common::GetIKjywrInfo()->GetZgswjg();
  std::string pastYears;
  // Just the exact text "N" blocks past years; an empty answer leaves them open.
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_TZWNGZ", "", pastYears);
  return {FindAnnualDeclareWindow(swjgDm), EffectiveMonthRule(swjgDm), pastYears == "N", TodayText()};
}

std::string AdjustYearPrecheck(const AdjustYearFacts& facts) {
  if (!facts.window) return kNoWindow;
  if (facts.rule.empty()) return kNoRule;
  // Rule "01" is let through because inside the window it makes the default year the current one,
  // which AdjustYearRefusal still accepts.
  if (facts.pastYearsBlocked && InWindow(facts) && facts.rule != "01") return kAnnualRunningGoElsewhere;
  return "";
}

AdjustYearBounds AdjustYearBoundsOf(const AdjustYearFacts& facts) {
  const int currentYear = WholeNumber(facts.today.substr(0, 4));
  const int rule = WholeNumber(facts.rule);
  // With today in 2024 and rule "01", the default year is 2025 outside the window and 2024 inside
  // it.
  const int defaultYear = InWindow(facts) ? currentYear + rule - 1 : currentYear + rule;
  // Before the window opens, and with past years allowed, the year shown first is one earlier:
  // 2024 when the default is 2025.
  const bool firstBefore = !facts.pastYearsBlocked && BeforeWindow(facts);
  return {YearText(defaultYear), YearText(firstBefore ? defaultYear - 1 : defaultYear)};
}

std::string AdjustYearRefusal(const AdjustYearFacts& facts, const AdjustYearBounds& bounds, const std::string& year) {
  // The whole text must parse to a number above zero, so "20a4" and "0000" fail. Four digits on
  // both sides make the text comparisons below follow the order of the years.
  const bool fourDigits = year.size() == 4 && std::isdigit(static_cast<unsigned char>(year[0])) != 0 &&
                          WholeNumber(year) > 0;
  if (!facts.pastYearsBlocked) {
    if (fourDigits && year <= bounds.defaultYear) return "";
    return InWindow(facts) ? kAnnualRunning : rtl::Format(kAfterDefaultYear, {bounds.defaultYear});
  }
  const std::string currentYear = facts.today.substr(0, 4);
  if (fourDigits && currentYear <= year && year <= bounds.defaultYear) return "";
  const std::string years = currentYear == bounds.firstYear ? currentYear : currentYear + " " + bounds.firstYear;
  return rtl::Format(kClientYearsOnly, {years});
}

}  // namespace velquor
