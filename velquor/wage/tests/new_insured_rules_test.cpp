// The newly insured employees' declaration rules: the query object and its filter limit, tickable and
// selectable rows, whole submissions, an employee's periods submitted together, the checks before a
// submission and the texts after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/currency.h"
#include "host/new_insured_wage_row.h"
#include "rtl/json_parse.h"
#include "velquor/wage/large_wage_check.h"
#include "velquor/wage/tests/recorded_submit_dialogs.h"
#include "velquor/wage/new_insured_rules.h"

namespace velquor::new_insured {
namespace {

// Same scale as the rows' wages, 10000 to the yuan: NiYuan(3000) is 30000000.
constexpr int64_t NiYuan(int64_t yuan) { return yuan * 10000; }

// Category and segment both matter for the period tests: a person key and category form the map
// key, such as p1_1, and the segment is the value collected under it.
NewInsuredWageRow NiSingle(const std::string& key, int64_t wage, int32_t segment = 1) {
  NewInsuredWageRow row;
  row.personKey = key;
  row.category = 1;
  row.segment = segment;
  row.wageEditable = true;
  row.wage = wage;
  return row;
}

// Category and segment keep their defaults of 0, so a split row for p9 is filed under p9_0 with
// segment 0.
NewInsuredWageRow NiSplit(const std::string& key, int64_t social, int64_t medical) {
  NewInsuredWageRow row;
  row.personKey = key;
  row.socialEditable = row.medicalEditable = true;
  row.socialWage = social;
  row.medicalWage = medical;
  return row;
}

TEST(NewInsuredRulesTest, TheQueryCarriesTheFilterAsTextUpTo150Characters) {
  nlohmann::json query;
  // The blanks around the name are trimmed before it goes into the query. The next case shows an
  // empty filter becoming null instead of an empty text.
  ASSERT_TRUE(MakeQuery("  张三  ", PersonTypeCode(true, "机关事业单位退休人员"), true, query));
  EXPECT_EQ(query, rtl::ParseJson(R"({"xmzjhm": "张三", "zbry": "2", "inited": true})"));
  // With the first argument false the code is 0 although the text names in-establishment staff;
  // with true the same text gives 1 further down.
  ASSERT_TRUE(MakeQuery("", PersonTypeCode(false, "机关事业单位在编人员"), false, query));
  EXPECT_EQ(query, rtl::ParseJson(R"({"xmzjhm": null, "zbry": "0", "inited": false})"));

  // Characters, not bytes: 150 Chinese characters pass, 151 do not; quotes stay plain text.
  std::string chinese;
  for (int i = 0; i < 150; ++i) chinese += "张";
  EXPECT_TRUE(MakeQuery(chinese, "1", true, query));
  // The copy proves that a refused filter leaves the caller's query as it was, not half filled.
  nlohmann::json untouched = query;
  EXPECT_FALSE(MakeQuery(chinese + "\"", "1", true, query));
  EXPECT_EQ(query, untouched);
  ASSERT_TRUE(MakeQuery("a\"b' OR 1=1", "1", true, query));
  EXPECT_EQ(query["xmzjhm"], "a\"b' OR 1=1");
  EXPECT_EQ(PersonTypeCode(true, "机关事业单位在编人员"), "1");
  EXPECT_EQ(PersonTypeCode(true, "机关事业单位非在编人员"), "0");
}

TEST(NewInsuredRulesTest, TickableAndSelectableRowsFollowTheirEditableMarks) {
  NewInsuredWageRow plain;
  NewInsuredWageRow editable = NiSingle("p1", -1);
  NewInsuredWageRow retiree;
  retiree.retiree = true;
  retiree.wageEditable = true;  // a retiree's own marks decide, not these
  NewInsuredWageRow lockedRetiree = retiree;
  lockedRetiree.retireeSocialLocked = true;
  // This row has the retiree flag and no retiree mark, like the one that cannot be ticked, yet it
  // can be ticked. The allowance flag then keeps it from counting as selectable.
  NewInsuredWageRow allowance = NiSingle("p9", -1);
  allowance.retiree = true;
  allowance.disabilityAllowance = true;
  struct Case {
    const char* what;
    NewInsuredWageRow row;
    bool tickable, selectable;
  } cases[] = {{"no mark", plain, false, false},
               {"editable wage", editable, true, true},
               {"retiree without marks", retiree, false, false},
               {"retiree with a locked part", lockedRetiree, true, true},
               {"disability allowance", allowance, true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Tickable(c.row), c.tickable) << c.what;
    EXPECT_EQ(Selectable(c.row), c.selectable) << c.what;
  }

  // Differs from the plain row by the submission mark alone. Three of the four rows remain with
  // this one second, so as long as the order is kept, the retiree after it goes along although it
  // cannot be ticked.
  NewInsuredWageRow marked = plain;
  marked.submissionMark = true;
  const NewInsuredRows whole = WholeSubmission({plain, editable, marked, retiree});
  ASSERT_EQ(whole.size(), 3u);
  EXPECT_TRUE(whole[1].submissionMark);
}

TEST(NewInsuredRulesTest, AnEmployeesPeriodsKnownToTheManagerAreSelectedTogether) {
  SegmentMap selected;
  const NewInsuredRows taken = SelectRows({NiSingle("p1", 1, 1), NiSplit("p9", 1, 1), NiSingle("p2", 1, 1)}, selected);
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_EQ(selected, (SegmentMap{{"p1_1", {1}}, {"p2_1", {1}}, {"p9_0", {0}}}));
  // The manager knows two periods of p1 and only the first is selected, so the selection is
  // incomplete. It has no entry for p9_0, and once p1's second period is added the check passes.
  const SegmentMap known = {{"p1_1", {1, 2}}, {"p2_1", {1}}};
  EXPECT_FALSE(SegmentsComplete(selected, known));
  SelectRows({NiSingle("p1", 1, 1), NiSingle("p1", 1, 2), NiSingle("p2", 1, 1)}, selected);
  EXPECT_TRUE(SegmentsComplete(selected, known));
  // A new selection starts afresh.
  SelectRows({NiSingle("p2", 1, 1)}, selected);
  EXPECT_EQ(selected.size(), 1u);
}

TEST(NewInsuredRulesTest, ASubmissionRefusesMissingOrZeroWagesAndAsksBeforeSending) {
  // An empty setting gives the built-in threshold, 39570.00 in the question expected below.
  const common::Currency threshold = LargeWageThreshold("");
  const std::string empty = "您当前勾选的记录存在月缴费工资为空的数据，请确认";
  // Only the retiree's social part is editable, so its 0 is the one amount that can cause the
  // refusal.
  NewInsuredWageRow retireeSocial;
  retireeSocial.retiree = retireeSocial.retireeSocialEditable = true;
  retireeSocial.socialWage = 0;
  NewInsuredWageRow allowance = NiSingle("p9", -1);
  allowance.disabilityAllowance = true;
  // A single wage must be above 0. Of two split wages one above 0 is enough, so 3000 yuan beside a
  // missing medical wage passes. An allowance row is not asked for a wage and does not hold back
  // the others.
  struct Case {
    const char* what;
    NewInsuredRows rows;
    bool refused;
  } cases[] = {
      {"a wage of 0", {NiSingle("p1", 0)}, true},
      {"no wage", {NiSingle("p1", -10000)}, true},
      {"both split wages missing", {NiSplit("p2", -10000, 0)}, true},
      {"one split wage", {NiSplit("p2", NiYuan(3000), -10000)}, false},
      {"a retiree's social wage of 0", {retireeSocial}, true},
      {"an allowance row without wage", {NiSingle("p1", NiYuan(3000)), allowance}, false},
  };
  for (const Case& c : cases) {
    testing::RecordedSubmitDialogs dialogs;
    // No large amount occurs in these cases, so a refusal can only come from the wage test.
    const bool passed = ConfirmSubmission(c.rows, true, threshold, dialogs.Dialogs());
    EXPECT_EQ(passed, !c.refused) << c.what;
    EXPECT_EQ(dialogs.told, c.refused ? std::vector<std::string>{empty} : std::vector<std::string>{}) << c.what;
  }

  // A large amount asks first; the count question follows, each No stops.
  testing::RecordedSubmitDialogs selected;
  // The 40000 yuan of p1 exceed the threshold and raise the first question. The false argument
  // makes the second question state the number of rows; with true, as in the last case, it is
  // asked without a count.
  EXPECT_TRUE(ConfirmSubmission({NiSingle("p1", NiYuan(40000)), NiSingle("p2", NiYuan(3000))}, false, threshold,
                                selected.Dialogs()));
  EXPECT_EQ(selected.asked,
            (std::vector<std::string>{
                "您单位本次申报的职工月缴费工资中，存在较大金额（39570.00元以上），请核对是否确为月缴费工资。",
                "共[2]条数据，为保证单位社保费能正常申报，请确认是否全部职工已申报工资？"}));
  testing::RecordedSubmitDialogs refusedLarge;
  refusedLarge.answers = {false};
  // The social part is tiny, so the medical part of 50000 yuan must have raised the question.
  // Answering No ends the check there, which is why only one question is recorded.
  EXPECT_FALSE(ConfirmSubmission({NiSplit("p1", 1, NiYuan(50000))}, true, threshold, refusedLarge.Dialogs()));
  EXPECT_EQ(refusedLarge.asked.size(), 1u);
  testing::RecordedSubmitDialogs all;
  all.answers = {false};
  EXPECT_FALSE(ConfirmSubmission({NiSingle("p1", NiYuan(3000))}, true, threshold, all.Dialogs()));
  EXPECT_EQ(all.asked, std::vector<std::string>{"为保证单位社保费能正常申报，请确认是否全部职工已申报工资？"});
}

TEST(NewInsuredRulesTest, TheSuccessTextNamesThePersonTypesByArea) {
  const std::string done = "提交成功，请稍后获取申报结果。";
  // With 1 or 0 the text stays bare in both areas. The longer texts differ in two ways: 3 with
  // area 3302 also names retirees and words the staff outside the establishment differently from 2
  // with area 33.
  EXPECT_EQ(SubmittedText(1, "3302"), done);
  EXPECT_EQ(SubmittedText(0, "33"), done);
  EXPECT_EQ(SubmittedText(3, "3302"),
            done + "为保证单位社保费能正常申报，请确保全部职工都已申报工资，包含机关事业单位在编人员和编外人员、退休人员。");
  EXPECT_EQ(SubmittedText(2, "33"),
            done + "为保证单位社保费能正常申报，请确保全部职工都已申报工资，包含机关事业单位在编人员和非在编人员。");
}

}  // namespace
}  // namespace velquor::new_insured
