#pragma once
// Test support for the employee list views: the host's services with the company, the scripted company
// service with its unit notes and the system switches filed, and the last message box shown.

#include <memory>
#include <string>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_company_dwxz.h"
#include "host/scripted/scripted_company_service.h"
#include "host/ui_service.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"

namespace velquor::testing {

struct EmployeeViewWorld {
  EmployeeViewWorld() {
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    services.library->Register(host::ICompanyService::IID, companyService.Get());
    services.library->Register(host::ICompanyDwxz::IID, companyDwxz.Get());
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    company->SetDjxh("10114403000046211548");
    company->SetZgswjg("14403050000");
  }
  std::string LastBox() const {
    const auto journal = services.host.ui->Journal();
    return journal.empty() ? "" : journal.back().text;
  }

  ViewServices services;
  vcl::driver::TestDriver driver;
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  rtl::ComPtr<host::ScriptedCompanyDwxz> companyDwxz = rtl::MakeCom<host::ScriptedCompanyDwxz>(journal);
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
};

}  // namespace velquor::testing
