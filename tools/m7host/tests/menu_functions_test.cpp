/*
 * Checks that MenuFunctionsOf flattens a menu tree into one list of codes and names, going into a
 * group before the entry that follows it.
 */
#include "menu_functions.h"
#include "rtl/json_parse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(MenuFunctionsTest, ListsTheFunctionEntriesDepthFirstWithoutGroupsOrOtherPrefixes) {
  const nlohmann::json tree = rtl::ParseJson(R"([
    {"CODE": "M7300-01-01-01-00", "DISPLAYNAME": "首页", "subList": []},
    {"CODE": "M7300-NONFUNCTION-01", "DISPLAYNAME": "申报缴费", "subList": [
      {"CODE": "M7300-01-04-01-00", "DISPLAYNAME": "社保费申报"},
      {"CODE": "M8300-01-04-01-01", "DISPLAYNAME": "另一版本"},
      {"CODE": "M7300-NONFUNCTION-02", "DISPLAYNAME": "查询", "subList": [
        {"CODE": "M7300-01-06-05-00", "DISPLAYNAME": "缴费记录查询"}]}]},
    {"CODE": "M7300-01-21-01-00", "DISPLAYNAME": "用户管理"}])");
  const std::vector<m7host::MenuFunction> functions = m7host::MenuFunctionsOf(tree);
  std::vector<std::string> seen;
  for (const m7host::MenuFunction& function : functions) seen.push_back(function.code + " " + function.name);
  // The M7300- prefix is cut from the code. 01-06-05-00 sits two groups deep and still comes
  // before 01-21-01-00, while the groups themselves and the M8300 entry give nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"01-01-01-00 首页", "01-04-01-00 社保费申报", "01-06-05-00 缴费记录查询",
                                            "01-21-01-00 用户管理"}));
}

}  // namespace
