// The employee service's value map: entries keyed by the employee key (checked against an MD5 computed
// outside the program over the GBK bytes), the group condition, and numbers as text.

#include <gtest/gtest.h>

#include <string>

#include "host/employee_key.h"
#include "host/employee_service.h"
#include "rtl/json_parse.h"
#include "rtl/string_list.h"

namespace host {
namespace {

// python3: hashlib.md5('!@#张三!@#201!@#440301199001011234'.encode('gbk')).hexdigest()
constexpr char kZhangSanKey[] = "7310e6b18cfa9be98736e084fd8a46f5";

TEST(EmployeeValueMapTest, KeysAreTheMd5OfTheGbkTextAndTheConditionKeepsGroupedEmployees) {
  EXPECT_EQ(EmployeeKey("张三", "201", "440301199001011234"), kZhangSanKey);
  auto service = rtl::MakeCom<EmployeeService>();
  service->LoadEmployees(rtl::ParseJson(R"([
    {"zgdjxh": "Z1", "xm": "张三", "zjlxDm": "201", "zjhm": "440301199001011234", "fzid": 7, "fullpath": "3/7"},
    {"zgdjxh": "Z2", "xm": "李四", "zjlxDm": "201", "zjhm": "440301199001015678", "fzid": -1},
    {"zgdjxh": "Z3", "xm": "王五", "zjlxDm": "201", "zjhm": "440301199001019999"}])"));
  rtl::StringList ids;
  service->GetYgValueMap("D1", "fzid", ids, "and (fzid <> -1 and not fzid is null)");
  ASSERT_EQ(ids.Count(), 1);
  EXPECT_EQ(ids[0], std::string(kZhangSanKey) + "=7");
  rtl::StringList paths;
  service->GetYgValueMap("D1", "fullpath", paths, "");
  ASSERT_EQ(paths.Count(), 3);
  EXPECT_EQ(paths.Values(kZhangSanKey), "3/7");
  EXPECT_EQ(paths.ValueFromIndex(1), "");
}

}  // namespace
}  // namespace host
