// The employee list's page records: members read as the list showed them from the answer's objects, ticks
// only for the company's types, records reused for the next page without keeping the previous page's
// members, and the record given back to the dialogs as the employee service's row.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "velquor/employee/ygcbxx/ygcbxx_page_row.h"

namespace velquor {
namespace {

using nlohmann::json;

const std::vector<std::string> kCompanyTypes = {"110", "210", "310"};

TEST(YgcbxxPageRowTest, MembersReadAsTheListShowsThem) {
  struct Case {
    const char* row;
    const char* name;
    const char* number;
    int groupId;
    std::vector<size_t> ticked;
  };
  const Case cases[] = {
      {R"({"xm": "张三", "zjhm": "440301", "fzid": 3, "xzList": ["210", "999", "110"]})", "张三", "440301", 3, {0, 1}},
      // A number reads as its JSON text; null, a flag and an object read as empty.
      {R"({"xm": null, "zjhm": 440301, "fzid": "3"})", "", "440301", -1, {}},
      {R"({"xm": true, "zjhm": {"a": 1}, "xzList": "110"})", "", "", -1, {}},
      // Stopped employees' entries are objects: no tick.
      {R"({"xzList": [{"xzlx_dm": "110"}, "310"]})", "", "", -1, {2}},
      {R"("not a row")", "", "", -1, {}},
  };
  for (const Case& c : cases) {
    std::vector<YgcbxxPageRow> records;
    ReadYgcbxxPageRows(json::array({rtl::ParseJson(c.row)}), kCompanyTypes, records);
    ASSERT_EQ(records.size(), 1u) << c.row;
    EXPECT_EQ(records[0].person.name, c.name) << c.row;
    EXPECT_EQ(records[0].person.documentNumber, c.number) << c.row;
    EXPECT_EQ(records[0].groupId, c.groupId) << c.row;
    for (size_t type = 0; type < kCompanyTypes.size(); ++type) {
      const bool expected = std::find(c.ticked.begin(), c.ticked.end(), type) != c.ticked.end();
      EXPECT_EQ(records[0].Ticked(type), expected) << c.row << " type " << type;
    }
  }
}

TEST(YgcbxxPageRowTest, TheNextPageKeepsNothingOfThePreviousOne) {
  std::vector<YgcbxxPageRow> records;
  ReadYgcbxxPageRows(rtl::ParseJson(R"([{"ygdjxh": "E1", "xm": "张三", "xb": "1", "zjlx": "201", "zjhm": "440301",
                                         "fullname": "销售部/一组", "dwbhs": "DW001", "fzid": 3, "xzList": ["110"]},
                                        {"ygdjxh": "E2"}])"),
                     kCompanyTypes, records);
  ReadYgcbxxPageRows(rtl::ParseJson(R"([{"ygdjxh": "E3"}])"), kCompanyTypes, records);
  ASSERT_EQ(records.size(), 1u);
  const YgcbxxPageRow& record = records[0];
  EXPECT_EQ(record.key, "E3");
  for (const std::string* text : {&record.person.name, &record.person.gender, &record.person.documentType,
                                  &record.person.documentNumber, &record.person.group, &record.person.units}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(record.groupId, -1);
  EXPECT_FALSE(record.Ticked(0));
  ReadYgcbxxPageRows(json::object(), kCompanyTypes, records);
  EXPECT_TRUE(records.empty());
}

TEST(YgcbxxPageRowTest, TheRecordGoesBackAsTheServicesRow) {
  const json row = rtl::ParseJson(R"({"ygdjxh": "E1", "xm": "张三", "xb": "1", "zjlx": "201", "zjhm": "440301",
                                      "fullname": "销售部/一组", "dwbhs": "DW001", "fzid": 3, "xzList": ["310", "110"]})");
  std::vector<YgcbxxPageRow> records;
  ReadYgcbxxPageRows(json::array({row}), kCompanyTypes, records);
  json expected = row;
  expected["xzList"] = json::array({"110", "310"});  // in the company's order
  EXPECT_EQ(YgcbxxPageRowJson(records[0], kCompanyTypes), expected);
}

}  // namespace
}  // namespace velquor
