// The employee list's parts: the offset parameter, the late-fee share in exact decimals, matching a
// leaver's details with their receipts, merging chosen entries by key and the two-pass order.

#include "velquor/refund/employee_detail_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/json_parse.h"
#include "velquor/refund/offset_parameter.h"
#include "velquor/refund/pending_reduction_match.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// Checks the employee list's rules as plain functions over text and JSON, without opening a
// dialog. An agency's offset parameter is parsed and its codes looked up; a leaver's details are
// matched with receipts into principal and late-fee rows; chosen rows are then merged into the
// list and sorted. LeaverDetail and LeaverReceipt build records that agree on voucher, serial and
// period, so a test changes just the field it is about. The two matching tests need a
// RefundTestWorld alive while they run, because fee types are looked up in its table.
Texts LinesOf(const rtl::StringList& list) {
  Texts lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

TEST(EmployeeDetailsTest, OffsetParameterLinesAndCodes) {
  struct OffsetCase {
    const char* value;
    Texts lines;
    bool off;
  };
  // "|" separates entries and the first ":" of an entry becomes "=". An entry without a colon gets
  // an empty value, so "b" turns into "b=". The bare word null, in either case, means switched
  // off; with blanks around it, it gives no lines and does not count as off.
  const OffsetCase cases[] = {
      {"null", {"null"}, true},          {"NULL", {"null"}, true},   {" null ", {}, false},
      {"", {}, false},                   {"|", {}, false},           {":x", {"=x"}, false},
      {"a:1,,2|b", {"a=1,,2", "b="}, false}, {"440305:1,2|440306:3", {"440305=1,2", "440306=3"}, false},
  };
  for (const OffsetCase& c : cases) {
    const rtl::StringList map = ParseOffsetParameter(c.value);
    EXPECT_EQ(LinesOf(map), c.lines) << c.value;
    EXPECT_EQ(OffsetSwitchedOff(map), c.off) << c.value;
  }
  // Codes are split at commas and empty parts dropped: "1,,2" gives 1 and 2.
  EXPECT_EQ(OffsetCodesOf(ParseOffsetParameter("a:1,,2|b"), "a"), (Texts{"1", "2"}));
  EXPECT_EQ(OffsetCodesOf(ParseOffsetParameter("a:1,,2|b"), "b"), Texts{});
  EXPECT_EQ(OffsetCodesOf(ParseOffsetParameter("440305:1,2|440306:3"), "440306"), Texts{"3"});
  // The agency code must match as a whole; 44030 is merely the beginning of 440305.
  EXPECT_EQ(OffsetCodesOf(ParseOffsetParameter("440305:1,2"), "44030"), Texts{});
}

TEST(EmployeeDetailsTest, LateFeeShareIsExact) {
  // Late fee × refunded amount ÷ principal: 30.00 × 250.00 ÷ 1000.00 = 7.50.
  EXPECT_EQ(LateFeeShare("30.00", "250.00", "1000.00"), "7.50");
  EXPECT_EQ(LateFeeShare("0.10", "1", "3"), "0.03");
  // 0.10 × 2 ÷ 3 = 0.0667 rounds up to 0.07, while the line above rounds 0.0333 down to 0.03.
  EXPECT_EQ(LateFeeShare("0.10", "2", "3"), "0.07");
  EXPECT_EQ(LateFeeShare("30.00", "250.00", "0"), "7500.00");    // a principal of 0 counts as 1
  EXPECT_EQ(LateFeeShare("30.00", "250.00", "abc"), "7500.00");
  // An unreadable late fee counts as 0, unlike an unreadable principal, which counts as 1 so that
  // the division stays possible.
  EXPECT_EQ(LateFeeShare("abc", "250.00", "1000.00"), "0.00");
  EXPECT_EQ(SmallerAmount("5.00", "7.50"), "5.00");
  // The result is written with two decimals whatever form the input had.
  EXPECT_EQ(SmallerAmount("9", "7.5"), "7.50");
}

// The sub-code zszmDm is the text "null" here and empty on the receipt; the two must count as
// equal for the match to succeed.
json LeaverDetail(const std::string& zsxmDm) {
  return {{"djxh", "D1"},    {"yzpzxh", "V1"},     {"hzmxxh", "1"},      {"zsxmDm", zsxmDm},  {"zspmDm", "P"},
          {"zszmDm", "null"}, {"fkssqq", "2024-01-01"}, {"fkssqz", "2024-01-31"}, {"ybtfe", "250.00"},
          {"syktdje", "250.00"}, {"sbjbjgDm", "JG01"}, {"dwsbbm", "DW01"},   {"sbbm", "S1"},      {"xm", "王五"}};
}

// The periods carry a time of day that the details lack, so matching has to go by the date alone.
// The ticket number is "T" and the receipt kind, which lets a test name one receipt, such as T10.
json LeaverReceipt(const std::string& skzlDm, const std::string& zsxmDm, const std::string& se,
                   const std::string& syktdje, const std::string& zspmDm = "P") {
  return {{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"skzlDm", skzlDm}, {"zsxmDm", zsxmDm}, {"zspmDm", zspmDm},
          {"zszmDm", ""},   {"se", se},      {"syktdje", syktdje}, {"dzsphm", "T" + skzlDm},
          {"skssqq", "2024-01-01 00:00:00"}, {"skssqz", "2024-01-31 00:00:00"}};
}

TEST(EmployeeDetailsTest, LeaverDetailJoinsItsPrincipalAndItsShareOfTheLateFee) {
  const testing::RefundTestWorld world;  // the fee-type table
  // The late-fee receipt stands first and has another sub-item, so taking the first receipt of the
  // group as the principal would go wrong.
  const json receipts = json::array({LeaverReceipt("20", "10201", "30.00", "5.00", "Z"),
                                     LeaverReceipt("10", "10201", "1000.00", "1000.00")});
  json rows;
  std::string error;
  ASSERT_TRUE(MatchPendingReductionReceipts(json::array({LeaverDetail("10201")}), json::array(), rows, receipts,
                                            error))
      << error;
  ASSERT_EQ(rows.size(), 2u);
  // The late-fee receipt comes first in the group; its sub-item is not the detail's.
  EXPECT_EQ(rows[0]["nType"], 21);
  EXPECT_EQ(rows[0]["f10287"]["skzlDm"], "10");
  EXPECT_EQ(rows[0]["sbfsylx"], "01");
  // Fields of the detail return under other names: djxh as grdjxh and hzmxxh as yzmxxh.
  EXPECT_EQ(rows[0]["grdjxh"], "D1");
  EXPECT_EQ(rows[0]["yzmxxh"], "1");
  EXPECT_EQ(rows[0]["skzlDm"], "10");
  const json& lateFee = rows[1];
  EXPECT_EQ(lateFee["nType"], 22);
  EXPECT_EQ(lateFee["zszd"]["xm"], "王五");
  // The time of day is cut off the receipt's period.
  EXPECT_EQ(lateFee["skssqq"], "2024-01-01");
  EXPECT_EQ(lateFee["skzlDm"], "20");
  EXPECT_EQ(lateFee["zspmDm"], "Z");
  EXPECT_EQ(lateFee["sjje"], "7.50");     // 30.00 × 250.00 ÷ 1000.00
  EXPECT_EQ(lateFee["syktdje"], "5.00");  // what is left on the late-fee receipt
}

TEST(EmployeeDetailsTest, LeaverMatchingRefusals) {
  const testing::RefundTestWorld world;
  const json principal = LeaverReceipt("10", "10201", "1000.00", "1000.00");
  struct LeaverRefusal {
    const char* name;
    json detail;
    json djqcxx;
    json receipts;
    const char* error;
  };
  // From case to case the match gets further: no receipts at all, a receipt with another fee code,
  // a matching receipt whose code has no fee type, and a full match. The last is still refused
  // because an over-payment for the same agency, unit, person, fee, period and ticket T10 is
  // waiting to be claimed.
  const LeaverRefusal cases[] = {
      {"no group", LeaverDetail("10201"), json::array(), json::array(), "该职工未查询到入库税票信息"},
      {"no receipt of its codes", LeaverDetail("10202"), json::array(), json::array({principal}),
       "该职工未查询到入库税票信息"},
      {"no fee type", LeaverDetail("10299"), json::array(),
       json::array({LeaverReceipt("10", "10299", "1", "1")}), "该职工未匹配到社保费适用类型，无法退费，请联系管理员。"},
      {"unclaimed over-payment", LeaverDetail("10201"),
       json::array({{{"sbjbjg_dm", "JG01"}, {"dwbh", "DW01"}, {"grbh", "S1"}, {"zsxm_dm", "10201"},
                     {"skssqq", "2024-01-01"}, {"skssqz", "2024-01-31"}, {"dzsphm", "T10"}}}),
       json::array({principal}),
       "该职工存在未申请退（抵）费的多缴待退抵费信息，需先通过【添加待确认多缴】模块办理退费或抵缴申请"},
  };
  for (const LeaverRefusal& c : cases) {
    json rows;
    std::string error;
    EXPECT_FALSE(MatchPendingReductionReceipts(json::array({c.detail}), c.djqcxx, rows, c.receipts, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

// An entry without an id gives an empty text, so it still shows in the comparison.
Texts IdsOf(const json& list) {
  Texts ids;
  for (const auto& entry : list) ids.push_back(entry.value("id", ""));
  return ids;
}

TEST(EmployeeDetailsTest, ChosenEntriesReplaceTheirEarlierSelves) {
  json list = rtl::ParseJson(R"([{"id": "1", "nType": 11, "v": "old"},
      {"id": "2", "nType": 12, "f10418": {"ydtlyuuid": "L1"}},
      {"id": "3", "nType": 21, "djxh": "D", "fkssqq": "a", "fkssqz": "b", "zsxmDm": "c"},
      {"id": "4", "nType": 30}, {"id": "5", "nType": 30}])");
  // Entry 6 keeps the employee in zszd and the period in f10287, while entry 3 has both at the top
  // level. Both lead to the same key, D with a, b and c, so 6 replaces 3.
  const json chosen = rtl::ParseJson(R"([{"id": "1", "nType": 11, "v": "new"},
      {"id": "6", "nType": 22, "zszd": {"djxh": "D"}, "f10287": {"skssqq": "a", "skssqz": "b", "zsxmDm": "c"}},
      {"id": "7", "nType": 30}])");
  MergeEmployeeDetails(list, chosen, false);
  // 3's key equals 6's; 7 takes 6's key, and the unkeyed 4 and 5 stay.
  EXPECT_EQ(IdsOf(list), (Texts{"2", "4", "5", "1", "6", "7"}));
  // Surviving old entries come first and the chosen ones follow in their own order, which puts the
  // new entry 1 at index 3.
  EXPECT_EQ(list[3]["v"], "new");
  // With true the old list is dropped first, so 2, 4 and 5 disappear as well.
  MergeEmployeeDetails(list, chosen, true);
  EXPECT_EQ(IdsOf(list), (Texts{"1", "6", "7"}));
}

TEST(EmployeeDetailsTest, SortPutsTheLaterEmployeeAndPeriodFirst) {
  json list = rtl::ParseJson(R"([{"id": "a", "grdjxh": "G1", "skssqq": "2024-01-01", "skssqz": "2024-01-31"},
      {"id": "b", "grdjxh": "G2", "skssqq": "2024-01-01", "skssqz": "2024-01-31"},
      {"id": "c", "grdjxh": "G1", "skssqq": "2024-02-01", "skssqz": "2024-02-29"},
      {"id": "d", "grdjxh": "null", "skssqq": "2024-03-01", "skssqz": "2024-03-31"}])");
  SortEmployeeDetails(list);
  // G2 precedes G1, and within G1 February precedes January. The text "null" counts as no
  // employee: compared as a word it would sort above G2, and its March period is the latest, yet d
  // comes last.
  EXPECT_EQ(IdsOf(list), (Texts{"b", "c", "a", "d"}));
}

TEST(EmployeeDetailsTest, LeaverSourceNeedsTheAgencysConsent) {
  const json configs = rtl::ParseJson(R"([{"sbjbjgDm": "A", "jyscdjfyqc": "n"}, {"sbjbjgDm": "B", "jyscdjfyqc": "null"},
      {"sbjbjgDm": "C", "jyscdjfyqc": "Y"}, {"sbjbjgDm": "D"}])");
  // A missing or "null" setting allows the source just as "n" does; "Y" refuses it.
  for (const char* agency : {"A", "B", "D"}) EXPECT_TRUE(LeaverSourceAllowed(configs, agency)) << agency;
  // E is not in the list at all: an agency without a configuration is refused, unlike D, which is
  // listed without the setting.
  for (const char* agency : {"C", "E"}) EXPECT_FALSE(LeaverSourceAllowed(configs, agency)) << agency;
  EXPECT_FALSE(LeaverSourceAllowed(nullptr, "A"));
}

}  // namespace
}  // namespace velquor
