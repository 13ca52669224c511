/*
 * Builds the host's navigation from a menu tree with NavigationOf and compares it as an indented
 * outline, so that order and nesting are checked in one list.
 */
#include "menu_navigation.h"
#include "rtl/json_parse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// An entry as "CODE CAPTION", a group's functions indented below it.
void Outline(const std::vector<host::NavigationEntry>& entries, const std::string& indent,
             std::vector<std::string>& lines) {
  // Calls itself for the entries below with two more blanks of indent, so a third level would show
  // as four blanks and fail the comparison.
  for (const host::NavigationEntry& entry : entries) {
    lines.push_back(indent + entry.code + " " + entry.caption);
    Outline(entry.entries, indent + "  ", lines);
  }
}

TEST(MenuNavigationTest, GroupsHoldTheirFunctionsInMenuOrderAndEmptyGroupsAndOtherEditionsAreLeftOut) {
  const nlohmann::json tree = rtl::ParseJson(R"([
    {"CODE": "M7300-01-01-01-00", "DISPLAYNAME": "首页", "subList": []},
    {"CODE": "M7300-NONFUNCTION-01", "DISPLAYNAME": "申报缴费", "subList": [
      {"CODE": "M7300-01-04-01-00", "DISPLAYNAME": "社保费申报"},
      {"CODE": "M8300-01-04-01-01", "DISPLAYNAME": "另一版本"},
      {"CODE": "M7300-NONFUNCTION-02", "DISPLAYNAME": "查询", "subList": [
        {"CODE": "M7300-01-06-05-00", "DISPLAYNAME": "缴费记录查询"}]},
      {"CODE": "M7300-01-05-01-00", "DISPLAYNAME": "在线缴费"}]},
    {"CODE": "M7300-NONFUNCTION-03", "DISPLAYNAME": "空组", "subList": []},
    {"CODE": "M8300-01-01-01-00", "DISPLAYNAME": "另一版本首页"},
    {"CODE": "M7300-01-21-01-00", "DISPLAYNAME": "用户管理"}])");
  std::vector<std::string> lines;
  Outline(m7host::NavigationOf(tree), "", lines);
  // The inner group 查询 disappears, but its function moves up into 申报缴费 at the place where the
  // group stood, between 01-04-01-00 and 01-05-01-00. Codes keep their M7300- prefix here.
  EXPECT_EQ(lines, (std::vector<std::string>{"M7300-01-01-01-00 首页", "M7300-NONFUNCTION-01 申报缴费",
                                             "  M7300-01-04-01-00 社保费申报", "  M7300-01-06-05-00 缴费记录查询",
                                             "  M7300-01-05-01-00 在线缴费", "M7300-01-21-01-00 用户管理"}));
  // A tree that is an object and not a list gives an empty navigation, without an exception.
  EXPECT_TRUE(m7host::NavigationOf(nlohmann::json::object()).empty());
}

}  // namespace
