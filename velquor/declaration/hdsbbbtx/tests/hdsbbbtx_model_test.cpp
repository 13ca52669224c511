// The assessed declaration view's rules without a form: the totals and offsets of a fill, the selection
// for a declaration grouped by tax office with its facts and day windows, and the refusals of a selection.

#include "velquor/declaration/hdsbbbtx/hdsbbbtx_model.h"

#include <gtest/gtest.h>

#include "host/rcsb_mx_items.h"
#include "host/scripted/scripted_rcsb_mx.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_rows.h"

namespace velquor {
namespace {

// Drives the model as its view would, but with scripted items in place of a form. Items are built
// from rows of fields, put in a list and given to a model, which then fills its totals, selects
// for a declaration or judges a selection. Each test makes its own model, since items, balances,
// record id and day windows stay in it between calls. Amounts are compared after offsets have been
// drawn from the balance filed under this key.
constexpr char kOffsetKey[] = "440305000DW0011020110201070010201070";

// The row's fields overwrite the defaults, so a case names only what it tests. The defaults
// describe a tax-generated item of 2024-05, and its agency, unit and three levy codes, joined in
// that order, are exactly kOffsetKey; overriding one of those five takes the item off that
// balance.
rtl::ComPtr<host::IRcsbMx> Item(nlohmann::json row) {
  nlohmann::json base = {{"swjgDm", "14403050000"}, {"sbjbjgDm", "440305000"}, {"dwbh", "DW001"},
                         {"ssqq", "2024-05"},       {"ssqz", "2024-05"},       {"zsxmDm", "10201"},
                         {"zspmDm", "102010700"},   {"zszmDm", "10201070"},    {"sjly", "01"}};
  base.update(row);
  return rtl::MakeCom<host::ScriptedRcsbMx>(
      base, std::make_shared<host::ScriptedOperations>("IRcsbMx", std::make_shared<host::CallJournal>()));
}

rtl::ComPtr<host::IRcsbMxItems> ListOf(const std::vector<nlohmann::json>& rows) {
  auto list = rtl::MakeCom<host::RcsbMxItems>();
  for (const nlohmann::json& row : rows) list->Add(Item(row).Get());
  return list;
}

// The host getters return their text through a reference, so this wrapper lets them be used inside
// expressions.
std::string Text(host::IRcsbMx& item, void (host::IRcsbMx::*getter)(std::string&)) {
  std::string text;
  (item.*getter)(text);
  return text;
}

// The row a fill makes of the item, with what the totals and offsets read.
HdsbShownRow ShownRowOf(const rtl::ComPtr<host::IRcsbMx>& item) {
  HdsbShownRow row;
  row.item = item;
  row.balanceKey = BalanceKey(*item);
  // Source "01" marks the tax-generated items, the ones a balance may be offset against.
  row.ownSource = Text(*item, &host::IRcsbMx::GetSjly) == "01";
  row.jfjs = item->GetJfjs();
  row.zje = item->GetZje();
  row.jmfe = item->GetJmfe();
  row.ybtfe = item->GetYbtfe();
  return row;
}

struct FillOutcome {
  ChosenTotals chosen;
  std::vector<std::string> kdj;
};

// Keeps to the order a fill needs: StartFill resets the totals, then the rows are added in list
// order, which decides who draws on a shared balance first. The kdj flag is read after the row has
// been added, because outside the detail mode the fill itself sets it.
FillOutcome Fill(HdsbbbtxModel& model) {
  FillOutcome outcome;
  model.StartFill();
  for (int i = 0; i < model.ItemCount(); ++i) {
    const HdsbShownRow row = ShownRowOf(model.Items()->GetItem(i));
    model.AddToTotals(row, model.ShowsOffsets(row), outcome.chosen);
    outcome.kdj.push_back(Text(*row.item, &host::IRcsbMx::GetKdj));
  }
  return outcome;
}

// Two tax-generated items share a balance of 1000.00 in grid order; a levy item is never offset.
TEST(HdsbbbtxModelTest, AFillTotalsEveryItemWithTheOffsetsItMakes) {
  HdsbbbtxModel model;
  model.SetOffsetSwitch("Y");
  model.Balances().Assign({std::string(kOffsetKey) + "=1000"});
  model.SetItems(ListOf({{{"jfjs", 3000}, {"zje", 600}, {"jmfe", 0}, {"ybtfe", 600}},
                         {{"jfjs", 3000}, {"zje", 700}, {"jmfe", 100}, {"ybtfe", 600}},
                         {{"jfjs", 1000.5}, {"zje", 80}, {"jmfe", 0}, {"ybtfe", 80}, {"sjly", "03"}}}));

  const FillOutcome first = Fill(model);
  // The first item takes 600 of the 1000, the second gets the remaining 400 of its 600, and the
  // levy item draws nothing.
  EXPECT_EQ(first.kdj, (std::vector<std::string>{"Y", "Y", "N"}));
  const HdsbTotals& totals = model.Totals();
  EXPECT_DOUBLE_EQ(totals.jfjs, 7000.5);
  EXPECT_DOUBLE_EQ(totals.zje, 1380);
  EXPECT_DOUBLE_EQ(totals.jmfe, 100);
  EXPECT_DOUBLE_EQ(totals.ybtfe, 1280);
  EXPECT_DOUBLE_EQ(totals.djje, 1000);
  // Only the second item's 600 - 400 counts here; the levy item's 80 is not part of this total.
  EXPECT_DOUBLE_EQ(totals.sjjnfe, 200);
  EXPECT_EQ(first.chosen.count, 3);
  // The chosen sum does include the levy item: 0 + 200 + 80.
  EXPECT_DOUBLE_EQ(first.chosen.sjjnfe, 280);

  // A refill starts from 0 and from the whole balance again.
  const FillOutcome second = Fill(model);
  EXPECT_DOUBLE_EQ(model.Totals().djje, 1000);
  EXPECT_DOUBLE_EQ(model.Totals().ybtfe, 1280);
  EXPECT_EQ(second.kdj, first.kdj);

  // Without the switch nothing is offset and everything payable is to be paid.
  model.SetOffsetSwitch("N");
  const FillOutcome off = Fill(model);
  EXPECT_EQ(off.kdj, (std::vector<std::string>{"N", "N", "N"}));
  EXPECT_DOUBLE_EQ(model.Totals().djje, 0);
  // With the switch off this total stays 0, while the chosen sum takes the full payable amounts,
  // 600 + 600 + 80 = 1280.
  EXPECT_DOUBLE_EQ(model.Totals().sjjnfe, 0);
  EXPECT_DOUBLE_EQ(off.chosen.sjjnfe, 1280);
}

// The detail mode shows the stored offsets as they are and decides nothing.
TEST(HdsbbbtxModelTest, TheDetailModeTotalsTheStoredOffsets) {
  HdsbbbtxModel model;
  // A record id puts the model into the detail mode, so neither the offset switch nor a balance is
  // set up.
  model.SetRecordId(7);
  model.SetItems(ListOf({{{"ybtfe", 600}, {"djje", "600.00"}, {"sjjnfe", "0.00"}, {"kdj", "Y"}},
                         {{"ybtfe", 80}, {"djje", ""}, {"sjjnfe", "80"}, {"sjly", "02"}}}));
  const FillOutcome outcome = Fill(model);
  // The second item has no stored flag and keeps none; a fill that decided offsets would have
  // written "N".
  EXPECT_EQ(outcome.kdj, (std::vector<std::string>{"Y", ""}));
  // The empty djje of the second item counts as 0.
  EXPECT_DOUBLE_EQ(model.Totals().djje, 600);
  EXPECT_DOUBLE_EQ(model.Totals().sjjnfe, 80);
  EXPECT_DOUBLE_EQ(outcome.chosen.sjjnfe, 80);
}

TEST(HdsbbbtxModelTest, ChoosingAllChoosesEveryItemAndSumsTheChosen) {
  HdsbbbtxModel model;
  // A model that has not been given a list yet sums to nothing instead of failing.
  EXPECT_EQ(model.SumOfChosen().count, 0);
  model.SetItems(ListOf({{{"jfjs", 100}, {"ybtfe", 10}, {"djje", "4"}}, {{"jfjs", 200}, {"ybtfe", 20}}}));
  model.ChooseAll(true);
  ChosenTotals chosen = model.SumOfChosen();
  EXPECT_EQ(chosen.count, 2);
  EXPECT_DOUBLE_EQ(chosen.jfjs, 300);
  // Payable less offset for each item: 10 - 4 = 6, and 20 with no offset stored, together 26.
  EXPECT_DOUBLE_EQ(chosen.sjjnfe, 26);
  model.ChooseAll(false);
  EXPECT_EQ(model.SumOfChosen().count, 0);
}

std::vector<int> GroupSizes(const HdsbSelection& selection) {
  std::vector<int> sizes;
  for (const auto& group : selection.groups) sizes.push_back(group->GetCount());
  return sizes;
}

// History is left when an unchosen tax-generated item starts earlier than a chosen one: 2024-03
// against 2024-04 counts, 2024-05 does not, nor does a levy item. The month fact looks at the
// period's end, so 2024-05 to 2024-06 counts for 2024-06. An offset counts from 0.01 up, and text
// that is no number is no offset.
TEST(HdsbbbtxModelTest, TheChosenItemsAreGroupedByTaxOfficeWithTheFactsOfTheSelection) {
  struct SelectionCase {
    const char* what;
    std::vector<nlohmann::json> rows;
    int count;
    std::vector<int> groups;
    // The cases are filled by position, so these four flags must keep this order.
    bool notCurrent, offsetUsed, currentMonth, historyLeft;
  } const cases[] = {
      {"nothing chosen", {{{"selected", false}}}, 0, {}, false, false, false, false},
      {"two offices in first-seen order",
       {{{"selected", true}, {"swjgDm", "A"}}, {{"selected", true}, {"swjgDm", "B"}}, {{"selected", true}, {"swjgDm", "A"}}},
       3, {2, 1}, false, false, false, false},
      {"an older tax-generated item left",
       {{{"selected", false}, {"ssqq", "2024-03"}}, {{"selected", true}, {"ssqq", "2024-04"}}},
       1, {1}, false, false, false, true},
      {"an older levy item left is no history",
       {{{"selected", false}, {"ssqq", "2024-03"}, {"sjly", "03"}}, {{"selected", true}, {"ssqq", "2024-04"}}},
       1, {1}, false, false, false, false},
      {"a later item left is no history",
       {{{"selected", false}, {"ssqq", "2024-05"}}, {{"selected", true}, {"ssqq", "2024-04"}}},
       1, {1}, false, false, false, false},
      {"not current, offset, ending this month",
       {{{"selected", true}, {"isCurrent", false}, {"djje", "0.01"}, {"ssqq", "2024-05"}, {"ssqz", "2024-06"}}},
       1, {1}, true, true, true, false},
      {"an offset of no amount is none", {{{"selected", true}, {"djje", "abc"}}}, 1, {1}, false, false, false, false},
  };
  for (const SelectionCase& c : cases) {
    HdsbbbtxModel model;
    model.SetItems(ListOf(c.rows));
    // The control agrees to every item here, so a failed selection can only come from the grouping
    // itself.
    const HdsbSelection s = model.SelectForDeclaration("2024-06", [](host::IRcsbMx&, std::string&) { return true; });
    EXPECT_FALSE(s.failed) << c.what;
    EXPECT_EQ(s.count, c.count) << c.what;
    // Offices A, B, A give {2, 1}: the third item joins the first group although another office
    // came between.
    EXPECT_EQ(GroupSizes(s), c.groups) << c.what;
    EXPECT_EQ(s.notCurrent, c.notCurrent) << c.what;
    EXPECT_EQ(s.offsetUsed, c.offsetUsed) << c.what;
    EXPECT_EQ(s.currentMonth, c.currentMonth) << c.what;
    EXPECT_EQ(s.historyLeft, c.historyLeft) << c.what;
  }
}

// The levy-period control is asked for each chosen item in order; the first failure ends the selection,
// and each selection starts with no day windows.
TEST(HdsbbbtxModelTest, AFailedLevyPeriodControlEndsTheSelection) {
  HdsbbbtxModel model;
  model.SetItems(ListOf({{{"selected", true}, {"sbjbjgDm", "1"}},
                         {{"selected", false}, {"sbjbjgDm", "2"}},
                         {{"selected", true}, {"sbjbjgDm", "1"}},
                         {{"selected", true}, {"sbjbjgDm", "3"}},
                         {{"selected", true}, {"sbjbjgDm", "4"}}}));
  std::vector<std::string> asked;
  auto control = [&](host::IRcsbMx& item, std::string& error) {
    const std::string agency = Text(item, &host::IRcsbMx::GetSbjbjgDm);
    asked.push_back(agency);
    // The window is kept before the control can fail, so the refused agency leaves one as well.
    model.KeepDayWindow(agency, agency + "~20");
    if (agency != "3") return true;
    error = "征期控制失败";
    return false;
  };
  // A window left from earlier, which must be gone once the selection has run.
  model.KeepDayWindow("9", "1~2");
  const HdsbSelection s = model.SelectForDeclaration("2024-06", control);
  EXPECT_TRUE(s.failed);
  EXPECT_EQ(s.error, "征期控制失败");
  // The failing item is counted too: two agreed, the third failed, and the last was not reached.
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(asked, (std::vector<std::string>{"1", "1", "3"}));
  // Agency 1 was asked twice but has one entry, and agency 3 follows in the order of asking.
  const std::vector<std::pair<std::string, std::string>> windows{{"1", "1~20"}, {"3", "3~20"}};
  EXPECT_EQ(model.DayWindows(), windows);
}

// One period serves as both start and end, so a crossing can only arise between items, not within
// one.
struct RefusalItem {
  const char* sjly;
  const char* ssq;
  const char* zjtzlsh;
  const char* agency;
};

// Builds the groups by hand instead of selecting, which leaves the count and the facts at their
// defaults; the refusals therefore have to be worked out from the groups alone.
HdsbSelection SelectionOf(const std::vector<std::vector<RefusalItem>>& groups) {
  HdsbSelection selection;
  for (const auto& group : groups) {
    auto items = rtl::MakeCom<host::RcsbMxItems>();
    for (const RefusalItem& item : group) {
      items->Add(Item({{"sjly", item.sjly}, {"ssqq", item.ssq}, {"ssqz", item.ssq}, {"zjtzlsh", item.zjtzlsh},
                       {"sbjbjgDm", item.agency}})
                     .Get());
    }
    selection.groups.push_back(items);
  }
  return selection;
}

// The messages are compared whole, so a changed wording in the model has to be changed here as
// well.
constexpr char kOneSource[] = "单次只能申报一个数据来源的社保费，请核对后重新提交。";
constexpr char kOnePeriod[] = "单笔只能申报同一属期的社保费，请核对后重新提交。";
constexpr char kOneNotice[] = "单笔只能申报一个征集通知流水号的社保费，请核对后重新提交。";
constexpr char kCrossing[] = "本次提交的社保费存在跨属期，单次只能提交一个费款所属期的社保费，请核对后重新提交。";
constexpr char kOneAgency[] =
    "根据人社和医保部门相关规定，不同社保经办机构的社保费应缴信息需要分开申报，请选择社保经办机构查询条件，分开提交申报。";
constexpr char kOldPeriod[] = "不可申报费款所属期起≤2021年12月的未申报数据，请核对后再提交！";

// Each selection is put to four independent rules and may break several at once: in area 31, levy
// items of two notices and two periods meet the notice text twice and the crossing text once.
// Sources are compared across groups, not just inside one, as the second case shows.
TEST(HdsbbbtxModelTest, ASelectionIsRefusedByTheRulesOfItsAreaAndKind) {
  struct RefusalCase {
    const char* area;
    int sbms;
    std::vector<std::vector<RefusalItem>> groups;
    // Expected texts in the order of the four checks below.
    std::string sourceAndPeriod, notice, crossing, areaRule;
  } const cases[] = {
      {"4403", 0, {{{"01", "2024-05", "N1", "A"}, {"01", "2024-05", "N1", "A"}}}, "", "", "", ""},
      {"4403", 0, {{{"01", "2024-05", "", "A"}}, {{"01", "2024-05", "", "A"}, {"03", "2024-05", "", "A"}}},
       kOneSource, "", "", ""},
      // Area "31": one period among tax-generated items, one notice among levy items; both areas' notice rule.
      {"31", 0, {{{"01", "2024-04", "N1", "A"}, {"03", "2024-05", "N1", "A"}, {"01", "2024-05", "N1", "A"}}},
       kOneSource, "", kCrossing, ""},
      {"31", 0, {{{"01", "2024-04", "", "A"}, {"01", "2024-05", "", "A"}}}, kOnePeriod, "", kCrossing, ""},
      {"31", 1, {{{"01", "2024-04", "", "A"}, {"01", "2024-05", "", "A"}}}, "", "", kCrossing, ""},
      {"31", 0, {{{"03", "2024-04", "N1", "A"}, {"03", "2024-05", "N2", "A"}}}, kOneNotice, kOneNotice, kCrossing, ""},
      {"4403", 0, {{{"03", "2024-04", "N1", "A"}, {"03", "2024-04", "N2", "A"}}}, "", kOneNotice, "", ""},
      {"63", 1, {{{"02", "2024-04", "N1", "A"}, {"02", "2024-05", "N2", "A"}}}, "", kOneNotice, "", ""},
      {"11", 0, {{{"03", "2024-04", "N1", "A"}, {"03", "2024-05", "N2", "A"}}}, "", "", kCrossing, ""},
      // One notice of levy items may span periods; special payments never cross.
      {"11", 0, {{{"03", "2024-04", "N1", "A"}, {"03", "2024-05", "N1", "A"}}}, "", "", "", ""},
      {"11", 0, {{{"02", "2024-04", "", "A"}, {"02", "2024-05", "", "A"}}}, "", "", "", ""},
      // Area "54": one agency in a group led by a tax-generated item, for sbms 0 only.
      {"54", 0, {{{"01", "2024-05", "", "A"}, {"01", "2024-05", "", "B"}}}, "", "", "", kOneAgency},
      {"54", 2, {{{"01", "2024-05", "", "A"}, {"01", "2024-05", "", "B"}}}, "", "", "", ""},
      {"54", 0, {{{"03", "2024-05", "", "A"}, {"03", "2024-05", "", "B"}}}, "", "", "", ""},
      // Area "33": no period start up to 2021-12 of tax-generated or levy items.
      {"33", 0, {{{"01", "2022-01", "", "A"}}, {{"03", "2021-12", "", "A"}}}, "", "", "", kOldPeriod},
      {"33", 0, {{{"02", "2021-12", "", "A"}}}, "", "", "", ""},
      {"33", 1, {{{"01", "2021-12", "", "A"}}}, "", "", "", ""},
  };
  for (const RefusalCase& c : cases) {
    HdsbbbtxModel model;
    model.SetArea(c.area);
    model.SetSbms(c.sbms);
    const HdsbSelection selection = SelectionOf(c.groups);
    // Some cases share a label, such as 31/0 2024-04, so the expected text is needed to tell them
    // apart in a failure.
    const std::string label = std::string(c.area) + "/" + std::to_string(c.sbms) + " " + c.groups[0][0].ssq;
    EXPECT_EQ(model.SourceAndPeriodRefusal(selection), c.sourceAndPeriod) << label;
    EXPECT_EQ(model.NoticeRefusal(selection), c.notice) << label;
    // This rule is static and knows neither area nor sbms, which is why the area 31 case with sbms
    // 1 loses its period refusal but keeps this one.
    EXPECT_EQ(HdsbbbtxModel::PeriodCrossingRefusal(selection), c.crossing) << label;
    EXPECT_EQ(model.AreaRuleRefusal(selection), c.areaRule) << label;
  }
}

// What the chosen offset items leave of their keys' whole balances, each key counted once.
TEST(HdsbbbtxModelTest, TheLeftoverBalanceIsWhatTheChosenOffsetsLeave) {
  HdsbbbtxModel model;
  // The second balance belongs to no item, so its 5 must not turn up in a leftover.
  model.Balances().Assign({std::string(kOffsetKey) + "=1000", "other=5"});
  // The default codes stay in place, so all these items draw on the one balance of 1000.
  auto item = [](const char* kdj, const char* djje) { return Item({{"kdj", kdj}, {"djje", djje}}); };
  struct LeftoverCase {
    std::vector<rtl::ComPtr<host::IRcsbMx>> items;
    // Whole cents: 1000 - 600 - 150.50 leaves 249.50, written 24950. In the second case the "N"
    // item's 400.00 is ignored, which leaves 40000. In the last no item is offset, so the
    // untouched balance does not count as left over.
    Cents left;
  } const cases[] = {
      {{item("Y", "600.00"), item("Y", "150.50")}, 24950},
      {{item("Y", "600.00"), item("N", "400.00")}, 40000},
      {{item("Y", "1000.00")}, 0},
      {{item("N", "")}, 0},
  };
  for (const LeftoverCase& c : cases) {
    HdsbSelection selection;
    auto group = rtl::MakeCom<host::RcsbMxItems>();
    for (const auto& i : c.items) group->Add(i.Get());
    selection.groups.push_back(group);
    EXPECT_EQ(model.LeftoverBalance(selection), c.left);
  }
}

}  // namespace
}  // namespace velquor
