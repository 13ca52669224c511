// The demo world's amounts and dates read as a clerk expects them: the arrears the payment manager lists
// fall due a few weeks after their fee period and none is held by a payment in process (drawn grey with
// only a hover hint saying why), and a declaration record's actual payable is its payable less its offset.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace m7gateway {
namespace {

const std::filesystem::path kDemoScenarios = M7_SOURCE_DIR "/resources/scenarios";
constexpr int kLongestDeadlineDays = 62;

// Days since the epoch of a "yyyy-mm-dd" text; false when it is none.
bool DayNumber(const std::string& text, int& day) {
  int y = 0;
  unsigned m = 0, d = 0;
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3) return false;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  if (!date.ok()) return false;
  day = std::chrono::sys_days{date}.time_since_epoch().count();
  return true;
}

// Each answer's rows of the payment manager's arrears list in the scenario.
void ExpectPlausibleArrears(const nlohmann::json& scenario, const std::string& file) {
  const nlohmann::json answers = scenario.value("/paymentMgr/LoadQfxxList"_json_pointer, nlohmann::json::array());
  for (const nlohmann::json& answer : answers.is_array() ? answers : nlohmann::json::array({answers})) {
    for (const nlohmann::json& row : answer.value("/out/arrears"_json_pointer, nlohmann::json::array())) {
      int periodEnd = 0, deadline = 0;
      const std::string where = file + " " + row.dump();
      ASSERT_TRUE(DayNumber(row.value("skssqz", ""), periodEnd)) << where;
      ASSERT_TRUE(DayNumber(row.value("jkqx", ""), deadline)) << where;
      EXPECT_GT(deadline, periodEnd) << where;
      EXPECT_LE(deadline - periodEnd, kLongestDeadlineDays) << where;
      EXPECT_EQ(row.value("yblsh", ""), "") << where;
    }
  }
}

// The records list shows "sjfe_hj" when above 0, else "ybtfe_hj", as the amount actually payable.
void ExpectDeclarationRecordsAddUp(const nlohmann::json& scenario, const std::string& file) {
  const nlohmann::json records = scenario.value("/hdsbMgr/sbjl"_json_pointer, nlohmann::json::array());
  for (const nlohmann::json& record : records) {
    if (!record.contains("yjfehj")) continue;
    const double actual = record.value("sjfe_hj", 0.0);
    const double payable = actual > 0 ? actual : record.value("ybtfe_hj", 0.0);
    const double offset = std::max(record.value("djfe_hj", 0.0), 0.0);
    EXPECT_NEAR(record.value("yjfehj", 0.0) - offset, payable, 0.005) << file << " " << record.dump();
  }
}

TEST(DemoWorldValuesTest, ArrearsFallDueAfterTheirPeriodAndDeclarationAmountsAddUp) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kDemoScenarios)) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json scenario = rtl::ParseJson(rtl::testing::ReadBytes(entry.path().string()));
    const std::string file = entry.path().filename().string();
    ExpectPlausibleArrears(scenario, file);
    ExpectDeclarationRecordsAddUp(scenario, file);
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace m7gateway
