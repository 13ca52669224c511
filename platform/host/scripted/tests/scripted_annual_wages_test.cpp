/*
 * Checks the scripted annual wage service and its adjustment counterpart against one small
 * scenario. The fixture loads that scenario into a wage store and a settings object, and both
 * services hold the same two objects plus one call journal, so a test can act through a service
 * and then look straight into the store. Rows travel as copies wrapped in COM items: a test builds
 * one from a stored person, hands it over, and reads the staged list or the last error text.
 */
#include "host/scripted/scripted_annual_wages.h"

#include <gtest/gtest.h>

#include "host/scripted/tests/last_error_text.h"
#include "host/scripted/wage_items.h"
#include "rtl/json_parse.h"

namespace {

using host::Injfgz_qc;
using host::Injfgz_ryItem;
using host::Injfgz_ryItems;

// P1 already has a staged row at 6000, so saving P1 replaces, while P2 starts with nothing staged.
// P2's oldWage of -1 stands for no wage, which the batch filter test relies on. Periods are given
// for 2027 only, so another year has none.
constexpr char kAnnualScenario[] = R"({
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "oldWage": 5000},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "oldWage": -1}],
  "staged": {"nd_ary": [{"personId": "P1", "newWage": 6000}]},
  "annualWageLimits": {"lower": 4000, "upper": 30000},
  "effectivePeriods": {"2027": [{"typeCode": "110", "monthFrom": "2027-07", "monthTo": "2028-06"}]}})";

class AnnualWagesTest : public ::testing::Test {
protected:
  // The member initialisers below run before this body, so the services already exist when the
  // scenario is loaded. They see its data because they share the store and settings by pointer.
  AnnualWagesTest() {
    const auto scenario = rtl::ParseJson(kAnnualScenario);
    store_->Load(scenario, "wageServices");
    settings_->Load(scenario, "wageServices");
  }
  // Copies the stored row before setting the wage, so building an item leaves the store untouched.
  // The lookup result is dereferenced unchecked, so the id must be one of the scenario's persons.
  rtl::ComPtr<Injfgz_ryItem> Person(const char* personId, double wage) {
    host::WageRow row = *store_->FindPerson(personId);
    row.newWage = wage;
    return rtl::MakeCom<host::WageRowItem>(row);
  }
  std::string LastError() { return host::testing::LastErrorText(*annual_); }

  std::shared_ptr<host::CallJournal> journal_ = std::make_shared<host::CallJournal>();
  std::shared_ptr<host::WageStore> store_ = std::make_shared<host::WageStore>();
  std::shared_ptr<host::AnnualWageSettings> settings_ = std::make_shared<host::AnnualWageSettings>();
  // Must stay below journal_, store_ and settings_: members are initialised in order of
  // declaration, and this one is built from those three.
  rtl::ComPtr<host::ScriptedAnnualWages> annual_ = rtl::MakeCom<host::ScriptedAnnualWages>(journal_, store_, settings_);
  rtl::ComPtr<host::ScriptedAdjustmentWages> adjustment_ =
      rtl::MakeCom<host::ScriptedAdjustmentWages>(journal_, store_, settings_);
};

TEST_F(AnnualWagesTest, WagesOutsideTheLimitsOrMissingAreRefused) {
  struct Case {
    double wage;
    // An empty refusal means the wage is accepted. Both limits are inclusive: 4000 and 30000 pass,
    // while 3999.99 and 30000.01, a hundredth outside, fail. -1 is refused as missing, not as
    // below the lower limit.
    const char* refusal;
  } cases[] = {{4000, ""}, {30000, ""}, {3999.99, "新缴费工资超出缴费工资上下限范围"},
               {30000.01, "新缴费工资超出缴费工资上下限范围"}, {-1, "新缴费工资不能为空"}};
  for (const Case& c : cases) {
    const bool accepted = annual_->ValidateRowWage(Person("P2", c.wage).Get());
    EXPECT_EQ(accepted, c.refusal[0] == '\0') << c.wage;
    if (!accepted) {
      EXPECT_EQ(LastError(), c.refusal) << c.wage;
    }
  }
}

TEST_F(AnnualWagesTest, APersonHasOneStagedRowAndEachKindItsOwn) {
  // The scenario's P1 row goes from 6000 to 7000 in place and P2 is appended, so two rows remain
  // and P1 is still at index 0.
  EXPECT_TRUE(annual_->SaveSingleRow(Person("P1", 7000).Get()));
  EXPECT_TRUE(annual_->SaveSingleRow(Person("P2", 8000).Get()));
  ASSERT_EQ(store_->Staged("nd_ary").size(), 2u);
  EXPECT_EQ(store_->Staged("nd_ary")[0].newWage, 7000);  // replaced, not added
  EXPECT_TRUE(store_->Staged("tz_nd_ary").empty());
  host::WageRow stranger = *store_->FindPerson("P1");
  // Only the id differs from a known person, so the refusal comes from looking up P9 and not from
  // the rest of the row.
  stranger.personId = "P9";
  EXPECT_FALSE(annual_->SaveSingleRow(rtl::MakeCom<host::WageRowItem>(stranger).Get()));
  EXPECT_EQ(LastError(), "未找到该职工的参保信息");
}

TEST_F(AnnualWagesTest, BatchAddFollowsTheAnnualNoWageFilter) {
  // Drops the P1 row staged by the scenario; otherwise the counts below would not start from zero.
  store_->Staged("nd_ary").clear();
  // The rounds build on each other: filter 0 stages P1, who has an old wage, then filter 1 adds
  // P2, who has none, giving one row and then two.
  for (int32_t filter : {0, 1}) {
    rtl::ComPtr<Injfgz_qc> condition;
    annual_->NewQueryCondition(condition);
    condition->SetNoAnnualWageFilter(filter);
    EXPECT_TRUE(annual_->BatchAddPersons(condition.Get(), nullptr));
    ASSERT_EQ(store_->Staged("nd_ary").size(), filter == 0 ? 1u : 2u);
    EXPECT_EQ(store_->Staged("nd_ary").back().personId, filter == 0 ? "P1" : "P2");
  }
}

// A page counts only the rows the filter keeps; the count ignores the page.
TEST_F(AnnualWagesTest, APageOfStagedRowsSkipsTheRowsTheFilterDrops) {
  auto& staged = store_->Staged("nd_ary");
  staged.clear();
  for (const char* id : {"A", "x", "B", "C", "x", "D", "E"}) {
    host::WageRow row;
    row.personId = id;
    // The two "x" rows fall into another group, so the filter on "G" leaves A, B, C, D, E in that
    // order.
    row.groupId = id[0] == 'x' ? "other" : "G";
    staged.push_back(row);
  }
  struct Case {
    int32_t pageNo, pageSize;
    // Page 2 of size 2 gives C and D, although a dropped row sits between them in the list. Page 4
    // starts past the fifth row and is empty, and 0/0 turns paging off.
    const char* ids;
  } cases[] = {{1, 2, "AB"}, {2, 2, "CD"}, {3, 2, "E"}, {4, 2, ""}, {2, 3, "DE"}, {0, 0, "ABCDE"}, {1, 9, "ABCDE"}};
  for (const Case& c : cases) {
    rtl::ComPtr<Injfgz_qc> condition;
    annual_->NewQueryCondition(condition);
    condition->SetGroupId("G");
    condition->SetPageNo(c.pageNo);
    condition->SetPageSize(c.pageSize);
    rtl::ComPtr<Injfgz_ryItems> rows;
    ASSERT_TRUE(annual_->QueryStagedRows(condition.Get(), rows, nullptr));
    std::string ids;
    for (int32_t i = 0; i < rows->GetCount(); ++i) {
      rtl::ComPtr<Injfgz_ryItem> row;
      rows->GetItem(i, row);
      std::string id;
      row->GetPersonId(id);
      // Each id is one character, so the joined text shows both the rows and their order.
      ids += id;
    }
    EXPECT_EQ(ids, c.ids) << c.pageNo << "/" << c.pageSize;
    EXPECT_EQ(annual_->CountStagedRows(condition.Get()), 5) << c.pageNo << "/" << c.pageSize;
  }
}

TEST_F(AnnualWagesTest, TheAdjustmentAnswersThePreparedYearAndItsPeriods) {
  rtl::ComPtr<host::IDeclareContext> context;
  adjustment_->GetDeclareContext(context);
  // The year reaches the service only through this context; the year info read after
  // PrepareDeclaration must answer the same one.
  context->SetEffectiveYear("2027");
  EXPECT_TRUE(adjustment_->PrepareDeclaration(context.Get(), nullptr));
  rtl::ComPtr<host::IAdjustYearInfo> info;
  adjustment_->GetAdjustYearInfo(info);
  std::string year;
  info->GetYear(year);
  EXPECT_EQ(year, "2027");
  rtl::ComPtr<host::IWageEffectivePeriods> periods;
  adjustment_->GetTypeEffectivePeriods("2027", periods);
  ASSERT_EQ(periods->GetCount(), 1);
  std::string typeCode, from, to;
  EXPECT_TRUE(periods->GetItem(0, typeCode, from, to));
  EXPECT_EQ(typeCode + " " + from + " " + to, "110 2027-07 2028-06");
  // One period exists, so index 1 is past the end and is answered with false.
  EXPECT_FALSE(periods->GetItem(1, typeCode, from, to));
  // A year without periods still yields a list object, an empty one, so callers can ask for its
  // count without a null check.
  adjustment_->GetTypeEffectivePeriods("2026", periods);
  EXPECT_EQ(periods->GetCount(), 0);
}

}  // namespace
