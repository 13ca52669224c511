// The view sweep searches the demo world's own time: each period it picks covers whole months of the
// year the demo world lives in, and the rows the demo world answers for that search lie inside it (a view
// listing other years' rows for the range it shows reads as a fault to a clerk).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"

namespace m7gateway {
namespace {

const std::string kSweptScenarios = M7_SOURCE_DIR "/resources/scenarios";

// A period's bound as picked in a date edit: "yyyy-mm" (a month edit) or "yyyy-mm-dd".
struct PickedDate {
  std::chrono::year_month_day date;
  bool monthOnly = false;
};

bool ParsePicked(const std::string& text, PickedDate& picked) {
  int y = 0;
  unsigned m = 0, d = 1;
  picked.monthOnly = text.size() == 7;
  const bool read = picked.monthOnly ? std::sscanf(text.c_str(), "%4d-%2u", &y, &m) == 2
                                     : text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &m, &d) == 3;
  picked.date = std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  return read && picked.date.ok();
}

// The period a view's sweep entries pick: the date edit whose name ends in "q" (起) starts it, the one
// ending in "z" (止) ends it. Keyed by menu code.
std::map<std::string, std::pair<std::string, std::string>> SweepPeriods() {
  std::istringstream lines(rtl::testing::ReadBytes(kSweptScenarios + "/all_views.txt"));
  const std::regex pick("^([0-9-]+) pick (dt[A-Za-z]+)([qz]) ([0-9-]+)$");
  std::map<std::string, std::pair<std::string, std::string>> periods;
  std::smatch found;
  for (std::string line; std::getline(lines, line);) {
    if (!std::regex_match(line, found, pick)) continue;
    auto& period = periods[found[1]];
    (found[3] == "q" ? period.first : period.second) = found[4];
  }
  return periods;
}

// The year the demo world lives in: that of its newest notice.
int DemoYear(const nlohmann::json& scenario) {
  std::string newest;
  for (const nlohmann::json& notice : scenario.value("notices", nlohmann::json::array())) {
    newest = std::max(newest, notice.value("fbgxsj", std::string()));
  }
  return newest.size() >= 4 ? std::stoi(newest.substr(0, 4)) : 0;
}

TEST(DemoSweepPeriodsTest, EachPickedPeriodIsWholeMonthsOfTheDemoYear) {
  const nlohmann::json demo = rtl::ParseJson(m7scenario::ComposedScenarioText(kSweptScenarios + "/demo.json"));
  const int year = DemoYear(demo);
  ASSERT_GT(year, 0);
  const auto periods = SweepPeriods();
  ASSERT_FALSE(periods.empty());
  for (const auto& [code, period] : periods) {
    PickedDate start, end;
    ASSERT_TRUE(ParsePicked(period.first, start)) << code << " start " << period.first;
    ASSERT_TRUE(ParsePicked(period.second, end)) << code << " end " << period.second;
    EXPECT_EQ(start.date.day(), std::chrono::day{1}) << code << " starts mid-month: " << period.first;
    const std::chrono::year_month_day monthEnd{std::chrono::year_month_day_last{
        end.date.year(), std::chrono::month_day_last{end.date.month()}}};
    EXPECT_TRUE(end.monthOnly || end.date == monthEnd) << code << " ends mid-month: " << period.second;
    EXPECT_EQ(static_cast<int>(start.date.year()), year) << code << " searches " << period.first;
    EXPECT_EQ(static_cast<int>(end.date.year()), year) << code << " searches " << period.second;
  }
}

// Every date a gateway answer gives under a key ("<key>yyyy-mm-dd" in XML, "key": "yyyy-mm-dd" in JSON).
std::vector<std::string> AnsweredDates(const nlohmann::json& answers, const std::string& key) {
  const std::string text = answers.dump();
  const std::regex date("(?:<" + key + ">|\\\\?\"" + key + "\\\\?\":\\\\?\")([0-9]{4}-[0-9]{2}-[0-9]{2})");
  std::vector<std::string> dates;
  for (std::sregex_iterator it(text.begin(), text.end(), date), none; it != none; ++it) dates.push_back((*it)[1]);
  return dates;
}

TEST(DemoSweepPeriodsTest, TheRowsAnsweredForASweepSearchLieInItsPeriod) {
  struct Case {
    const char* code;
    const char* task;
    const char* key;  // the row's date the view's period bounds
  };
  constexpr Case kCases[] = {{"01-06-05-00", "dkdj/sbfjn/jfmxcx", "skssqq"},
                             {"01-12-02-00", "dkdj/wszm/kkjwszmcx", "skssqq"},
                             {"01-12-02-00", "dkdj/wszm/kkjwszmcx", "skssqz"},
                             {"01-12-03-00", "dkdj/wszm/wszmbdxxcx", "tfrq"}};
  const nlohmann::json demo = rtl::ParseJson(m7scenario::ComposedScenarioText(kSweptScenarios + "/demo.json"));
  const auto periods = SweepPeriods();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.task + " " + c.key);
    ASSERT_TRUE(periods.contains(c.code));
    // Month texts compare as the first of their month; a month end compares after every day of it.
    const std::string from = periods.at(c.code).first.substr(0, 7);
    const std::string to = periods.at(c.code).second.size() == 7 ? periods.at(c.code).second + "-31"
                                                                  : periods.at(c.code).second;
    const std::vector<std::string> dates = AnsweredDates(demo["gateway"]["tasks"][c.task], c.key);
    ASSERT_FALSE(dates.empty());
    for (const std::string& date : dates) {
      EXPECT_GE(date, from);
      EXPECT_LE(date, to);
    }
  }
}

}  // namespace
}  // namespace m7gateway
