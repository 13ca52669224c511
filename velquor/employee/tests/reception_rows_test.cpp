// A month's reception rows: persons and new employees counted, display rows per person, unit, agency and
// category with each type's latest stop date, rows of other registrations left out; the in-memory filter.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "velquor/employee/reception_rows.h"

namespace velquor {
namespace {

using nlohmann::json;

const std::unordered_set<std::string> kOwn = {"DW001_440305000", "DW002_440305000"};

// A raw row of 张三 (unless another name is given) in DW001 under agency 440305000, category 01.
json Raw(const std::string& type, const std::string& xzlx, const std::string& stamp, const std::string& stop,
         const std::string& name = "张三") {
  return {{"xm", name}, {"zjlx", "201"}, {"zjhm", "440301199001010011"}, {"sex", "1"}, {"dwbh", "DW001"},
          {"sbjbjgDm", "440305000"}, {"cbrytslbDm", "01"}, {"xzlxDm", xzlx}, {"tzjfrq", stop},
          {"cbcssjc", stamp}, {"cbclzt", "10"}, {"cbsjcslx", type}};
}

TEST(ReceptionRowsTest, PersonsAndNewEmployeesAreCountedByTheTypesRules) {
  struct Case {
    const char* label;
    std::vector<std::string> types;  // the person's rows in order
    int newcomers;
    std::string shownType;
  };
  const std::vector<Case> cases = {
      {"new then terminated", {"1", "4"}, 0, "4"},
      {"changed then new", {"2", "1"}, 1, "1"},
      {"new then changed", {"1", "2"}, 1, "1"},  // a change never replaces the shown type
      {"terminated then changed", {"4", "2"}, 0, "4"},
      {"new twice", {"1", "1"}, 1, "1"},
  };
  for (const Case& c : cases) {
    json raw = json::array();
    for (size_t i = 0; i < c.types.size(); ++i) raw.push_back(Raw(c.types[i], "110", "2024-03-0" + std::to_string(i + 1), ""));
    const ReceptionMonth month = AggregateReception(raw, kOwn);
    EXPECT_EQ(month.persons, 1) << c.label;
    EXPECT_EQ(month.newcomers, c.newcomers) << c.label;
    ASSERT_EQ(month.rows.size(), 1u) << c.label;
    EXPECT_EQ(month.rows[0].transferType, c.shownType) << c.label;
  }
}

TEST(ReceptionRowsTest, EachTypeKeepsTheStopDateOfItsLatestStampWhateverTheOrder) {
  json first = Raw("2", "110", "2024-03-10 08:00:00", "2024-02");
  first["sbjbjgMc"] = "南山分局";
  const json raw = json::array({first,
                                Raw("2", "110", "2024-03-20 08:00:00", "2024-03"),
                                Raw("2", "110", "2024-03-05 08:00:00", "2024-01"),
                                Raw("2", "Abc", "2024-03-01 08:00:00", "2023-12"),
                                Raw("2", "aBC", "2024-03-02 08:00:00", "2023-11")});
  const ReceptionMonth month = AggregateReception(raw, kOwn);
  ASSERT_EQ(month.rows.size(), 1u);
  const std::vector<ReceptionType>& types = month.rows[0].types;
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].code, "110");
  EXPECT_EQ(types[0].stop, "2024-03");
  EXPECT_EQ(types[0].stamp, "2024-03-20 08:00:00");
  EXPECT_EQ(types[1].code, "Abc");  // the case of the first row, matched ignoring case
  EXPECT_EQ(types[1].stop, "2023-11");
  EXPECT_EQ(month.rows[0].sbjbjgMc, "南山分局");  // the display row shows its first raw row
}

TEST(ReceptionRowsTest, OtherRegistrationsIgnoredRowsAndBadRowsAreLeftOut) {
  json foreign = Raw("1", "110", "2024-03-01", "", "李四");
  foreign["dwbh"] = "DW009";
  json failed = Raw("1", "110", "2024-03-01", "", "王五");
  failed["cbclzt"] = "20";
  json category = Raw("1", "110", "2024-03-01", "");
  category["cbrytslbDm"] = "02";
  category["cbrytslbMc"] = "残疾人员";
  json numbers = Raw("1", "110", "2024-03-01", "", "赵六");
  numbers["zjhm"] = 12345;  // read as its JSON text
  numbers["tzjfrq"] = nullptr;
  const json raw = json::array({foreign, failed, Raw("0", "110", "2024-03-01", "", "空"), 7, "text",
                                Raw("1", "110", "2024-03-01", ""), category, numbers});
  const ReceptionMonth month = AggregateReception(raw, kOwn);
  EXPECT_EQ(month.persons, 2);  // 张三 in two categories, and 赵六
  EXPECT_EQ(month.newcomers, 2);
  ASSERT_EQ(month.rows.size(), 3u);
  EXPECT_EQ(month.rows[1].cbrytslbMc, "残疾人员");
  EXPECT_EQ(month.rows[2].zjhm, "12345");
  ASSERT_EQ(month.rows[2].types.size(), 1u);
  EXPECT_EQ(month.rows[2].types[0].stop, "");
  EXPECT_EQ(AggregateReception(json::object(), kOwn).rows.size(), 0u);
}

TEST(ReceptionRowsTest, TheFilterMatchesPartsOfNameAndNumberAndWholeTypeAndUnit) {
  json other = Raw("1", "110", "2024-03-01", "", "李四");
  other["dwbh"] = "DW002";
  other["zjlx"] = "208";
  const std::vector<ReceptionRow> rows = AggregateReception(json::array({Raw("1", "110", "2024-03-01", ""), other}), kOwn).rows;
  struct Case {
    ReceptionFilter filter;
    std::vector<size_t> kept;
  };
  const std::vector<Case> cases = {
      {{}, {0, 1}},
      {{"三", "", "", ""}, {0}},
      {{"", "208", "", ""}, {1}},
      {{"", "", "0101", ""}, {0, 1}},
      {{"", "", "", "DW00"}, {}},
      {{"", "", "", "DW002"}, {1}},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterReception(rows, c.filter), c.kept);
  EXPECT_EQ(TransferTypeText("4"), "终止人员");
  EXPECT_EQ(TransferTypeText("3"), "");
}

}  // namespace
}  // namespace velquor
