// The selection filter: the query and its refusals, when a new filter needs the gateway, which loaded
// rows it keeps, the ID number characters and the grid texts of each row kind.

#include "velquor/refund/zgdjxx_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/json_parse.h"
#include "velquor/core/month_bounds.h"
#include "velquor/refund/tests/refund_test_world.h"
#include "velquor/refund/zgdjxx_grid_cells.h"

namespace velquor::select_zgdjxx {
namespace {

using nlohmann::json;

// Gives a filter with just the period and the unit, so each test adds only the fields it is about.
ZgdjxxFilterInput ZgdjxxFilterOf(const std::string& start, const std::string& end) {
  return {.startMonth = start, .endMonth = end, .sbjbjgDm = "JG01", .dwbh = "DW01"};
}

// Months widen to whole days, 2024-02 ending on the 29th, and blanks around the name and ID number
// are trimmed before the name is encoded.
TEST(ZgdjxxFilterTest, QueryCarriesTheMonthBoundsAndTheNameAsBase64) {
  ZgdjxxFilterInput input = ZgdjxxFilterOf("2024-01", "2024-02");
  input.name = " 张三 ";
  input.sfzjlxDm = "201";
  input.sfzjhm = " 11010119900101123X ";
  input.djsqly = "03";
  input.zsxmDmList = json::array({"10201"});
  json query;
  ZgdjxxQueryRefusal refusal;
  ASSERT_TRUE(BuildZgdjxxQuery(input, query, refusal));
  EXPECT_EQ(query, rtl::ParseJson(R"({"skssqq": "2024-01-01", "skssqz": "2024-02-29", "djsqly": "03",
      "grxm": "5byg5LiJ", "sfzjlx_dm": "201", "sfzjhm": "11010119900101123X", "sbjbjgDm": "JG01",
      "dwbh": "DW01", "zsxmDmList": ["10201"]})"));

  // The query object is reused on purpose: the first call's values must not survive. Without
  // months the two period keys are absent rather than empty, and the list of zsxmDm codes is
  // absent too, while the other texts stay as empty strings.
  ASSERT_TRUE(BuildZgdjxxQuery(ZgdjxxFilterOf("", ""), query, refusal));
  EXPECT_EQ(query, rtl::ParseJson(R"({"djsqly": "", "grxm": "", "sfzjlx_dm": "", "sfzjhm": "", "sbjbjgDm": "JG01",
      "dwbh": "DW01"})"));
  EXPECT_EQ(LastDayOfMonth("2023-02"), "2023-02-28");
  // 2000 is divisible by 400 and is therefore a leap year despite being a century.
  EXPECT_EQ(LastDayOfMonth("2000-02"), "2000-02-29");
}

TEST(ZgdjxxFilterTest, IncompleteFiltersAreRefused) {
  struct RefusalCase {
    ZgdjxxFilterInput input;
    ZgdjxxQueryRefusal expected;
  };
  // Each of these filters copies the one before and fills one more field, so the check must reach
  // the next refusal: name, then ID type, then ID number. They leave the months empty, which is
  // accepted by itself.
  ZgdjxxFilterInput area31 = ZgdjxxFilterOf("", "");
  area31.requireIdentity = true;
  ZgdjxxFilterInput area31Named = area31;
  area31Named.name = "李四";
  ZgdjxxFilterInput area31Typed = area31Named;
  area31Typed.sfzjlxDm = "201";
  // Blanks alone count as no number.
  area31Typed.sfzjhm = "  ";
  // The expected values are the text, the warning flag and the field to focus. One missing month
  // is refused even though two missing months are allowed, and a reversed period is the one case
  // here without the warning flag.
  const RefusalCase cases[] = {
      {ZgdjxxFilterOf("2024-01", ""), {"请选择费款所属期止", true, ""}},
      {ZgdjxxFilterOf("", "2024-01"), {"请选择费款所属期起", true, ""}},
      {ZgdjxxFilterOf("2024-03", "2024-02"), {"费款所属期止须大于等于费款所属期起。", false, ""}},
      {area31, {"请输入姓名", true, "grxm"}},
      {area31Named, {"请选择证件类型", true, "sfzjlx_dm"}},
      {area31Typed, {"请输入证件号码", true, "sfzjhm"}},
  };
  for (const RefusalCase& c : cases) {
    json query;
    ZgdjxxQueryRefusal refusal;
    EXPECT_FALSE(BuildZgdjxxQuery(c.input, query, refusal)) << c.expected.text;
    EXPECT_EQ(refusal.text, c.expected.text);
    EXPECT_EQ(refusal.warning, c.expected.warning) << c.expected.text;
    EXPECT_EQ(refusal.focus, c.expected.focus) << c.expected.text;
  }
}

TEST(ZgdjxxFilterTest, OnlyANarrowingFilterSparesTheGateway) {
  // Stands for the query that fetched the loaded rows; the cases below vary it one point at a
  // time, except where both months are cleared.
  const json last = {{"skssqq", "2024-01-01"}, {"skssqz", "2024-06-30"}, {"djsqly", ""},
                     {"grxm", "5byg5LiJ"},     {"sfzjlx_dm", ""},       {"sfzjhm", ""}};
  const json loaded = json::array({{{"grxm", "张三"}}});
  // Works on a copy, so the changes of one case do not leak into the next.
  auto with = [&last](std::initializer_list<std::pair<const char*, const char*>> changes) {
    json query = last;
    for (const auto& [key, value] : changes) query[key] = value;
    return query;
  };
  struct RequeryCase {
    const char* name;
    json lastQuery;
    json loadedRows;
    json query;
    bool requery;
  };
  // Loaded rows can answer a new filter when it asks for a subset of them: a period inside the old
  // one, or a reason or ID number added where there was none. A wider period, a different name or
  // a cleared name could need rows that were not fetched. Without a former query or without loaded
  // rows the gateway is needed in any case.
  const RequeryCase cases[] = {
      {"first search", json::object(), json::array(), last, true},
      {"nothing loaded", last, json::array(), last, true},
      {"same filter", last, loaded, last, false},
      {"later start", last, loaded, with({{"skssqq", "2024-03-01"}}), false},
      {"earlier end", last, loaded, with({{"skssqz", "2024-05-31"}}), false},
      {"earlier start", last, loaded, with({{"skssqq", "2023-12-01"}}), true},
      {"later end", last, loaded, with({{"skssqz", "2024-07-31"}}), true},
      {"months cleared", last, loaded, with({{"skssqq", ""}, {"skssqz", ""}}), true},
      {"reason added", last, loaded, with({{"djsqly", "01"}}), false},
      {"ID number added", last, loaded, with({{"sfzjhm", "110101"}}), false},
      {"name changed", last, loaded, with({{"grxm", "5p2O5Zub"}}), true},
      {"name cleared", last, loaded, with({{"grxm", ""}}), true},
  };
  for (const RequeryCase& c : cases) EXPECT_EQ(NeedRequery(c.lastQuery, c.loadedRows, c.query), c.requery) << c.name;
}

TEST(ZgdjxxFilterTest, FilterKeepsRowsInOrderThatPassEveryTest) {
  // The four rows differ in how they give the review state: empty, the text NULL, 02, and no key
  // at all.
  const json rows = rtl::ParseJson(R"([
      {"id": "1", "hyzt": "", "skssqq": "2024-01-01", "skssqz": "2024-01-31", "grxm": "张三", "sfzjhm": "A1", "djsqly": "01"},
      {"id": "2", "hyzt": "NULL", "skssqq": "2024-03-01", "skssqz": "2024-03-31", "grxm": "张三", "sfzjhm": "A1", "djsqly": "02"},
      {"id": "3", "hyzt": "02", "skssqq": "2024-02-01", "skssqz": "2024-02-29", "grxm": "李四", "sfzjhm": "B2", "djsqly": "01"},
      {"id": "4", "skssqq": "2024-06-01", "skssqz": "2024-06-30", "grxm": "张三", "sfzjhm": "A1", "djsqly": "01"}])");
  auto ids = [](const json& kept) {
    std::vector<std::string> texts;
    for (const auto& row : kept) texts.push_back(row["id"]);
    return texts;
  };
  using Ids = std::vector<std::string>;
  EXPECT_EQ(ids(FilterLoaded(rows, json::object(), "")), (Ids{"1", "2", "3", "4"}));
  // The choice "null" gathers every way of having no state, rows 1, 2 and 4, whereas an empty
  // choice above applies no test.
  EXPECT_EQ(ids(FilterLoaded(rows, json::object(), "null")), (Ids{"1", "2", "4"}));
  EXPECT_EQ(ids(FilterLoaded(rows, json::object(), "02")), (Ids{"3"}));
  // Row 1 ends before 1 February and row 4 starts after 31 March, so both fall out.
  EXPECT_EQ(ids(FilterLoaded(rows, {{"skssqq", "2024-02-01"}, {"skssqz", "2024-03-31"}}, "")), (Ids{"2", "3"}));
  // The query holds the name in base64 while the rows hold plain text, so the two have to be
  // brought to the same form before comparing.
  EXPECT_EQ(ids(FilterLoaded(rows, {{"grxm", "5byg5LiJ"}, {"djsqly", "01"}}, "")), (Ids{"1", "4"}));
  // An empty criterion does not exclude anything; the rows have no sfzjlx_dm key and row 3 still
  // passes.
  EXPECT_EQ(ids(FilterLoaded(rows, {{"sfzjhm", "B2"}, {"sfzjlx_dm", ""}}, "")), (Ids{"3"}));
  // A plain name in the query matches no row, because that value is taken as base64.
  EXPECT_EQ(ids(FilterLoaded(rows, {{"grxm", "张三"}}, "")), Ids{});
}

TEST(ZgdjxxFilterTest, IdNumberKeepsAsciiLettersAndDigitsOnly) {
  // The hyphen, blanks and tab go, and the small x keeps its case.
  EXPECT_EQ(KeepIdNumberCharacters("1101-0119 9001\t0112 3x"), "11010119900101123x");
  // The full-width letter is dropped along with the Chinese characters, since it is not ASCII.
  EXPECT_EQ(KeepIdNumberCharacters("证件Ａ12"), "12");
}

TEST(ZgdjxxFilterTest, GridShowsEachKindsKeys) {
  const testing::RefundTestWorld world;  // the code tables
  // A row of this kind wraps two records: the person and the rates come from zszd, and the period,
  // amounts and receipt number from f10418.
  const json overpaymentLateFee = rtl::ParseJson(R"({"nType": 12,
      "zszd": {"grxm": "张三", "sfzjhm": "A1", "tzqjfjs": "5000", "tzhjfjs": "6000", "tzqfl": "0.16",
               "tzhfl": "0.125", "grbh": "P01", "dwbh": "DW01", "djsqly": "02", "hyzt": "02"},
      "f10418": {"fkssqq": "2024-01-01 00:00:00", "fkssqz": "2024-01-31", "sjje": "1234.5", "syktdje": "7.5",
                 "dzsphm": "F1"}})");
  const auto lateFee = ZgdjxxGridCells(overpaymentLateFee);
  EXPECT_EQ(lateFee[0], "张三");
  EXPECT_EQ(lateFee[2], "A1");
  // Dates are cut to year and month, so the time of day in fkssqq does not show.
  EXPECT_EQ(lateFee[8], "2024-01至2024-01");
  EXPECT_EQ(lateFee[9], "1,234.50");
  EXPECT_EQ(lateFee[10], "7.50");
  EXPECT_EQ(lateFee[11], "5,000.00");
  EXPECT_EQ(lateFee[12], "6,000.00");
  EXPECT_EQ(lateFee[13], "16%");
  // The rate is multiplied by 100 without padding: 0.125 gives 12.5% and 0.16 gives 16%.
  EXPECT_EQ(lateFee[14], "12.5%");
  EXPECT_EQ(lateFee[15], "P01");
  EXPECT_EQ(lateFee[18], "DW01");
  EXPECT_EQ(lateFee[19], "F1");
  // Here the codes djsqly 02 and hyzt 02 come out as their texts.
  EXPECT_EQ(lateFee[20], "费率调整");
  EXPECT_EQ(lateFee[21], "核验不通过");

  // The kind is given as text this time and has to be read like a number. Its amounts lie on the
  // row itself, its period and unit in f10287, and the person's fields in zszd under other keys
  // than above, such as xm and fl.
  const json leaverLateFee = rtl::ParseJson(R"({"nType": "22", "sjje": "30", "syktdje": "7.5", "sbbm": "S9",
      "zszd": {"xm": "王五", "sfzjhm": "C3", "jfjs": "4000", "fl": "0.08"},
      "f10287": {"skssqq": "2024-02-01", "skssqz": "2024-02-29", "sbh": "DW02", "dzsphm": "T2"}})");
  const auto leaver = ZgdjxxGridCells(leaverLateFee);
  EXPECT_EQ(leaver[0], "王五");
  EXPECT_EQ(leaver[8], "2024-02至2024-02");
  EXPECT_EQ(leaver[9], "30.00");
  EXPECT_EQ(leaver[11], "4,000.00");
  // This record has a single payment base, jfjs, which fills column 11; the missing one is shown
  // as a zero amount, not as blank.
  EXPECT_EQ(leaver[12], "0.00");
  EXPECT_EQ(leaver[13], "8%");
  EXPECT_EQ(leaver[15], "S9");
  EXPECT_EQ(leaver[18], "DW02");
  // The reason appears although the record has no djsqly.
  EXPECT_EQ(leaver[20], "单位职工减员");
  EXPECT_EQ(leaver[21], "");

  // A kind the grid does not handle gives blank cells throughout, even where a familiar key such
  // as grxm is present.
  for (const auto& cell : ZgdjxxGridCells({{"nType", 30}, {"grxm", "张三"}})) EXPECT_EQ(cell, "");
}

}  // namespace
}  // namespace velquor::select_zgdjxx
