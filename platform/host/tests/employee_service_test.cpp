// The scriptable employee service: a scenario's script, round by round, and what it records.

#include "host/employee_service.h"
#include "rtl/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

TEST(EmployeeServiceTest, AnswersFromTheScenarioRoundByRoundAndRepeatsTheLast) {
  auto service = rtl::MakeCom<EmployeeService>();
  // Each poll of a task uses up one entry of its "polls", and the last entry then repeats: 0228
  // answers 1, 0, 0.
  service->LoadScenario(rtl::ParseJson(R"({"employeeService":{
    "tasks":{"0228":{"polls":[{"result":1},{"result":0,"data":{"count":3}}]},
             "0276":{"startError":"未开通"}},
    "saveError":"只读","localRegistrations":true}})"));
  std::string serial, error, data;
  EXPECT_TRUE(service->StartAsynTask("0228", serial, error));
  EXPECT_FALSE(serial.empty());
  // A startError makes the start fail and passes its text out. The attempt still counts in
  // Started() below.
  EXPECT_FALSE(service->StartAsynTask("0276", serial, error));
  EXPECT_EQ(error, "未开通");
  EXPECT_EQ(service->GetAsynTaskResult("0228", serial, error, data), 1);
  EXPECT_EQ(service->GetAsynTaskResult("0228", serial, error, data), 0);
  EXPECT_EQ(data, R"({"count":3})");
  EXPECT_EQ(service->GetAsynTaskResult("0228", serial, error, data), 0);
  // 0230 was never started either: polling does not depend on a start, and the answer is success
  // with a count of zero.
  EXPECT_EQ(service->GetAsynTaskResult("0230", serial, error, data), 0);  // unscripted
  EXPECT_EQ(data, R"({"count":0})");
  EXPECT_FALSE(service->SaveYgcbxx("a", "b", 0, 0, error, "c"));
  EXPECT_EQ(error, "只读");
  EXPECT_TRUE(service->HasLocalYgcbdjxx());
  // localRegistrations switches on the query above and leaves this one false.
  EXPECT_FALSE(service->HasLocalYgjfgz());
  EXPECT_EQ(service->Started(), (std::vector<std::string>{"0228", "0276"}));
  // Three polls of 0228 and one of 0230.
  EXPECT_EQ(service->Polled().size(), 4u);
  // A refused save is not recorded.
  EXPECT_TRUE(service->Saved().empty());
}

TEST(EmployeeServiceTest, AnswersTheEmployeeRecordsOfTheScenarioByOffice) {
  auto service = rtl::MakeCom<EmployeeService>();
  service->LoadScenario(rtl::ParseJson(R"({"employeeService":{"employees":[
    {"zgdjxh":"Z1","xm":"甲","sjgghdqDm":"156","zjlxDm":"201","zjhm":"110101199003070011","offices":{
      "14403050000":{"info":{"xm":"甲","hjlxDm":"10"},"xzList":[{"xzlxDm":"110","dwbh":"U1"},{"xzlxDm":"210","dwbh":"U2"}]},
      "14403060000":{}}},
    {"zgdjxh":"Z2","xm":"乙","sjgghdqDm":"156","zjlxDm":"201","zjhm":"110101198001010022"}]}})"));
  nlohmann::json list;
  service->GetEmployeeList(list);
  ASSERT_EQ(list.size(), 2u);
  // The list carries the identifying fields alone; the offices with their info and rows are left
  // out.
  EXPECT_EQ(list[0], rtl::ParseJson(
                         R"({"zgdjxh":"Z1","xm":"甲","sjgghdqDm":"156","zjlxDm":"201","zjhm":"110101199003070011"})"));
  service->GetEmployeeTaxOffices("Z1", list);
  EXPECT_EQ(list, rtl::ParseJson(R"(["14403050000","14403060000"])"));
  // Z2 has no offices at all. The answer is an empty array that replaces what list held from Z1,
  // not null or the old content.
  service->GetEmployeeTaxOffices("Z2", list);
  EXPECT_EQ(list, nlohmann::json::array());

  struct UnitCase { const char* dwbh; size_t rows; };
  // An empty unit and "0" both mean no filter and give both rows; "U2" matches one, and the
  // unknown "U9" gives an empty list, not an error.
  for (const UnitCase& unit : {UnitCase{"", 2}, UnitCase{"0", 2}, UnitCase{"U2", 1}, UnitCase{"U9", 0}}) {
    service->GetEmployeeXzList("Z1", "14403050000", unit.dwbh, list);
    EXPECT_EQ(list.size(), unit.rows) << unit.dwbh;
  }

  nlohmann::json info;
  EXPECT_TRUE(service->GetEmployeeInfo("甲", "201", "110101199003070011", "156", "14403050000", info));
  EXPECT_EQ(info["hjlxDm"], "10");
  // The office is known but holds no info, so the call fails and resets info to null, clearing the
  // previous answer.
  EXPECT_FALSE(service->GetEmployeeInfo("甲", "201", "110101199003070011", "156", "14403060000", info));
  EXPECT_TRUE(info.is_null());
  // Only the last digit of the number differs, enough for no match.
  EXPECT_FALSE(service->GetEmployeeInfo("甲", "201", "110101199003070012", "156", "14403050000", info));
  EXPECT_EQ(service->RecordsAsked().front(), "GetEmployeeList");
  // One list, two office, four row and three info calls make 10; unsuccessful lookups count as
  // well.
  EXPECT_EQ(service->RecordsAsked().size(), 10u);

  // The index of an office: person key to the base information there with the employee's number.
  nlohmann::json index;
  std::string error;
  EXPECT_TRUE(service->GetEmployeeIndex("14403050000", index, error));
  // The key joins xm, zjlxDm, zjhm and sjgghdqDm with underscores. The value is the office's info
  // with zgdjxh added.
  EXPECT_EQ(index, rtl::ParseJson(R"({"甲_201_110101199003070011_156":{"xm":"甲","hjlxDm":"10","zgdjxh":"Z1"}})"));
  // An office without base information is still a success, with an empty object replacing the
  // earlier index.
  EXPECT_TRUE(service->GetEmployeeIndex("14403060000", index, error));
  EXPECT_EQ(index, nlohmann::json::object());  // no base information under that office
}

}  // namespace
}  // namespace host
