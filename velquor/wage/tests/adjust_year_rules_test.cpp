// The effective year of a wage adjustment: the bounds D and F, the checks of a picked year, the checks
// before the picker opens, and area "32"'s configured years up the tax authorities.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "velquor/wage/adjust_year_levels.h"
#include "velquor/wage/adjust_year_rules.h"

namespace velquor {
namespace {

// The cases put today before, inside and after these two days, and both days themselves count as
// inside.
const AnnualDeclareWindow kWindow{"2025-01-01", "2025-06-30"};

// The values fill AdjustYearFacts by position, so the order of its fields matters here. Most cases
// use rule "01", which moves the default year on by one once the window is over.
AdjustYearFacts Facts(const std::string& today, bool pastYearsBlocked, const std::string& rule = "01") {
  return {kWindow, rule, pastYearsBlocked, today};
}

// Inside or before the window the default year is the window's year, 2025. After it the rule's
// number is added: "01" gives 2026 and "00" stays at 2025. The first year equals the default
// except before the window with past years allowed, where it is 2024.
TEST(AdjustYearBoundsTest, DefaultAndFirstYearFollowTheWindowAndTheSwitch) {
  struct Case {
    std::string today;
    bool blocked;
    std::string rule;
    std::string defaultYear;
    std::string firstYear;
  } cases[] = {
      {"2025-03-10", false, "01", "2025", "2025"},  // in the window
      {"2025-01-01", false, "01", "2025", "2025"},  // first day counts as inside
      {"2025-06-30", false, "01", "2025", "2025"},  // last day counts as inside
      {"2024-12-01", false, "01", "2025", "2024"},  // before: the picker opens a year earlier
      {"2025-08-01", false, "01", "2026", "2026"},  // after
      {"2025-03-10", true, "01", "2025", "2025"},
      {"2024-12-01", true, "01", "2025", "2025"},
      {"2025-08-01", true, "01", "2026", "2026"},
      {"2025-08-01", true, "00", "2025", "2025"},
      {"2025-08-01", false, "x1", "2025", "2025"},  // a rule that is no number counts as 0
  };
  for (const Case& c : cases) {
    AdjustYearBounds bounds = AdjustYearBoundsOf(Facts(c.today, c.blocked, c.rule));
    // The message prints the three inputs, which identify the failing case in the table.
    EXPECT_EQ(bounds.defaultYear, c.defaultYear) << c.today << " " << c.blocked << " " << c.rule;
    EXPECT_EQ(bounds.firstYear, c.firstYear) << c.today << " " << c.blocked << " " << c.rule;
  }
}

// With past years allowed, any earlier year passes, even 2019, and only years after the default
// are refused, with a different text while the window runs. With past years blocked, the choice
// shrinks to 2025 and 2026 after the window and to 2025 alone inside it; a year too early and one
// too late get the same text.
TEST(AdjustYearRefusalTest, PickedYearsAgainstTheBounds) {
  const std::string afterDefault = "不能调整默认生效年度 2026 以后的年度";
  const std::string annualRunning = "当前为缴费工资年度申报时间，请前往《年度缴费工资申报》功能申报";
  const std::string bothYears = "客户端只支持调整 2025 2026 年度工资，若需要调整往年工资，请前往大厅进行调整";
  const std::string currentYearOnly = "客户端只支持调整 2025 年度工资，若需要调整往年工资，请前往大厅进行调整";
  struct Case {
    std::string today;
    bool blocked;
    std::string year;
    std::string refusal;
  } cases[] = {
      {"2025-08-01", false, "2026", ""},
      {"2025-08-01", false, "2019", ""},
      {"2025-08-01", false, "2027", afterDefault},
      {"2025-03-10", false, "2026", annualRunning},
      {"2025-08-01", true, "2025", ""},
      {"2025-08-01", true, "2026", ""},
      {"2025-08-01", true, "2024", bothYears},
      {"2025-08-01", true, "2027", bothYears},
      {"2025-03-10", true, "2025", ""},
      {"2025-03-10", true, "2024", currentYearOnly},
      {"2025-03-10", true, "2026", currentYearOnly},
      {"2025-08-01", false, "", afterDefault},  // an empty year is never taken
      {"2025-08-01", false, "202", afterDefault},
  };
  for (const Case& c : cases) {
    // The bounds come from the same facts as the check, so a case cannot mix two different days or
    // rules.
    AdjustYearFacts facts = Facts(c.today, c.blocked);
    EXPECT_EQ(AdjustYearRefusal(facts, AdjustYearBoundsOf(facts), c.year), c.refusal)
        << c.today << " " << c.blocked << " " << c.year;
  }
}

TEST(AdjustYearPrecheckTest, RefusesBeforeThePickerOpens) {
  const std::string noWindow = "缴费工资年度申报时间未配置，若需进行年度申报，请联系管理员。";
  const std::string noRule = "初始化缴费工资生效月份规则失败。";
  const std::string goToAnnual =
      "当前为缴费工资年度申报时间，当年工资请前往《年度缴费工资申报》功能申报，若需要调整往年工资，请前往大厅进行调整";
  AdjustYearFacts withoutWindow = Facts("2025-03-10", false);
  // Without a window there is nothing to compare today with, so this is refused although the rule
  // is present.
  withoutWindow.window.reset();
  EXPECT_EQ(AdjustYearPrecheck(withoutWindow), noWindow);
  // An empty rule is refused here, unlike the "x1" of the bounds test, which counts as 0 there.
  EXPECT_EQ(AdjustYearPrecheck(Facts("2025-03-10", false, "")), noRule);
  // This refusal needs three things at once: today inside the window, past years blocked and rule
  // "00". The next two checks change the rule and the switch in turn, and each change lets the
  // picker open.
  EXPECT_EQ(AdjustYearPrecheck(Facts("2025-03-10", true, "00")), goToAnnual);
  EXPECT_EQ(AdjustYearPrecheck(Facts("2025-03-10", true, "01")), "");
  EXPECT_EQ(AdjustYearPrecheck(Facts("2025-03-10", false, "00")), "");
  // After the window the picker opens on the current year.
  AdjustYearFacts after = Facts("2025-08-01", true, "00");
  EXPECT_EQ(AdjustYearPrecheck(after), "");
  EXPECT_EQ(AdjustYearBoundsOf(after).defaultYear, "2025");
  EXPECT_EQ(AdjustYearBoundsOf(after).firstYear, "2025");
}

TEST(ConfiguredAdjustYearsTest, KeepsFourDigitYearsSortedOnce) {
  // The repeated 2024 appears once, "x" is dropped, and the blank before it does no harm.
  EXPECT_EQ(ConfiguredAdjustYears("2024, x,2023,2024"), (std::vector<std::string>{"2023", "2024"}));
  // "20255" is dropped as a whole and not cut to 2025; the 2025 in the result comes from the last
  // entry.
  EXPECT_EQ(ConfiguredAdjustYears(" 2026 ,,20255, 2025"), (std::vector<std::string>{"2025", "2026"}));
  EXPECT_TRUE(ConfiguredAdjustYears("").empty());
  EXPECT_TRUE(ConfiguredAdjustYears(" , abcd, 24").empty());
}

// Authorities with their parameter content (absent: no parameter) and their superiors.
struct Authorities {
  Authorities(std::map<std::string, std::string> years, std::map<std::string, std::string> superiors)
      : years(std::move(years)), superiors(std::move(superiors)) {}

  std::map<std::string, std::string> years;
  std::map<std::string, std::string> superiors;
  std::vector<std::string> asked;
  int emptyLevels = 0;

  // The callbacks hold this object's address, so it must outlive the levels made from it. An
  // authority missing from years answers nullopt, which differs from one whose text is empty; an
  // authority missing from superiors answers an empty code, which ends the walk.
  AdjustYearLevels Levels() {
    return {[this](const std::string& code) -> std::optional<std::string> {
              asked.push_back(code);
              auto found = years.find(code);
              if (found == years.end()) return std::nullopt;
              return found->second;
            },
            [this](const std::string& code) {
              auto found = superiors.find(code);
              return found == superiors.end() ? std::string() : found->second;
            },
            [this] { ++emptyLevels; }};
  }
};

TEST(FindConfiguredAdjustYearsTest, WalksUpToTheFirstLevelWithYears) {
  // A has a superior, yet only A is asked, because its own year ends the search.
  Authorities oneYear{{{"A", "2025"}}, {{"A", "B"}}};
  EXPECT_EQ(FindConfiguredAdjustYears("A", oneYear.Levels()), std::vector<std::string>{"2025"});
  EXPECT_EQ(oneYear.asked, std::vector<std::string>{"A"});

  // The authority lists nothing usable (told once), its superior has no parameter, the next lists three.
  Authorities threeYears{{{"A", " , x"}, {"C", "2026,2024,2025"}}, {{"A", "B"}, {"B", "C"}}};
  EXPECT_EQ(FindConfiguredAdjustYears("A", threeYears.Levels()), (std::vector<std::string>{"2024", "2025", "2026"}));
  EXPECT_EQ(threeYears.asked, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(threeYears.emptyLevels, 1);

  Authorities none{{}, {{"A", "B"}}};
  EXPECT_TRUE(FindConfiguredAdjustYears("A", none.Levels()).empty());
  EXPECT_EQ(none.asked, (std::vector<std::string>{"A", "B"}));
  // B has no superior, so the walk ends there. Neither authority has the parameter at all, and
  // that is not reported as an empty level.
  EXPECT_EQ(none.emptyLevels, 0);
}

TEST(FindConfiguredAdjustYearsTest, ALoopingChainStopsAfterTwentyOneSuperiors) {
  // A and B are each other's superior and both have an empty text, so neither years nor a missing
  // superior can end the walk; only the limit on levels does.
  Authorities loop{{{"A", ""}, {"B", ""}}, {{"A", "B"}, {"B", "A"}}};
  EXPECT_TRUE(FindConfiguredAdjustYears("A", loop.Levels()).empty());
  // The starting authority is asked in addition to the permitted number of superiors, hence the
  // one. Every level asked has an empty text, so the count of empty levels below is the same.
  EXPECT_EQ(loop.asked.size(), 1u + kAdjustYearSuperiorLevels);
  EXPECT_EQ(loop.emptyLevels, 1 + kAdjustYearSuperiorLevels);
}

}  // namespace
}  // namespace velquor
