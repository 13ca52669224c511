// The existing employees' annual declaration rules: columns moved by the last-year switches, the
// template mode, the person types, locked and declarable rows, the wage cells' hints, and the checks of
// a selected and of a whole submission.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/grid_columns.h"
#include "host/existing_annual_wage_row.h"
#include "velquor/wage/existing_annual_rules.h"
#include "velquor/wage/large_wage_check.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/tests/recorded_submit_dialogs.h"

namespace velquor::existing_annual {
namespace {

// Row wages are whole numbers of ten-thousandths of a yuan, so EaYuan(3000) is 30000000. The rows
// below use -10000 for a wage that is missing, which is different from a wage of 0.
constexpr int64_t EaYuan(int64_t yuan) { return yuan * 10000; }

// The key serves as both person key and ID number, so two rows built with the same key are two
// periods of one employee. The month from is what tells such periods apart.
ExistingAnnualWageRow EaSingle(const std::string& key, int64_t wage, const std::string& from = "2026-01") {
  ExistingAnnualWageRow row;
  row.personKey = row.idNumber = key;
  row.name = "职工" + key;
  row.idTypeCode = "201";
  row.monthFrom = from;
  row.wageEditable = true;
  row.wage = wage;
  return row;
}

// Starts from a single row without a wage and turns its wage mark off, which leaves the social and
// medical wages as the only editable amounts. Either can be passed as -10000 to stand for a
// missing part.
ExistingAnnualWageRow EaSplit(const std::string& key, int64_t social, int64_t medical) {
  ExistingAnnualWageRow row = EaSingle(key, -10000);
  row.wageEditable = false;
  row.socialEditable = row.medicalEditable = true;
  row.socialWage = social;
  row.medicalWage = medical;
  return row;
}

std::vector<std::string> EaCaptions(const GridColumns& columns) {
  std::vector<std::string> captions;
  for (const auto& title : columns.titles) captions.push_back(title.caption);
  return captions;
}

TEST(ExistingAnnualRulesTest, LastYearSwitchesMoveTheWageColumnsAndTheTemplateMode) {
  // A column of -1 is absent from the layout. The first switch counts only in single mode, where
  // it moves the wage from 5 to 6. The other two count only in split mode and add up: one moves
  // social from 5 to 6, both move it to 7. The mode is 0 once a switch that counts for the layout
  // is on, otherwise 1.
  struct Case {
    bool split;
    LastYearColumns lastYear;
    int wage, social, medical, mode;
  } cases[] = {
      {false, {}, 5, -1, -1, 1},
      {false, {true, false, false}, 6, -1, -1, 0},
      {false, {false, true, true}, 5, -1, -1, 1},
      {true, {}, -1, 5, 6, 1},
      {true, {false, true, false}, -1, 6, 7, 0},
      {true, {false, true, true}, -1, 7, 8, 0},
      {true, {true, false, false}, -1, 5, 6, 1},
  };
  for (const Case& c : cases) {
    const GridColumns columns = ColumnsOf(c.split, c.lastYear);
    EXPECT_EQ(columns.wage, c.wage);
    EXPECT_EQ(columns.social, c.social);
    EXPECT_EQ(columns.medical, c.medical);
    EXPECT_EQ(TemplateMode(c.split, c.lastYear), c.mode);
  }
  // Captions are indexed like the columns: index 0 has an empty caption, and the last-year wage
  // takes index 5, just before the wage it pushes to 6.
  EXPECT_EQ(EaCaptions(ColumnsOf(false, {true, false, false})),
            (std::vector<std::string>{"", "序号", "姓名", "证件类型", "证件号码", "上年月缴费工资", "月缴费工资",
                                      "生效年月起", "生效年月止"}));
  // With both split switches on, the last-year columns fill 5 and 6 and the current wages follow
  // at 7 and 8, so index 6 is the medical one.
  EXPECT_EQ(EaCaptions(ColumnsOf(true, {false, true, true}))[6], "上年月缴费工资（医保）");
}

TEST(ExistingAnnualRulesTest, ASinglePersonTypeShowsNoListAndSeveralFillItInOrder) {
  const PersonTypeSetup establishment = SetUpPersonTypes("1");
  EXPECT_FALSE(establishment.showList);
  EXPECT_EQ(establishment.code, "1");
  // The codes arrive as 3 then 1, but the items come out with code 1's text first, and the
  // preselected code is that first item. The input order therefore has no effect.
  const PersonTypeSetup several = SetUpPersonTypes("3,1");
  EXPECT_TRUE(several.showList);
  EXPECT_EQ(several.items, (std::vector<std::string>{"机关事业单位在编人员", "机关事业单位退休人员"}));
  EXPECT_EQ(several.code, "1");
  EXPECT_EQ(SetUpPersonTypes("23").code, "2");
  EXPECT_EQ(SetUpPersonTypes("3 ").code, "3");  // not a code alone: the list holds it
  EXPECT_TRUE(SetUpPersonTypes("3 ").showList);
  // No known type: the list is shown empty and the code falls to non-establishment staff.
  for (const char* present : {"", "4", "x", "0"}) {
    // The trace puts the input string into the failure output of all three expectations below.
    SCOPED_TRACE(present);
    const PersonTypeSetup unknown = SetUpPersonTypes(present);
    EXPECT_TRUE(unknown.showList);
    EXPECT_TRUE(unknown.items.empty());
    EXPECT_EQ(unknown.code, "2");
  }
}

TEST(ExistingAnnualRulesTest, GridAmountsGroupThousandsAndShowNoAmountEmpty) {
  // Amounts are rounded to two decimals: 9999950 is 999.995 yuan and shows as 1,000.00, while
  // 9999949 is 999.9949 and stays at 999.99. The extra 4999 adds 0.4999 yuan, shown as .50. A
  // negative amount gives an empty text, and -1 does so just as -10000 does, but 0 is a real
  // amount.
  const std::pair<int64_t, const char*> cases[] = {
      {-10000, ""},        {-1, ""},           {0, "0.00"},
      {9999950, "1,000.00"}, {9999949, "999.99"}, {EaYuan(123456789) + 4999, "123,456,789.50"},
      {EaYuan(100000), "100,000.00"}};
  for (const auto& [scaled, text] : cases) EXPECT_EQ(ScaledWageText(scaled), text) << scaled;
}

TEST(ExistingAnnualRulesTest, LockedAndDeclarableRows) {
  // A default row has nothing editable. It is expected to be locked and still declarable, so
  // neither answer can be derived from the other.
  ExistingAnnualWageRow nothing;
  ExistingAnnualWageRow retireePart;
  retireePart.retireePart = true;
  retireePart.socialEditable = true;  // a retiree part counts only through its retiree marks
  ExistingAnnualWageRow markedPart = retireePart;
  markedPart.retireeMedicalPerson = true;
  // The row has an editable wage of 1 yuan, so the disability mark alone keeps it from being
  // declarable.
  ExistingAnnualWageRow allowance = EaSingle("p9", EaYuan(1));
  allowance.disabilityMark = 1;
  struct Case {
    const char* what;
    ExistingAnnualWageRow row;
    bool locked, declarable;
  } cases[] = {{"nothing editable", nothing, true, true},
               {"a retiree part without marks", retireePart, false, false},
               {"a retiree part with a person mark", markedPart, false, true},
               {"a disability row", allowance, false, false},
               {"an editable wage", EaSingle("p1", -10000), false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Locked(c.row), c.locked) << c.what;
    EXPECT_EQ(Declarable(c.row), c.declarable) << c.what;
  }
}

TEST(ExistingAnnualRulesTest, WageHintsByInsuredTypesDeclarationsRetireeMarksAndArea) {
  // Both parts are editable and have an amount, and only the social one counts as declared. One
  // row can therefore give a hint in the social column and none in the medical column.
  ExistingAnnualWageRow declared = EaSplit("p1", 1, 1);
  declared.socialDeclared = 1;
  // Narrowing the insured types to 1 drops the declaration hint of the social column, and makes
  // the medical column say that no insured type is registered.
  ExistingAnnualWageRow socialOnly = declared;
  socialOnly.insuredTypes = 1;
  // Both parts are locked but only the medical one has the person mark, so the same row yields two
  // different texts depending on the column asked for.
  ExistingAnnualWageRow retiree = EaSplit("r1", 1, 1);
  retiree.personType = 3;
  retiree.retireeSocialLock = retiree.retireeMedicalLock = true;
  retiree.retireeMedicalPerson = true;
  // Copied from the declared row, so in area 33 the declaration hint would apply too. The expected
  // text shows that the disability mark is looked at first.
  ExistingAnnualWageRow allowance = declared;
  allowance.disabilityMark = 1;
  struct Case {
    const char* what;
    ExistingAnnualWageRow row;
    WageColumn column;
    bool area33;
    const char* hint;
  } cases[] = {
      {"declared, area 33", declared, WageColumn::Social, true, "已办理社保费申报。"},
      {"declared, another area", declared, WageColumn::Social, false, "已经申报过工资。"},
      {"not declared", declared, WageColumn::Medical, false, ""},
      {"only set 3 names a declaration", socialOnly, WageColumn::Social, false, ""},
      {"medical of a social-only row", socialOnly, WageColumn::Medical, false, "没有登记参保险种。"},
      {"retiree lock without person mark", retiree, WageColumn::Social, false, "退休险种不可编辑，未获取到工资信息。"},
      {"retiree lock with person mark", retiree, WageColumn::Medical, false, "退休人员不可编辑。"},
      {"disability row", allowance, WageColumn::Social, true, "伤残津贴记录，无需税务申报工资。"},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitWageHint(c.row, c.column, c.area33), c.hint) << c.what;
}

TEST(ExistingAnnualRulesTest, ZeroWagesPassSingleModeButNotASelectedSplitSubmission) {
  // A missing wage fails both checks. A wage of 0 passes them in single mode, but in split mode it
  // stops a selected submission and passes a whole one. In split mode one missing part is enough
  // to refuse the row, even with 3000 yuan in the other.
  struct Case {
    const char* what;
    ExistingAnnualWageRow row;
    bool split, selectedPasses, wholePasses;
  } cases[] = {
      {"single 0", EaSingle("p1", 0), false, true, true},
      {"single none", EaSingle("p1", -10000), false, false, false},
      {"split 0", EaSplit("p1", 0, EaYuan(3000)), true, false, true},
      {"split none", EaSplit("p1", EaYuan(3000), -10000), true, false, false},
      {"split both", EaSplit("p1", EaYuan(3000), EaYuan(3000)), true, true, true},
  };
  for (const Case& c : cases) {
    // Each check gets its own recorder, so the texts told by the selected check cannot mix with
    // those of the whole check.
    ExistingAnnualRows toSubmit;
    testing::RecordedSubmitDialogs selected, whole;
    // The row is passed both as the selection and as the full list, so no other period of the
    // employee is left out and only the wage decides the result.
    EXPECT_EQ(CheckSelected({c.row}, {c.row}, c.split, "", selected.Dialogs(), toSubmit), c.selectedPasses) << c.what;
    EXPECT_EQ(CheckWhole({c.row}, c.split, "1", "", whole.Dialogs(), toSubmit), c.wholePasses) << c.what;
    if (!c.selectedPasses) {
      EXPECT_EQ(selected.told, std::vector<std::string>{"您当前勾选的记录存在月缴费工资为空的数据，请确认。"}) << c.what;
    }
    if (!c.wholePasses) { EXPECT_EQ(whole.told, std::vector<std::string>{"记录存在月缴费工资为空的数据，请确认。"}) << c.what; }
  }
}

TEST(ExistingAnnualRulesTest, ASelectionKeepsAnEmployeesPeriodsTogetherAndLeavesAllowanceRowsOut) {
  // This is a third period of p1. It shares the employee's key, so it would count among the
  // periods to be submitted together if allowance rows were not left out.
  ExistingAnnualWageRow allowance = EaSingle("p1", EaYuan(1), "2026-10");
  allowance.disabilityMark = 1;
  const ExistingAnnualRows all = {EaSingle("p1", EaYuan(3000)), EaSingle("p1", EaYuan(3100), "2026-07"), allowance,
                                  EaSingle("p2", EaYuan(4000))};
  ExistingAnnualRows toSubmit;
  testing::RecordedSubmitDialogs none;
  EXPECT_FALSE(CheckSelected({}, all, false, "", none.Dialogs(), toSubmit));
  EXPECT_EQ(none.told, std::vector<std::string>{"请先选择数据，再提交申报。"});
  testing::RecordedSubmitDialogs onlyAllowance;
  EXPECT_FALSE(CheckSelected({allowance}, all, false, "", onlyAllowance.Dialogs(), toSubmit));
  EXPECT_EQ(onlyAllowance.told, std::vector<std::string>{"请选择非伤残津贴人员数据，再提交申报。"});
  testing::RecordedSubmitDialogs one;
  // Indexes 0 and 3 are p1's January period and p2. The July period of p1 is not ticked, which
  // refuses the whole selection, p2 included.
  EXPECT_FALSE(CheckSelected({all[0], all[3]}, all, false, "", one.Dialogs(), toSubmit));
  EXPECT_EQ(one.told, std::vector<std::string>{"同一个员工有多段生效年月起止记录的，需要一起申报工资，请修改。"});
  testing::RecordedSubmitDialogs both;
  // The allowance row is ticked along with both of p1's periods but dropped from the result, so
  // two rows remain and the question counts 2, not 3. The size is asserted because the second row
  // is indexed next.
  ASSERT_TRUE(CheckSelected({all[0], all[1], all[2]}, all, false, "", both.Dialogs(), toSubmit));
  ASSERT_EQ(toSubmit.size(), 2u);
  EXPECT_EQ(toSubmit[1].monthFrom, "2026-07");
  EXPECT_EQ(both.asked, std::vector<std::string>{"共[2]条数据，为保证单位社保费能正常申报，请确认是否全部职工已申报工资？"});
}

TEST(ExistingAnnualRulesTest, LargeAmountsAskWithTheConfiguredTextButNeverForRetireesAsAWhole) {
  // The social wage of 45000 yuan lies above both the configured 40000 and the fallback of
  // 39570.00, so the same row triggers the question in each of the cases below.
  const ExistingAnnualRows rows = {EaSplit("p1", EaYuan(45000), EaYuan(3000))};
  ExistingAnnualRows toSubmit;
  testing::RecordedSubmitDialogs configured;
  configured.answers = {false};
  EXPECT_FALSE(CheckSelected(rows, rows, true, "40000", configured.Dialogs(), toSubmit));
  EXPECT_EQ(configured.asked,
            std::vector<std::string>{"您单位本次申报的职工月缴费工资中，存在较大金额（40000元以上），请核对是否确为月缴费工资。"});
  testing::RecordedSubmitDialogs unreadable;
  unreadable.answers = {false};
  // A setting that is not a number falls back to the built-in threshold. The question then shows
  // 39570.00, whereas a readable setting appears as it was written, 40000 without decimals.
  EXPECT_FALSE(CheckSelected(rows, rows, true, "很多", unreadable.Dialogs(), toSubmit));
  EXPECT_EQ(unreadable.asked,
            std::vector<std::string>{"您单位本次申报的职工月缴费工资中，存在较大金额（39570.00元以上），请核对是否确为月缴费工资。"});

  testing::RecordedSubmitDialogs establishment;
  // With no answers set, the recorder lets each question pass. Two are asked here, the large
  // amount and the final confirmation; type 3 below skips the first, though the rows are the same.
  EXPECT_TRUE(CheckWhole(rows, true, "1", "", establishment.Dialogs(), toSubmit));
  EXPECT_EQ(establishment.asked.size(), 2u);
  testing::RecordedSubmitDialogs retirees;
  EXPECT_TRUE(CheckWhole(rows, true, "3", "", retirees.Dialogs(), toSubmit));
  EXPECT_EQ(retirees.asked, std::vector<std::string>{"为保证单位社保费能正常申报，请确认是否全部职工已申报工资？"});

  // The row has no wage either, yet the refusal names the allowance, so a submission of allowance
  // rows alone is turned down for that reason and not for the empty wage.
  ExistingAnnualWageRow allowance = EaSingle("p9", -10000);
  allowance.disabilityMark = 1;
  testing::RecordedSubmitDialogs onlyAllowance;
  EXPECT_FALSE(CheckWhole({allowance}, false, "", "", onlyAllowance.Dialogs(), toSubmit));
  EXPECT_EQ(onlyAllowance.told, std::vector<std::string>{"伤残津贴人员数据不能提交申报。"});
  testing::RecordedSubmitDialogs empty;
  EXPECT_FALSE(CheckWhole({}, false, "", "", empty.Dialogs(), toSubmit));
  EXPECT_EQ(empty.told, std::vector<std::string>{"未查询到老员工参保信息，不能提交申报。"});
}

}  // namespace
}  // namespace velquor::existing_annual
