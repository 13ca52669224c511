// Splitting a registration by special-category periods, the months around a month, and the distinct
// registrations asked about.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "velquor/employee/category_periods.h"

namespace velquor {
namespace {

using nlohmann::json;

// Both months are inclusive. The unit and person are in capitals here and in small letters in
// Period, so the tests also need matching to ignore case.
json Registration(const std::string& from, const std::string& to) {
  return {{"dwsbbm", "DW001"}, {"dwsbbm_mc", "DW001"}, {"ygsbbm", "P01"}, {"sbjbjgdm", "440305000"},
          {"xzlx_dm", "110"},  {"ksjfrq", from},        {"tzjfrq", to}};
}

// Uses the period's own key names for the same agency, unit, person and type. Passing another
// unit, such as "DW999", makes the period foreign to the registration.
json Period(const std::string& from, const std::string& to, const std::string& category, const char* unit = "dw001") {
  return {{"dwbh", unit}, {"rybh", "p01"}, {"sbjbjg_dm", "440305000"}, {"xzlx_dm", "110"},
          {"yxqq", from}, {"yxqz", to},    {"cbrytslb_dm", category}};
}

// "from..to:category" per span.
std::vector<std::string> Spans(const json& spans) {
  // A span without a category ends in a bare colon, as in "2019-01..2020-02:".
  std::vector<std::string> shown;
  for (const auto& p : spans) {
    shown.push_back(p.value("ksjfrq", "") + ".." + p.value("tzjfrq", "") + ":" + p.value("cbrytslb_dm", ""));
  }
  return shown;
}

// One table row: the inputs, the expected spans in the notation of Spans, and a label that is
// printed on failure.
struct SplitCase {
  const char* what;
  json registration;
  json periods;
  std::vector<std::string> spans;
};

// Gaps between periods become spans without a category: a period 2020-03 to 2021-06 inside 2019-01
// to 2024-12 leaves 2019-01 to 2020-02 before it and 2021-07 to 2024-12 after it. Periods reaching
// past the registration are cut to its months. Foreign periods ahead of the first match are
// skipped, but one after a match ends the walk, so the later 2021 period is ignored and the rest
// stays one span. A period with month 13 has no effect.
TEST(CategoryPeriodsTest, RegistrationsSplitIntoTheSpansOfTheirCategoryPeriods) {
  const std::vector<SplitCase> cases = {
      {"one period inside", Registration("2019-01", "2024-12"), json::array({Period("2020-03", "2021-06", "01")}),
       {"2019-01..2020-02:", "2020-03..2021-06:01", "2021-07..2024-12:"}},
      {"a period covering all", Registration("2019-01", "2024-12"), json::array({Period("2018-01", "2025-06", "02")}),
       {"2019-01..2024-12:02"}},
      {"a period from the first month", Registration("2019-01", "2024-12"),
       json::array({Period("2019-01", "2019-12", "03")}), {"2019-01..2019-12:03", "2020-01..2024-12:"}},
      {"two periods in a row", Registration("2019-01", "2024-12"),
       json::array({Period("2019-06", "2019-12", "01"), Period("2021-01", "2024-12", "02")}),
       {"2019-01..2019-05:", "2019-06..2019-12:01", "2020-01..2020-12:", "2021-01..2024-12:02"}},
      {"a foreign period between ends the walk", Registration("2019-01", "2024-12"),
       json::array({Period("2019-06", "2019-12", "01"), Period("2020-01", "2020-06", "09", "DW999"),
                    Period("2021-01", "2021-12", "02")}),
       {"2019-01..2019-05:", "2019-06..2019-12:01", "2020-01..2024-12:"}},
      {"a foreign period first does not", Registration("2019-01", "2024-12"),
       json::array({Period("2019-06", "2019-12", "09", "DW999"), Period("2021-01", "2021-12", "02")}),
       {"2019-01..2020-12:", "2021-01..2021-12:02", "2022-01..2024-12:"}},
      {"a period outside the registration", Registration("2019-01", "2020-12"),
       json::array({Period("2022-01", "2022-12", "01")}), {"2019-01..2020-12:"}},
      {"across a year end", Registration("2019-01", "2019-12"), json::array({Period("2019-01", "2019-12", "01")}),
       {"2019-01..2019-12:01"}},
      {"a month that is no date", Registration("2019-01", "2024-12"),
       json::array({Period("2020-13", "2021-06", "01")}), {"2019-01..2024-12:"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(Spans(SplitByCategoryPeriods(c.registration, c.periods)), c.spans) << c.what;
  }
}

// Covers the step across a year end in both directions. Text that is not a four-digit year, a dash
// and a two-digit month yields no value, so "2024-1" is refused and not read as January.
TEST(CategoryPeriodsTest, MonthsAroundAMonth) {
  EXPECT_EQ(MonthBefore("2020-01"), "2019-12");
  EXPECT_EQ(MonthAfter("2019-12"), "2020-01");
  EXPECT_EQ(MonthAfter("2024-02"), "2024-03");
  EXPECT_EQ(MonthBefore("2024/13"), std::nullopt);
  EXPECT_EQ(MonthAfter(""), std::nullopt);
  EXPECT_EQ(MonthAfter("2024-1"), std::nullopt);
}

// The second registration differs from the first only in its months, which are not part of the
// key, so it is dropped. The third differs in its type and stays.
TEST(CategoryPeriodsTest, OnlyTheFirstOfEachAgencyUnitPersonAndTypeIsKept) {
  json first = Registration("2019-01", "2024-12");
  json again = Registration("2010-01", "2012-12");
  json other = Registration("2019-01", "2024-12");
  other["xzlx_dm"] = "210";
  const json distinct = DistinctRegistrations(json::array({first, again, other}));
  ASSERT_EQ(distinct.size(), 2u);
  // The first in input order survives, not the one that starts earliest: 2019-01 is kept although
  // the dropped one began in 2010-01.
  EXPECT_EQ(distinct[0]["ksjfrq"], "2019-01");
  EXPECT_EQ(distinct[1]["xzlx_dm"], "210");
}

}  // namespace
}  // namespace velquor
