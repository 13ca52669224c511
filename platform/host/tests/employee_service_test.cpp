// The scriptable employee service: a scenario's script, round by round, and what it records.

#include "host/employee_service.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

TEST(EmployeeServiceTest, AnswersFromTheScenarioRoundByRoundAndRepeatsTheLast) {
  auto service = rtl::MakeCom<EmployeeService>();
  service->LoadScenario(nlohmann::json::parse(R"({"employeeService":{
    "tasks":{"0228":{"polls":[{"result":1},{"result":0,"data":{"count":3}}]},
             "0276":{"startError":"未开通"}},
    "saveError":"只读","localRegistrations":true}})"));
  std::string serial, error, data;
  EXPECT_TRUE(service->StartAsynTask("0228", serial, error));
  EXPECT_FALSE(serial.empty());
  EXPECT_FALSE(service->StartAsynTask("0276", serial, error));
  EXPECT_EQ(error, "未开通");
  EXPECT_EQ(service->GetAsynTaskResult("0228", serial, error, data), 1);
  EXPECT_EQ(service->GetAsynTaskResult("0228", serial, error, data), 0);
  EXPECT_EQ(data, R"({"count":3})");
  EXPECT_EQ(service->GetAsynTaskResult("0228", serial, error, data), 0);
  EXPECT_EQ(service->GetAsynTaskResult("0230", serial, error, data), 0);  // unscripted
  EXPECT_EQ(data, R"({"count":0})");
  EXPECT_FALSE(service->SaveYgcbxx("a", "b", 0, 0, error, "c"));
  EXPECT_EQ(error, "只读");
  EXPECT_TRUE(service->HasLocalYgcbdjxx());
  EXPECT_FALSE(service->HasLocalYgjfgz());
  EXPECT_EQ(service->Started(), (std::vector<std::string>{"0228", "0276"}));
  EXPECT_EQ(service->Polled().size(), 4u);
  EXPECT_TRUE(service->Saved().empty());
}

}  // namespace
}  // namespace host
