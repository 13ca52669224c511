// The employee records that the registrations processed well add to and change.

#include <gtest/gtest.h>

#include <string>

#include "host/employee_service.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

// The submitted record of the person at an office with one insurance row.
nlohmann::json Submitted(int czlx, const std::string& office, const std::string& type, const std::string& unit) {
  // The person is the same in every submission; only the arguments vary. The extra braces around
  // the xzList row make it an array holding one object, where a single pair fewer would give a
  // bare object.
  return {{"czlx", czlx},
          {"swjgDm", office},
          {"xm", "张伟"},
          {"zjlxDm", "201"},
          {"zjhm", "110101199003070011"},
          {"sjgghdqDm", "156"},
          {"xb", "1"},
          {"csrq", "1990-03-07"},
          {"mz", "01"},
          {"xzList", {{{"xzlxDm", type}, {"sbjbjgDm", "440305000"}, {"dwbh", unit}, {"ksjfyf", "2026-12"}}}}};
}

class EmployeeRegistrationTest : public ::testing::Test {
protected:
  // The one record kept; null when there is none, a failure when there are more.
  nlohmann::json OnlyRecord() {
    nlohmann::json list;
    service_->GetEmployeeList(list);
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. With
    // several records the failure is noted and the first is still returned.
    EXPECT_LE(list.size(), 1u);
    // The list supplies the serial, and the full record is then fetched by it.
    return list.empty() ? nlohmann::json() : service_->EmployeeRecord(list[0]["zgdjxh"].get<std::string>());
  }

  rtl::ComPtr<EmployeeService> service_ = rtl::MakeCom<EmployeeService>();
};

TEST_F(EmployeeRegistrationTest, AnAdditionKeepsThePersonWithTheOfficeAndInsuranceOfTheRecord) {
  service_->TakeRegistered(Submitted(1, "14403050000", "110", "DW001"));
  const nlohmann::json record = OnlyRecord();
  ASSERT_TRUE(record.is_object());
  // A person added by a registration gets one serial under both names.
  EXPECT_EQ(record["ygdjxh"], record["zgdjxh"]);
  EXPECT_EQ(record["xm"], "张伟");
  EXPECT_EQ(record["dwbhs"], "DW001");
  // The record keeps just the type codes of the submitted rows; their months come back through
  // GetEmployeeXzList below.
  EXPECT_EQ(record["xzList"], nlohmann::json::array({"110"}));
  EXPECT_EQ(record["fzid"], -1);
  nlohmann::json info;
  // The lookup takes the four identifying fields and the office, and answers under other names:
  // zjhm returns as sfzjhm, mz as mzszDm.
  ASSERT_TRUE(service_->GetEmployeeInfo("张伟", "201", "110101199003070011", "156", "14403050000", info));
  EXPECT_EQ(info["sfzjhm"], "110101199003070011");
  EXPECT_EQ(info["zgswjgDm"], "14403050000");
  EXPECT_EQ(info["mzszDm"], "01");
  nlohmann::json rows;
  service_->GetEmployeeXzList(record["zgdjxh"].get<std::string>(), "14403050000", "DW001", rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["ksjfyf"], "2026-12");
  // The submitted row has no tzjfyf, yet the answer must carry it as empty text. An absent field
  // would read as null and fail here.
  EXPECT_EQ(rows[0]["tzjfyf"], "");
  nlohmann::json registrations;
  service_->GetEmployeeRegistrations(record["ygdjxh"].get<std::string>(), registrations);
  ASSERT_EQ(registrations.size(), 1u);
  // The registrations use a third set of names: xzlxDm becomes xzlx_dm, and ksjfyf becomes ksjfrq.
  EXPECT_EQ(registrations[0]["xzlx_dm"], "110");
  EXPECT_EQ(registrations[0]["ksjfrq"], "2026-12");
}

// A second record of the same person joins the first: its types, units and offices each once.
TEST_F(EmployeeRegistrationTest, ALaterRecordOfThePersonJoinsTheirRecord) {
  struct Case {
    const char* what;
    int czlx;
    const char* office;
    const char* type;
    const char* unit;
    nlohmann::json types;
    const char* units;
    size_t offices;
  };
  // Each case is submitted after the same first record (110, DW001, one office). In the last, type
  // 110 is already there and adds nothing, while DW002 is appended after a comma and the new
  // office makes two.
  const Case cases[] = {
      {"the same row again", 1, "14403050000", "110", "DW001", {"110"}, "DW001", 1},
      {"another type", 1, "14403050000", "210", "DW001", {"110", "210"}, "DW001", 1},
      {"a change at another office", 2, "14403060000", "110", "DW002", {"110"}, "DW001,DW002", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh service for each case, or the types and units of earlier cases would pile up in the
    // record.
    service_ = rtl::MakeCom<EmployeeService>();
    service_->TakeRegistered(Submitted(1, "14403050000", "110", "DW001"));
    service_->TakeRegistered(Submitted(c.czlx, c.office, c.type, c.unit));
    const nlohmann::json record = OnlyRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["xzList"], c.types);
    EXPECT_EQ(record["dwbhs"], c.units);
    EXPECT_EQ(record["offices"].size(), c.offices);
  }
}

TEST_F(EmployeeRegistrationTest, AReductionOrRevocationAddsNoOne) {
  // Both kinds go to the same service, so one null check at the end covers the two.
  for (int czlx : {3, 4}) service_->TakeRegistered(Submitted(czlx, "14403050000", "110", "DW001"));
  EXPECT_TRUE(OnlyRecord().is_null());
}

// A new person's serial is one no record of the scenario has.
TEST_F(EmployeeRegistrationTest, ANewSerialIsNoneTheRecordsHave) {
  // ZG1 is the serial a service hands out first when no record holds it, so loading it here forces
  // the choice of another.
  service_->LoadEmployees(rtl::ParseJson(R"([{"zgdjxh": "ZG1", "xm": "李娜"}])"));
  service_->TakeRegistered(Submitted(1, "14403050000", "110", "DW001"));
  nlohmann::json list;
  service_->GetEmployeeList(list);
  // The names differ, so the submission must add a second record, placed after the loaded one,
  // instead of joining it.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NE(list[1]["zgdjxh"], "ZG1");
  EXPECT_FALSE(list[1]["zgdjxh"].get<std::string>().empty());
}

}  // namespace
}  // namespace host
