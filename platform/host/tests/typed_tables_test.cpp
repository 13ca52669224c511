// The typed views of the dictionary's code tables, over rows written as the table files hold them.
#include <gtest/gtest.h>

#include "host/dict_table.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

// Parses the rows into a new table, so no test sees another's data.
rtl::ComPtr<DictTable> TypedTableOf(const char* rows) { return rtl::MakeCom<DictTable>(rtl::ParseJson(rows)); }

// GetZsxmName takes three codes and a level that picks which of them is named: 0 the item, 1 the
// sub-item, 2 the entry below the sub-item. A row's sjdm holds its parent's code.
TEST(TypedTablesTest, LevyItemNamesByLevel) {
  auto table = TypedTableOf(R"rows([{"dm": "10201", "mc": "企业职工基本养老保险费"},
                           {"dm": "102010700", "sjdm": "10201", "mc": "职工基本养老保险(单位缴纳)"},
                           {"dm": "01", "sjdm": "102010700", "mc": "按月"},
                           {"dm": "01", "sjdm": "102019999", "mc": "其他"}])rows");
  struct LevyLevel {
    const char* zsxm;
    const char* zspm;
    const char* zszm;
    int level;
    const char* name;
  };
  // Code "01" occurs twice, so at level 2 the sub-item decides: under 102010700 it is "按月", under
  // 102019999 "其他". Level 3 does not exist and gives an empty name.
  const LevyLevel cases[] = {{"10201", "", "", 0, "企业职工基本养老保险费"},
                             {"10201", "102010700", "", 1, "职工基本养老保险(单位缴纳)"},
                             {"10201", "102010700", "01", 2, "按月"},
                             {"10201", "102019999", "01", 2, "其他"},
                             {"102010700", "", "", 0, ""},  // a sub-item is no levy item
                             {"10299", "", "", 0, ""},
                             {"10201", "", "", 3, ""}};
  for (const LevyLevel& entry : cases) {
    // Starts as "x" so that the cases expecting an empty name prove that the method clears its
    // output.
    std::string name = "x";
    table->GetZsxmName(entry.zsxm, entry.zspm, entry.zszm, entry.level, name);
    EXPECT_EQ(name, entry.name) << entry.zsxm << "/" << entry.zspm << "/" << entry.zszm << " " << entry.level;
  }
}

// A row that names an agency in sbjbjgDm matches that agency alone, while a row without one
// matches whichever agency asks. Here 110 belongs to 14403050000 and 410 is open to others.
TEST(TypedTablesTest, InsuranceTypeOfALevyDetailAndItsName) {
  auto table = TypedTableOf(R"([{"dm": "110", "dm2": "01", "mc": "企业职工基本养老保险", "sbjbjgDm": "14403050000",
                            "zsxmDm": "10201"},
                           {"dm": "410", "dm2": "01", "mc": "工伤保险", "zsxmDm": "10204"}])");
  std::string xzlx, sylx, name;
  EXPECT_TRUE(table->FindXzlx("14403050000", "10201", "102010700", "", "2", "02", xzlx, sylx));
  EXPECT_EQ(xzlx + "/" + sylx, "110/01");
  EXPECT_FALSE(table->FindXzlx("14403060000", "10201", "", "", "2", "02", xzlx, sylx));
  // Both strings still held "110" and "01" from the call before, so this shows that a failed
  // search empties them.
  EXPECT_EQ(xzlx + sylx, "");
  EXPECT_TRUE(table->FindXzlx("14403060000", "10204", "", "", "2", "02", xzlx, sylx));  // any agency
  EXPECT_EQ(xzlx, "410");
  table->GetXzlxName("410", "01", name);
  EXPECT_EQ(name, "工伤保险");
  // The name is found by both codes together: 410 exists, but not with "02", and the earlier name
  // is cleared.
  table->GetXzlxName("410", "02", name);
  EXPECT_EQ(name, "");
}

// CheckItem returns -1 with the row's mc as message when the matching row has yxbz "N", and 0 with
// an empty message when the row says "Y" or no row matches.
TEST(TypedTablesTest, DeclarationPeriodRules) {
  auto rules = TypedTableOf(R"([{"dm": "1", "sbjbjgDm": "14403050000", "xzlxDm": "110", "yxbz": "N",
                            "mc": "本月申报期已过"},
                           {"dm": "2", "xzlxDm": "410", "yxbz": "Y", "mc": ""}])");
  std::string message;
  EXPECT_EQ(rules->Prepare("3", message), 3);
  EXPECT_EQ(rules->CheckItem("3", "14403050000", message, "01", "110"), -1);
  EXPECT_EQ(message, "本月申报期已过");
  // The only row for 110 names another agency, so nothing forbids the item and the previous
  // message is wiped.
  EXPECT_EQ(rules->CheckItem("3", "14403060000", message, "01", "110"), 0);
  EXPECT_EQ(message, "");
  EXPECT_EQ(rules->CheckItem("3", "14403050000", message, "01", "410"), 0);
  // An empty table cannot be prepared: the result is -1 and a message says why.
  EXPECT_EQ(TypedTableOf("[]")->Prepare("3", message), -1);
  EXPECT_FALSE(message.empty());
}

TEST(TypedTablesTest, AgencyListsAndTheWageTables) {
  auto agencies = TypedTableOf(R"([{"dm": "14403050000", "lb": ["14403050000", "14403050100"]}])");
  nlohmann::json codes;
  agencies->GetSbjbjgDmLb("14403050000", codes);
  EXPECT_EQ(codes, nlohmann::json({"14403050000", "14403050100"}));
  // An agency without a row gets a list holding just its own code, so callers have at least one
  // code to work with.
  agencies->GetSbjbjgDmLb("14403060000", codes);
  EXPECT_EQ(codes, nlohmann::json({"14403060000"}));

  auto months = TypedTableOf(R"([{"dm": "14403050000", "dm2": "110", "sxyf": "07"}])");
  nlohmann::json row;
  ASSERT_TRUE(months->Find("14403050000", "110", row));
  EXPECT_EQ(row["sxyf"], "07");
  // With two keys both must match. A miss sets the row to null instead of leaving the "07" row
  // from the call before.
  EXPECT_FALSE(months->Find("14403050000", "410", row));
  EXPECT_TRUE(row.is_null());

  auto window = TypedTableOf(R"([{"dm": "14403050000", "kssj": "2024-07-01", "jssj": "2024-09-30"}])");
  ASSERT_TRUE(window->Find("14403050000", row));
  EXPECT_EQ(row["jssj"], "2024-09-30");
  EXPECT_FALSE(window->Find("14403990000", row));
}

// Starts from the general IDictTable pointer and asks the object for IZsxmTable, as code does that
// does not know the concrete class.
TEST(TypedTablesTest, TheTablesOfTheDictionaryAnswerTheTypedViews) {
  rtl::ComPtr<IDictTable> table(TypedTableOf(R"([{"dm": "10201", "mc": "养老"}])").Get());
  auto levyItems = rtl::ComPtr<rtl::IInterface>(table.Get()).As<IZsxmTable>();
  ASSERT_NE(levyItems, nullptr);
  std::string name;
  levyItems->GetZsxmName("10201", "", "", 0, name);
  EXPECT_EQ(name, "养老");
}

// The code tree's levels: the top, a node's children, a filter that keeps the nodes above a match, a
// row naming itself as parent at the top, and filter texts taken literally.
TEST(TypedTablesTest, CodeTreeLevelsFilteredByText) {
  auto table = TypedTableOf(R"([{"dm": "A", "mc": "深圳市税务局"},
                           {"dm": "A1", "mc": "南山区税务局", "sjdm": "A"},
                           {"dm": "A11", "mc": "第一税务所", "sjdm": "A1"},
                           {"dm": "A12", "mc": "科技园%税务所", "sjdm": "A1"},
                           {"dm": "A2", "mc": "宝安区税务局", "sjdm": "A"},
                           {"dm": "S", "mc": "自指节点", "sjdm": "S"}])");
  struct TreeLevelCase {
    const char* parent;
    const char* filter;
    const char* codes;
  };
  // A filter keeps a node if it or a node below it matches. "第一" matches only A11, so the top
  // level shows A, A's level shows A1 and drops A2, and A1's level shows A11. "A12" matches by
  // code rather than name. "%" finds the one name containing that character and "*" finds none, so
  // neither is a wildcard. S has itself as parent, yet is listed at the top and not among its own
  // children.
  const TreeLevelCase cases[] = {
      {"", "", "A S "},          {"A", "", "A1 A2 "},     {"A1", "", "A11 A12 "},
      {"A11", "", ""},           {"", "第一", "A "},       {"A", "第一", "A1 "},
      {"A1", "第一", "A11 "},     {"A", "宝安", "A2 "},     {"A1", "%", "A12 "},
      {"A1", "*", ""},           {"", "A12", "A "},       {"S", "", ""},
  };
  for (const TreeLevelCase& entry : cases) {
    nlohmann::json nodes;
    table->GetLevel(entry.parent, entry.filter, nodes);
    std::string codes;
    for (const auto& node : nodes) codes += node["dm"].get<std::string>() + " ";
    EXPECT_EQ(codes, entry.codes) << "parent " << entry.parent << " filter " << entry.filter;
  }
  nlohmann::json top;
  table->GetLevel("", "", top);
  // Compares whole objects, so a node must carry its row's fields and nothing added.
  EXPECT_EQ(top[0], rtl::ParseJson(R"({"dm": "A", "mc": "深圳市税务局"})"));
}

// Parents that loop (A under B under A) end the walk up; both still answer their level.
TEST(TypedTablesTest, CodeTreeParentLoopsEndTheFilterWalk) {
  auto table = TypedTableOf(R"([{"dm": "A", "mc": "甲", "sjdm": "B"}, {"dm": "B", "mc": "乙", "sjdm": "A"}])");
  nlohmann::json nodes;
  // A is a child of B and matches "甲" itself. Walking up from it leads to B and back to A, which
  // must not go on forever.
  table->GetLevel("B", "甲", nodes);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]["dm"], "A");
  // Each row has a parent in the table, so neither is at the top and the level is empty despite
  // the match.
  table->GetLevel("", "甲", nodes);
  EXPECT_TRUE(nodes.empty());
}

}  // namespace
}  // namespace host
