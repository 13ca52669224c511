// The regional wage adjustment's working rules: person types and staged keys, rows without declared
// wages behind them, the only-increase rule, the totals, and the checks before a submission.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/currency.h"
#include "host/jfgztz_nd_3300_intf.h"
#include "velquor/wage/regional_adjust/regional_adjust_rows.h"
#include "velquor/wage/tests/recorded_submit_dialogs.h"

namespace velquor::regional_adjust {
namespace {

using host::kRegionalNoAmount;

// Amounts carry four decimal places: 6000 yuan is 60000000.
constexpr int64_t RaYuan(int64_t yuan) { return yuan * 10000; }

// A non-establishment row (single wage) unless social is set; a retiree when asked.
RegionalAdjustRow RaRow(const std::string& key, const std::string& from = "2026-01", const std::string& to = "2026-12") {
  RegionalAdjustRow row;
  row.personKey = key;
  row.name = "姓名" + key;
  row.idNumber = "33010" + key;
  row.monthFrom = from;
  row.monthTo = to;
  return row;
}

// Both the listed and the declared part are filled, so ListedTypeCode and DeclaredTypeCode agree
// on "2". The end month stays at the default "2026-12".
RegionalAdjustRow RaSingle(const std::string& key, int64_t newWage, const std::string& from = "2026-01") {
  RegionalAdjustRow row = RaRow(key, from);
  auto& total = row.Wage(RegionalWagePart::Total);
  total.part = total.declared = "Z" + key;
  total.adjustable = true;
  total.newWage = newWage;
  return row;
}

// The total part stays empty, which makes the row type "1", or "3" for a retiree. The declared
// parts stay empty too, so both type functions give the same code.
RegionalAdjustRow RaSplit(const std::string& key, int64_t social, int64_t medical, bool retiree = false) {
  RegionalAdjustRow row = RaRow(key);
  row.retiree = retiree;
  row.Wage(RegionalWagePart::Social).part = "S";
  row.Wage(RegionalWagePart::Social).newWage = social;
  row.Wage(RegionalWagePart::Medical).part = "M";
  row.Wage(RegionalWagePart::Medical).newWage = medical;
  return row;
}

// Two periods of p1 give two rows in the list but a single staged key, so four rows leave three
// keys.
TEST(RegionalAdjustRowsTest, RowsFallIntoPersonTypesByRetireeAndSingleWageWithTheirStagedKeys) {
  RegionalAdjustRows rows = {RaSingle("p1", -1), RaSplit("p2", -1, -1), RaSplit("p3", -1, -1, true),
                             RaSingle("p1", -1, "2026-07")};
  // Only the first p1 row gets this name, so the name filter below finds one of the two p1 rows.
  rows[0].name = "张三";
  const PersonLists all = SplitByPersonType(rows, "");
  ASSERT_EQ(all.nonEstablishment.size(), 2u);
  ASSERT_EQ(all.establishment.size(), 1u);
  ASSERT_EQ(all.retirees.size(), 1u);
  EXPECT_EQ(all.stagedKeys, (std::set<std::string>{"p1_2", "p2_1", "p3_3"}));
  EXPECT_EQ(ListOfChoice(all, kRetirees)[0].personKey, "p3");
  // An unknown choice falls back to the non-establishment list, which holds both p1 rows.
  EXPECT_EQ(ListOfChoice(all, "anything else").size(), 2u);

  // The filter is plain text over name and id number; quotes and SQL words are only characters.
  EXPECT_EQ(SplitByPersonType(rows, "张").nonEstablishment.size(), 1u);
  // The id number is "33010" followed by the person key, so this filter can match only p3.
  EXPECT_EQ(SplitByPersonType(rows, "33010p3").retirees.size(), 1u);
  EXPECT_TRUE(SplitByPersonType(rows, "' OR 1=1 --").stagedKeys.empty());
}

// Covers the three ways a lookup can end: a declared row of the same period, a person without any
// declared rows, and no entry for the type at all.
TEST(RegionalAdjustRowsTest, RowsWithoutDeclaredWagesAreDroppedAndKeptRowsTakeThePeriodsFeeFlags) {
  PickMaps maps;
  RegionalAdjustRow declared = RaSingle("p1", -1, "2026-07");
  declared.Wage(RegionalWagePart::Total).feeDeclared = 1;
  // Two declared periods, of which only the one from July has the fee flag. The staged July row
  // must take its flag from that one and not from the first entry.
  maps.nonEstablishment["p1"] = {RaSingle("p1", -1), declared};
  // An entry with no rows still counts as found: p2 is kept, and its flags stay as they were.
  maps.establishment["p2"] = {};
  RegionalAdjustRows rows = {RaSingle("p1", -1, "2026-07"), RaSplit("p1", -1, -1), RaSplit("p2", -1, -1),
                             RaSingle("p9", -1)};
  KeepDeclaredRows(rows, maps);
  ASSERT_EQ(rows.size(), 2u);  // p1's split row has no establishment entry; p9 none at all
  EXPECT_EQ(rows[0].Wage(RegionalWagePart::Total).feeDeclared, 1);
  EXPECT_EQ(rows[1].personKey, "p2");
  EXPECT_EQ(rows[1].Wage(RegionalWagePart::Total).feeDeclared, 0);
}

// The four staged rows form three groups: p1 brings two declared rows, p3 one and p8 none, which
// makes three. Going through the staged rows without the duplicate check would give five.
TEST(RegionalAdjustRowsTest, RestagingTakesEveryDeclaredRowOfEachPersonAndTypeOnce) {
  PickMaps maps;
  maps.nonEstablishment["p1"] = {RaSingle("p1", -1), RaSingle("p1", -1, "2026-07")};
  maps.retirees["p3"] = {RaSplit("p3", -1, -1, true)};
  // The staged wages 5 and 6 do not reach the result, because the rows are copied from the pick
  // maps.
  const RegionalAdjustRows staged = {RaSingle("p1", 5), RaSingle("p1", 6, "2026-07"), RaSplit("p3", 1, 1, true),
                                     RaSingle("p8", 1)};
  const RegionalAdjustRows restaged = DeclaredRowsToRestage(staged, maps);
  ASSERT_EQ(restaged.size(), 3u);
  EXPECT_EQ(restaged[1].monthFrom, "2026-07");
  EXPECT_EQ(restaged[2].personKey, "p3");
}

// The maps are filled step by step, because both the choices and the mode depend on which of them
// are empty.
TEST(RegionalAdjustRowsTest, PersonTypeChoicesAndWageModes) {
  PickMaps maps;
  EXPECT_EQ(PersonTypeChoices(false, maps), std::vector<std::string>{kNonEstablishment});
  maps.nonEstablishment["p1"] = {RaSingle("p1", -1)};
  // A public institution without establishment staff and retirees stays with single wages.
  EXPECT_EQ(PersonTypeChoices(true, maps), std::vector<std::string>{kNonEstablishment});
  // The establishment choice alone does not give mode 1; establishment staff or retirees must also
  // be present in the maps.
  EXPECT_EQ(WageModeOf(true, maps, kEstablishment), 0);
  maps.retirees["p3"] = {RaSplit("p3", -1, -1, true)};
  maps.establishment["p2"] = {RaSplit("p2", -1, -1)};
  EXPECT_EQ(PersonTypeChoices(true, maps), (std::vector<std::string>{kEstablishment, kNonEstablishment, kRetirees}));
  EXPECT_EQ(WageModeOf(true, maps, kEstablishment), 1);
  EXPECT_EQ(WageModeOf(true, maps, kRetirees), 1);
  EXPECT_EQ(WageModeOf(true, maps, kNonEstablishment), 0);
  // The same full maps give mode 0 as soon as the company is no public institution.
  EXPECT_EQ(WageModeOf(false, maps, kEstablishment), 0);
  EXPECT_EQ(TypeCodeOfChoice(kEstablishment), "1");
  EXPECT_EQ(TypeCodeOfChoice(kRetirees), "3");
  EXPECT_EQ(TypeCodeOfChoice(kNonEstablishment), "2");
}

// The results are scaled by 10000: " 1,234.5 " loses its blanks and comma and becomes 12345000,
// and "3.456" is rounded to 3.46 and becomes 34600. The number with twenty digits does not fit
// into 64 bits and gives no amount.
TEST(RegionalAdjustRowsTest, TypedWagesAreAmountsAboveZeroWithinTheCurrencyRange) {
  struct Case {
    const char* text;
    int64_t scaled;
  } cases[] = {{"6000", RaYuan(6000)},   {" 1,234.5 ", 12345000}, {"0", kRegionalNoAmount},
               {"0.00", kRegionalNoAmount}, {"", kRegionalNoAmount}, {"abc", kRegionalNoAmount},
               {"99999999999999999999", kRegionalNoAmount}, {"3.456", 34600}};
  for (const Case& c : cases) EXPECT_EQ(TypedWage(c.text), c.scaled) << c.text;
  EXPECT_EQ(PlainWageText(RaYuan(6000)), "6000.00");
  // 12345678 stands for 1234.5678 and is shown rounded to two places.
  EXPECT_EQ(PlainWageText(12345678), "1234.57");
  EXPECT_EQ(PlainWageText(kRegionalNoAmount), "");
}

// Each case starts with a former wage of 5000 and a new wage of 5500, so a refusal shows as 5500
// left in place. The limit is the former wage: 5000 is accepted although it is below the current
// new wage.
TEST(RegionalAdjustRowsTest, AFeeDeclaredWageMayOnlyBeRaisedButAlwaysCleared) {
  struct Case {
    RegionalWagePart part;
    const char* text;
    bool refused;
    int64_t stored;
    const char* message;
  } cases[] = {
      {RegionalWagePart::Total, "4000", true, RaYuan(5500), "该记录已社保费申报，月缴费工资（相比原缴费工资）只能调大不能调小。"},
      {RegionalWagePart::Social, "4,000.00", true, RaYuan(5500),
       "该记录已社保费申报，月缴费工资（社保）（相比原缴费工资）只能调大不能调小。"},
      {RegionalWagePart::Medical, "4999.99", true, RaYuan(5500),
       "该记录已社保费申报，月缴费工资（医保）（相比原缴费工资）只能调大不能调小。"},
      {RegionalWagePart::Total, "6000", false, RaYuan(6000), ""},
      {RegionalWagePart::Total, "5000", false, RaYuan(5000), ""},
      {RegionalWagePart::Social, "", false, kRegionalNoAmount, ""},
      {RegionalWagePart::Medical, "   ", false, kRegionalNoAmount, ""},
      // 0 is no amount: below the former wage, but a typed text is refused.
      {RegionalWagePart::Total, "0", true, RaYuan(5500), "该记录已社保费申报，月缴费工资（相比原缴费工资）只能调大不能调小。"},
  };
  for (const Case& c : cases) {
    RegionalAdjustRow row = RaRow("p1");
    auto& wage = row.Wage(c.part);
    // Only the flag of the edited part is set, as ApplyTypedWage looks at no other part.
    wage.feeDeclared = 1;
    wage.oldWage = RaYuan(5000);
    wage.newWage = RaYuan(5500);
    const WageEdit edit = ApplyTypedWage(row, c.part, c.text);
    EXPECT_EQ(edit.refused, c.refused) << c.text;
    EXPECT_EQ(edit.message, c.message) << c.text;
    EXPECT_EQ(wage.newWage, c.stored) << c.text;
  }
  // Without the fee declared a lower wage is stored, and 0 stores no amount.
  RegionalAdjustRow row = RaRow("p1");
  row.Wage(RegionalWagePart::Total).oldWage = RaYuan(5000);
  EXPECT_FALSE(ApplyTypedWage(row, RegionalWagePart::Total, "4000").refused);
  EXPECT_EQ(row.Wage(RegionalWagePart::Total).newWage, RaYuan(4000));
  // The same "0" that is refused for a declared fee is accepted here, because the comparison with
  // the former wage applies only when the flag is 1.
  EXPECT_FALSE(ApplyTypedWage(row, RegionalWagePart::Total, "0").refused);
  EXPECT_EQ(row.Wage(RegionalWagePart::Total).newWage, kRegionalNoAmount);
}

// The persons are p1, p2, p3 and q: the two periods of p1 and the thousand rows of q each count
// once. A missing social or medical wage must add nothing, so those sums stay at exactly 3 and 7.
TEST(RegionalAdjustRowsTest, TotalsCountDistinctPersonsAndSumOnlyAmountsExactly) {
  RegionalAdjustRows rows = {RaSingle("p1", 1000), RaSingle("p1", 2000, "2026-07"), RaSplit("p2", 3, kRegionalNoAmount),
                             RaSplit("p3", kRegionalNoAmount, 7)};
  // Ten cents a thousand times: exact in fixed point.
  for (int i = 0; i < 1000; ++i) rows.push_back(RaSingle("q", 1000, "2026-0" + std::to_string(i % 9 + 1)));
  const Totals totals = SumTotals(rows);
  EXPECT_EQ(totals.persons, 4u);
  // 1000 and 2000 from p1, plus a thousand times 1000 from q, give 1003000, which is 100.30 yuan.
  EXPECT_EQ(totals.wages.Scaled(), 3000 + 1000 * 1000);
  EXPECT_EQ(totals.socialWages.Scaled(), 3);
  EXPECT_EQ(totals.medicalWages.Scaled(), 7);
  EXPECT_EQ(SumTotals({}).persons, 0u);
}

// Empty, unreadable and overflowing settings all fall back to the default; only a readable amount
// replaces it.
TEST(RegionalAdjustRowsTest, TheLargeAmountThresholdDefaultsTo39570) {
  EXPECT_EQ(LargeWageThreshold("").Scaled(), RaYuan(39570));
  EXPECT_EQ(LargeWageThreshold("很多").Scaled(), RaYuan(39570));
  EXPECT_EQ(LargeWageThreshold("99999999999999999999").Scaled(), RaYuan(39570));
  EXPECT_EQ(LargeWageThreshold("50000").Scaled(), RaYuan(50000));
}

// The single-row cases pass no current list, so the period check stays out of the way and each
// result comes from the wage checks alone.
TEST(RegionalAdjustRowsTest, ASubmissionNeedsEveryCarriedWageAndAsksAboutLargeAmounts) {
  const common::Currency threshold = LargeWageThreshold("");
  const std::string emptyText = "您当前勾选的记录存在月缴费工资为空的数据，请确认。";
  struct Case {
    RegionalAdjustRow row;
    bool passes;
  } cases[] = {
      {RaSingle("p1", kRegionalNoAmount), false},
      {RaSingle("p1", RaYuan(5000)), true},
      // Both split wages missing is empty; one of them set is enough.
      {RaSplit("p2", kRegionalNoAmount, kRegionalNoAmount), false},
      {RaSplit("p2", RaYuan(5000), kRegionalNoAmount), true},
      {RaSplit("p2", kRegionalNoAmount, RaYuan(5000)), true},
  };
  for (const Case& c : cases) {
    testing::RecordedSubmitDialogs dialogs;
    RegionalAdjustRows toSubmit;
    EXPECT_EQ(CheckSubmission({c.row}, nullptr, threshold, dialogs.Dialogs(), toSubmit), c.passes);
    EXPECT_EQ(dialogs.told, c.passes ? std::vector<std::string>{} : std::vector<std::string>{emptyText});
    // A failed check must also leave the output empty, not just return false.
    EXPECT_EQ(toSubmit.size(), c.passes ? 1u : 0u);
  }
  // A split row carrying only a social wage needs it.
  RegionalAdjustRow socialOnly = RaSplit("p4", kRegionalNoAmount, kRegionalNoAmount);
  // Without a medical part the rule that one of two wages is enough no longer applies, and the
  // missing social wage alone blocks the row.
  socialOnly.Wage(RegionalWagePart::Medical).part.clear();
  testing::RecordedSubmitDialogs dialogs;
  RegionalAdjustRows toSubmit;
  EXPECT_FALSE(CheckSubmission({socialOnly}, nullptr, threshold, dialogs.Dialogs(), toSubmit));

  // Exactly the threshold is no large amount; a cent above asks, and No stops.
  const std::string question = "您单位本次申报的职工月缴费工资中，存在较大金额（39570.00元以上），请核对是否确为月缴费工资。";
  testing::RecordedSubmitDialogs atThreshold;
  EXPECT_TRUE(CheckSubmission({RaSingle("p1", RaYuan(39570))}, nullptr, threshold, atThreshold.Dialogs(), toSubmit));
  EXPECT_TRUE(atThreshold.asked.empty());
  testing::RecordedSubmitDialogs above;
  // The scripted answer is No, which must stop the submission.
  above.answers = {false};
  // The social wage is 1 yuan and the medical one 39570.01, so the question shows that each part
  // is compared with the threshold on its own.
  EXPECT_FALSE(CheckSubmission({RaSplit("p2", RaYuan(1), RaYuan(39570) + 100)}, nullptr, threshold, above.Dialogs(),
                               toSubmit));
  EXPECT_EQ(above.asked, std::vector<std::string>{question});
  testing::RecordedSubmitDialogs configured;
  // 45000 lies above the default of 39570 but below the configured 50000, so no question may come
  // up.
  EXPECT_TRUE(CheckSubmission({RaSingle("p1", RaYuan(45000))}, nullptr, LargeWageThreshold("50000"),
                              configured.Dialogs(), toSubmit));
  EXPECT_TRUE(configured.asked.empty());
}

// The allowance row has no wage on purpose: if it were not removed before the wage check, the
// message about empty wages would appear instead of the one expected here.
TEST(RegionalAdjustRowsTest, DisabilityAllowanceRowsAreNeverSubmitted) {
  RegionalAdjustRow allowance = RaSingle("p9", kRegionalNoAmount);
  allowance.disabilityAllowance = true;
  RegionalAdjustRows toSubmit;
  testing::RecordedSubmitDialogs onlyAllowance;
  EXPECT_FALSE(CheckSubmission({allowance}, nullptr, LargeWageThreshold(""), onlyAllowance.Dialogs(), toSubmit));
  EXPECT_EQ(onlyAllowance.told, std::vector<std::string>{"请选择非伤残津贴人员数据，再提交申报。"});

  // The whole list: the allowance row (without a wage) is left out, the others go.
  const RegionalAdjustRows list = {RaSingle("p1", RaYuan(5000)), allowance, RaSingle("p2", RaYuan(6000))};
  testing::RecordedSubmitDialogs all;
  ASSERT_TRUE(CheckSubmission(list, nullptr, LargeWageThreshold(""), all.Dialogs(), toSubmit));
  ASSERT_EQ(toSubmit.size(), 2u);
  EXPECT_EQ(toSubmit[1].personKey, "p2");
  EXPECT_TRUE(all.told.empty());
}

// The list holds three rows for p1, one of them a disability allowance, so two periods count.
// Selecting one of them compares 1 with 2 and fails; selecting both compares 2 with 2 and passes.
TEST(RegionalAdjustRowsTest, AnEmployeesPeriodsAreSubmittedTogetherWhenSelected) {
  RegionalAdjustRow allowance = RaSingle("p1", RaYuan(1), "2026-10");
  allowance.disabilityAllowance = true;
  const RegionalAdjustRows list = {RaSingle("p1", RaYuan(5000)), RaSingle("p1", RaYuan(6000), "2026-07"), allowance,
                                   RaSingle("p2", RaYuan(7000))};
  const std::string text = "同一个员工有多段生效年月起止记录的，需要一起申报工资，请修改。";
  RegionalAdjustRows toSubmit;
  testing::RecordedSubmitDialogs one;
  EXPECT_FALSE(CheckSubmission({list[0]}, &list, LargeWageThreshold(""), one.Dialogs(), toSubmit));
  EXPECT_EQ(one.told, std::vector<std::string>{text});
  // Both periods (the allowance row counted on neither side), or another person alone, pass.
  testing::RecordedSubmitDialogs both;
  EXPECT_TRUE(CheckSubmission({list[0], list[1]}, &list, LargeWageThreshold(""), both.Dialogs(), toSubmit));
  testing::RecordedSubmitDialogs other;
  // p2 has a single period, and the periods of p1 do not matter because only persons in the
  // selection are compared.
  EXPECT_TRUE(CheckSubmission({list[3]}, &list, LargeWageThreshold(""), other.Dialogs(), toSubmit));
  // The whole list is never checked for periods.
  testing::RecordedSubmitDialogs whole;
  // The same single row that was refused above passes here, because no list is given to compare it
  // with.
  EXPECT_TRUE(CheckSubmission({list[0]}, nullptr, LargeWageThreshold(""), whole.Dialogs(), toSubmit));
}

// Equal stamps count only while the fee-declared rule is off, and a change in just one of the two
// times makes the stamp differ.
TEST(RegionalAdjustRowsTest, StagedRowsFollowAStoredEqualStampOnlyWithoutTheFeeDeclaredRule) {
  const std::string stamp = DataStamp("20261201120000", "20261202130000");
  EXPECT_EQ(stamp, "20261201120000_20261202130000");
  EXPECT_TRUE(StagedRowsFollowStamp(stamp, stamp, false));
  EXPECT_FALSE(StagedRowsFollowStamp(stamp, stamp, true));
  EXPECT_FALSE(StagedRowsFollowStamp("", DataStamp("", ""), false));  // nothing stored yet
  EXPECT_FALSE(StagedRowsFollowStamp(stamp, DataStamp("20261201120000", "20261203000000"), false));
}

// The keys are inserted out of order, yet the offer is expected in key order. Each of p2, p3 and
// p4 tests a different reason for being left out or kept.
TEST(RegionalAdjustRowsTest, ThePickerOffersKnownPersonsNotStagedForTheTypeMatchingTheFilter) {
  RegionalPickMap map;
  for (const char* key : {"p3", "p1", "p2", "p4"}) map[key] = {RaSingle(key, -1)};
  const std::map<std::string, host::RegionalPerson> persons = {
      {"p1", {"张三", "330101", "201"}}, {"p2", {"李四", "330102", "201"}}, {"p3", {"王五", "330103", "201"}}};
  auto lookup = [&](const std::string& key, host::RegionalPerson& person) {
    auto found = persons.find(key);
    if (found == persons.end()) return false;
    person = found->second;
    return true;
  };
  // p2 is staged for this type, p3 for another one only; p4 is no known person.
  const std::set<std::string> staged = {"p2_2", "p3_1"};
  EXPECT_EQ(OfferedPersonKeys(map, staged, "2", "", lookup), (std::vector<std::string>{"p1", "p3"}));
  EXPECT_EQ(OfferedPersonKeys(map, staged, "2", "王", lookup), std::vector<std::string>{"p3"});
  EXPECT_EQ(OfferedPersonKeys(map, staged, "2", "330101", lookup), std::vector<std::string>{"p1"});
  // For type "1" the picture turns round: p3 is staged as "p3_1" and drops out, while p2 is staged
  // only as "p2_2" and is offered.
  EXPECT_EQ(OfferedPersonKeys(map, staged, "1", "", lookup), (std::vector<std::string>{"p1", "p2"}));
  // The percent sign is no wildcard; it is searched for as a character, and no name or id number
  // contains it.
  EXPECT_TRUE(OfferedPersonKeys(map, staged, "2", "%", lookup).empty());
}

}  // namespace
}  // namespace velquor::regional_adjust
