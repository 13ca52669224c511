// The levy-notice record's rules: numbers typed into the dialog, numbers shown again, the duplicate
// question and its five-line refusal, the submission groups and summary, and the agency/type mapping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/json_parse.h"
#include "velquor/levy_notice/levy_notice_mapping.h"
#include "velquor/levy_notice/levy_notice_record.h"

namespace velquor {
namespace {

using nlohmann::json;

// The limits are tested from both sides: 2147483647 is accepted, 2147483648 has the same ten
// digits but exceeds 32 bits, and "12345678901" is already refused for its length. A prompt left
// in the edit counts as 0 as well.
TEST(LevyNoticeRecordTest, TypedNumbersOutsideTheEditsRulesCountAsZero) {
  const std::vector<std::pair<std::string, int32_t>> counts{
      {"12", 12}, {" 7 ", 7}, {"", 0}, {"abc", 0}, {"-5", 0}, {"2.5", 0}, {"1,200", 0},
      {"2147483647", 2147483647}, {"2147483648", 0}, {"12345678901", 0}, {"请输入，若不填默认为0", 0}};
  for (const auto& [text, expected] : counts) EXPECT_EQ(ZjxxPayerCount(text), expected) << text;
  // "999999999.99" has exactly the 12 characters allowed, while "9999999999.999" has 14. "1e5",
  // "inf" and "nan" must fail on their characters, whatever a number parser would make of them.
  const std::vector<std::pair<std::string, double>> numbers{
      {"1234.56", 1234.56}, {"0.160000", 0.16}, {"12.", 12}, {"", 0},         {"abc", 0},
      {"-3", 0},            {"1e5", 0},         {"inf", 0},  {"nan", 0},      {"999999999.99", 999999999.99},
      {"9999999999.999", 0}, {"1.2.3", 0}};
  for (const auto& [text, expected] : numbers) EXPECT_DOUBLE_EQ(ZjxxEnteredNumber(text), expected) << text;
}

TEST(LevyNoticeRecordTest, StoredNumbersShowAsGeneralDecimalsAndRatesWithSixDecimals) {
  // "e" is small enough to take the exponent path, "f" is a number stored as text whose last zero
  // must go, and "d" is no number at all.
  const json record = {{"a", 120000.0}, {"b", 0.16}, {"c", 12.5}, {"d", "abc"}, {"e", 0.00001},
                       {"f", "8000.50"}, {"g", 1234567.891}};
  const std::vector<std::pair<const char*, std::string>> shown{
      {"a", "120000"}, {"b", "0.16"}, {"c", "12.5"}, {"d", "0"}, {"e", "0.00001"}, {"f", "8000.5"},
      {"g", "1234567.891"}, {"missing", "0"}};
  for (const auto& [key, expected] : shown) EXPECT_EQ(ZjxxNumberText(record, key), expected) << key;
  EXPECT_EQ(ZjxxRateText(record, "b"), "0.160000");
  EXPECT_EQ(ZjxxRateText(record, "d"), "0.000000");
}

TEST(LevyNoticeRecordTest, StatesAndTheirTexts) {
  // The text "2" must read like the number 2. An unknown state, a text that is no number and null
  // all end in the empty text.
  const std::vector<std::pair<json, std::string>> states{
      {0, "未处理"}, {1, "处理成功"}, {2, "处理失败"}, {"2", "处理失败"}, {3, ""}, {"x", ""}, {nullptr, ""}};
  for (const auto& [zt, text] : states) EXPECT_EQ(ZjxxStateText({{"zt", zt}}), text) << zt.dump();
}

TEST(LevyNoticeRecordTest, TheDuplicateQuestionLeavesTheEditedRecordOutAndItsRefusalHasFiveLines) {
  // Comparing the whole object also shows that a new record's question carries no "id" member.
  EXPECT_EQ(ZjxxDuplicateQuery("440305000", "DW001", "110", "2026-11", nullptr),
            rtl::ParseJson(R"({"sbjbjgDm":"440305000","dwbh":"DW001","xzlx_dm":"110","fkssqq":"2026-11","fkssqz":"2026-11"})"));
  // Stored as a number but expected as text in the question.
  const json edited = {{"id", 7}};
  EXPECT_EQ(ZjxxDuplicateQuery("440305000", "DW001", "110", "2026-11", &edited)["id"], "7");
  EXPECT_EQ(ZjxxDuplicateText("深圳市社会保险基金管理局南山分局", "DW001", "企业职工基本养老保险", "2026-11"),
            "社保经办机构：深圳市社会保险基金管理局南山分局\r\n"
            "单位编号：DW001\r\n"
            "险种类型：企业职工基本养老保险\r\n"
            "费款所属期起：2026-11\r\n"
            "费款所属期止：2026-11\r\n"
            "已经存在，请核对信息后再录入。");
}

TEST(LevyNoticeRecordTest, GroupsJoinAgenciesWhateverTheirCaseButNotUnitNumbers) {
  const auto record = [](int id, const char* agency, const char* unit) {
    return json{{"id", id}, {"sbjbjgDm", agency}, {"dwbh", unit}};
  };
  // Record 2 differs from the first only in the agency's case and joins it; record 3 differs in
  // the unit's case and starts its own group. Record 4 returns to the first group although another
  // was opened in between.
  const json groups = ZjxxSubmissionGroups({record(1, "44A", "DW1"), record(2, "44a", "DW1"), record(3, "44A", "dw1"),
                                            record(4, "44A", "DW1"), record(5, "44B", "DW1")});
  ASSERT_EQ(groups.size(), 3u);
  // The spelling of record 1 stays, even after "44a" has joined.
  EXPECT_EQ(groups[0]["sbjbjgDm"], "44A");
  EXPECT_EQ(groups[0]["dwbh"], "DW1");
  ASSERT_EQ(groups[0]["list"].size(), 3u);
  EXPECT_EQ(groups[0]["list"][1]["id"], 2);
  EXPECT_EQ(groups[0]["list"][2]["id"], 4);
  EXPECT_EQ(groups[1]["dwbh"], "dw1");
  EXPECT_EQ(groups[2]["sbjbjgDm"], "44B");
  EXPECT_EQ(ZjxxSubmissionSummary(4, 3), "本次共录入4条，成功3条，失败1条，详见列表。");
  EXPECT_EQ(ZjxxSubmissionSummary(2, 0), "本次共录入2条，成功0条，失败2条，详见列表。");
}

TEST(LevyNoticeRecordTest, TheMappingOffersOnlyTheCompanysAgenciesAndTheirTypes) {
  // Two entries are passed over: the one without an agency and the bare text. The 44C entry has
  // both codes and counts, though it lacks the flag.
  const LevyNoticeMapping mapping(rtl::ParseJson(R"([
      {"sbjbjgDm": "44B", "xzlxDm": "110", "sfygrjnbf": "Y"},
      {"sbjbjgDm": "44A", "xzlxDm": "410", "sfygrjnbf": "N"},
      {"sbjbjgDm": "44a", "xzlxDm": "110", "sfygrjnbf": "y"},
      {"sbjbjgDm": "44A", "xzlxDm": "410", "sfygrjnbf": "x"},
      {"xzlxDm": "210"}, "text", {"sbjbjgDm": "44C", "xzlxDm": "510"}])"));
  // The order is the mapping's, not the caller's, so 44B comes first. "44a" is missing because
  // agencies are compared exactly here.
  EXPECT_EQ(mapping.AgenciesOf({"44A", "44B", "44Z"}), (std::vector<std::string>{"44B", "44A"}));
  EXPECT_TRUE(mapping.AgenciesOf({"44Z"}).empty());
  // 410 is listed twice for 44A but returned once; 110 comes from the "44a" entry, since case is
  // ignored here.
  EXPECT_EQ(mapping.TypesOf("44A"), (std::vector<std::string>{"410", "110"}));
  // With no agency every kept entry counts: 110 first from 44B, then 410 and 510. The 210 of the
  // skipped entry must not appear.
  EXPECT_EQ(mapping.TypesOf(""), (std::vector<std::string>{"110", "410", "510"}));
  EXPECT_EQ(mapping.IndividualPart("44A", "410"), "x");  // the last entry of a pair holds
  EXPECT_EQ(mapping.IndividualPart("44a", "110"), "y");
  // The flag lookup needs the exact spelling: 110 is listed under "44a" only. The next case is a
  // listed pair without a flag, and it gives the same empty text.
  EXPECT_EQ(mapping.IndividualPart("44A", "110"), "");
  EXPECT_EQ(mapping.IndividualPart("44C", "510"), "");
}

}  // namespace
}  // namespace velquor
