#pragma once
// Test support for the staged-registration dialogs: the host's services, the company, the employees of
// the company as the employee service keeps them, the scripted company service and natural-person
// service, and the staged-registration manager in memory, seeded as a scenario seeds them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/tests/fake_kjywr_info.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_zgjfdj_mgr.h"
#include "rtl/json_parse.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/ryxx_service_accessor.h"
#include "velquor/employee/tests/fake_ryxx_service.h"

namespace velquor::testing {

inline constexpr char kNanshan[] = "14403050000";
inline constexpr char kBaoan[] = "14403060000";

// Three employees: 张伟 at one office, 李娜 at two, a passport holder at one.
constexpr const char* kStagedDialogEmployees = R"([
  {"zgdjxh": "Z001", "xm": "张伟", "sjgghdqDm": "156", "zjlxDm": "201", "zjhm": "110101199003070011",
   "offices": {"14403050000": {
     "info": {"xm": "张伟", "sfzjlx": "201", "sfzjhm": "110101199003070011", "sjgghdqDm": "156",
              "zgswjgDm": "14403050000", "xb": "1", "csrq": "1990-03-07", "mzszDm": "01", "hjlxDm": "10",
              "cbdxzqhDm": "440305", "hjszdxzqhDm": "440305", "hjdz": "深圳市南山区科技园1号", "czdz": "深圳市南山区科技园1号",
              "yzbm": "518000", "yddh": "13800138000", "lxdh": "075512345678", "lxdzyj": "zw@example.com",
              "grsfDm": "1", "grztDm": "1", "ygxsDm": "N"},
     "xzList": [{"xzlxDm": "110", "sbjbjgDm": "440305000", "dwbh": "44030012345", "ksjfyf": "2020-01", "cbsf": "101",
                 "xzid": "X1", "tzjfyf": "", "jfgz": 8000},
                {"xzlxDm": "210", "sbjbjgDm": "440305000", "dwbh": "44030012345", "ksjfyf": "2020-01", "cbsf": "101",
                 "xzid": "X2", "tzjfyf": "", "jfgz": -1}]}}},
  {"zgdjxh": "Z002", "xm": "李娜", "sjgghdqDm": "156", "zjlxDm": "201", "zjhm": "440301198805060042",
   "offices": {"14403050000": {"info": {"xm": "李娜", "xb": "2", "hjlxDm": "20", "grsfDm": "1", "grztDm": "1",
                                        "ygxsDm": "Y"}},
               "14403060000": {"info": {"xm": "李娜", "xb": "2"}}}},
  {"zgdjxh": "Z003", "xm": "Tom Lee", "sjgghdqDm": "840", "zjlxDm": "208", "zjhm": "E1234567",
   "offices": {"14403060000": {}}}
])";

class StagedDialogWorld {
public:
  StagedDialogWorld() {
    services.library->Register(host::IZgjfdjMgr::IID, manager.Get());
    services.library->Register(host::ICompanyService::IID, companyService.Get());
    services.library->Register(common::IRyxxServiceIntf::IID, persons.Get());
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    company->SetDjxh("10114403000046211548");
    company->SetZgswjg(kNanshan);
    services.host.employees->LoadEmployees(rtl::ParseJson(kStagedDialogEmployees));
  }
  ~StagedDialogWorld() { ReleaseRyxxServiceIntf(); }

  // The manager's staged records and scripts, as the scenario member "registrationManager" gives them.
  void Stage(const nlohmann::json& member) { manager->Load(member, "registrationManager"); }
  std::vector<host::RecordedCall> ManagerCalls(const std::string& operation) const {
    return journal->CallsOf("IZgjfdjMgr." + operation);
  }
  std::vector<host::MessageRecord> Boxes() const { return services.host.ui->Journal(); }
  // The texts of the boxes shown, in order.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : Boxes()) texts.push_back(box.text);
    return texts;
  }

  ViewServices services;
  vcl::driver::TestDriver driver;
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedZgjfdjMgr> manager = rtl::MakeCom<host::ScriptedZgjfdjMgr>(journal);
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  rtl::ComPtr<FakeRyxxService> persons = rtl::MakeCom<FakeRyxxService>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
};

}  // namespace velquor::testing
