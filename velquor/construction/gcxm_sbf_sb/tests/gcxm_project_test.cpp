// The construction project's rules: the eligibility check with its log lines, the open entries and the
// added-amount decision for P and the entries, and entered amounts read safely.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velquor/construction/gcxm_sbf_sb/gcxm_project.h"

namespace velquor {
namespace {

// Checks the project rules on small hand-built project objects. Entry makes one "jeList" element
// from a kind and a "sbrq"; its amount is filler that the rules do not read. CheckLog runs the
// eligibility check and collects its lines, so the tests can see which step decided as well as the
// result. The other tests run tables through the open-entry flags and the amount reader, naming
// the failing case in the message.
nlohmann::json Entry(const char* kind, const char* sbrq) { return {{"djlx", kind}, {"sbrq", sbrq}, {"zjje", "100"}}; }

// The verdict comes back through allowed, so the return value is free for the log lines in the
// order they were told.
std::vector<std::string> CheckLog(const nlohmann::json& project, int mode, bool& allowed) {
  std::vector<std::string> lines;
  allowed = CanDeclareProject(project, mode, [&](const std::string& line) { lines.push_back(line); });
  return lines;
}

TEST(GcxmProjectTest, EligibilityAndItsLog) {
  bool allowed = false;
  const nlohmann::json open = {{"jeList", {Entry("01", "2026-01-01"), Entry("02", "")}}};
  // Mode 0 permits no collecting, yet the project is allowed: the second entry has an empty
  // "sbrq", and that decides before the mode is looked at. The check ends there, hence just four
  // lines.
  auto lines = CheckLog(open, 0, allowed);
  EXPECT_TRUE(allowed);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "工程项目参数为 0  [0: 未配置或都是N（不可采集） 1: 可采集工程总造价 2: 可采集追加金额3: 可同时采集工程总造价和追加金额]");
  EXPECT_EQ(lines[2], "存在金额列表");
  EXPECT_EQ(lines[3], "存在空sbrq的金额数据，可以申报 " + Entry("02", "").dump());

  // The nested braces around "sbrq" build an array holding one object, the shape ProjectList
  // expects.
  const nlohmann::json declared = {{"jeList", {Entry("01", "2026-01-01")}}, {"yqList", {{{"sbrq", "2026-02-01"}}}}};
  for (int mode : {0, 1}) {
    lines = CheckLog(declared, mode, allowed);
    EXPECT_FALSE(allowed) << mode;
    EXPECT_EQ(lines.back(), "参数配置不允许采集追加金额，不可申报");
  }
  lines = CheckLog(declared, 3, allowed);
  EXPECT_TRUE(allowed);
  // The first two lines are compared with themselves, so this fixes the total of nine and the text
  // and order of the last seven.
  EXPECT_EQ(lines, (std::vector<std::string>{lines[0], lines[1], "存在金额列表", "不存在空sbrq的金额数据", "存在延期列表",
                                             "不存在空sbrq的延期数据", "开始校验是否可以申报追加金额", "参数配置允许采集追加金额",
                                             "不存在djlx为05的金额数据，可以申报"}));
  nlohmann::json closed = declared;
  closed["jeList"].push_back(Entry("05", "2026-03-01"));
  // Without the key the delay step logs one line, "不存在延期列表", at index 4, after the two opening
  // lines and the two about amounts.
  closed.erase("yqList");
  lines = CheckLog(closed, 2, allowed);
  EXPECT_FALSE(allowed);
  EXPECT_EQ(lines[4], "不存在延期列表");
  EXPECT_EQ(lines.back(), "存在djlx为05的金额数据，不可以申报");
}

TEST(GcxmProjectTest, AddedAmountOfferedForPAndTheEntries) {
  struct Case {
    const char* name;
    nlohmann::json project;
    int parameter;
    // Expected values: whether adding is offered, whether an open "01" entry exists, and whether
    // any entry is open for calculation.
    bool offered, costOpen, canCalculate;
  };
  const nlohmann::json declaredCost = {{"jeList", {Entry("01", "2026-01-01")}}};
  // The "null" rows show the split rule: such a "01" entry allows calculating without blocking an
  // added amount, while such a "02" entry does block it. The "x" in the delay case counts as
  // declared, since any text other than empty or "null" does. Lists of the wrong type act as
  // empty, so in mode 3 nothing stands against adding.
  const Case cases[] = {
      {"P 3, all declared", declaredCost, 3, true, false, false},
      {"P 2, all declared", declaredCost, 2, true, false, false},
      {"P 1, all declared", declaredCost, 1, false, false, false},
      {"P 7 counts 0", declaredCost, 7, false, false, false},
      {"P -1 counts 0", declaredCost, -1, false, false, false},
      {"open cost entry", {{"jeList", {Entry("01", "")}}}, 3, false, true, true},
      {"\"null\" cost entry is not open for the cost", {{"jeList", {Entry("01", "null")}}}, 3, true, false, true},
      {"open added amount", {{"jeList", {Entry("01", "2026-01-01"), Entry("02", "null")}}}, 3, false, false, true},
      {"open delay", {{"jeList", {Entry("01", "x")}}, {"yqList", {{{"sbrq", ""}}}}}, 3, false, false, true},
      {"05 entry", {{"jeList", {Entry("05", "2026-01-01")}}}, 3, false, false, false},
      {"lists that are no arrays", {{"jeList", "x"}, {"yqList", 5}}, 3, true, false, false},
  };
  for (const Case& each : cases) {
    const GcxmOpenEntries open = ReadOpenEntries(each.project);
    const int mode = CollectMode(each.parameter);
    EXPECT_EQ(OffersAddedAmount(open, mode), each.offered) << each.name;
    EXPECT_EQ(open.openCostEntry, each.costOpen) << each.name;
    EXPECT_EQ(open.canCalculate, each.canCalculate) << each.name;
  }
}

TEST(GcxmProjectTest, EnteredAmounts) {
  // "1e16" has few digits but exceeds the currency limit, and "1e400" does not fit a double.
  // "1234567890123.45" has 13 + 2 = 15 digits, the most accepted, and "0.12346" rounds to 0.1235.
  const std::pair<const char*, double> cases[] = {
      {"1,234.5", 1234.5}, {" 1200 ", 1200}, {"-5", 0}, {"abc", 0}, {"inf", 0}, {"nan", 0}, {"1e400", 0},
      {"1e16", 0},         {"0.12346", 0.1235}, {"", 0}, {"12345678901.23456", 0}, {"1234567890123.45", 1234567890123.45}};
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ReadAddedAmount(text), value) << text;
  EXPECT_EQ(ShortAmountText(1234.50), "1234.5");
  EXPECT_EQ(ShortAmountText(0), "0");
  // Rounding to two decimals comes first, so 1200.004 turns into 1200 and shows no decimals.
  EXPECT_EQ(ShortAmountText(1200.004), "1200");
}

}  // namespace
}  // namespace velquor
