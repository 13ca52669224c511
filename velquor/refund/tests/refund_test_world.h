/*
 * Builds one ready environment per test, so a dialog or rule that looks up a service in the
 * library finds a fake. The constructor body runs after the members below exist and puts each fake
 * under its interface id. Tests then script or inspect the same objects through the public
 * members.
 */
#pragma once
// Test support for the refund submission: the host's services with the refund service and local store
// fakes, the company, the system configuration and the scripted company service filed.

#include <memory>
#include <string>
#include <vector>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "host/scripted/scripted_company_service.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/refund/tests/fake_refund_store.h"
#include "velquor/refund/tests/fake_tfgl_service.h"

namespace velquor::testing {

struct RefundTestWorld {
  RefundTestWorld() {
    auto& library = services.library;
    library->Register(common::ITfglServiceIntf::IID, service.Get());
    library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    library->Register(host::IDwtfglDAOIntf::IID, store.Get());
    library->Register(host::ICompanyService::IID, companies.Get());
    common::ReleaseServiceAccessors();
    company->SetDjxh("10113101000012345678");
  }
  // Hands over the messages shown since the last call; the dialog tests rely on this when they
  // compare each step with a single text.
  std::vector<std::string> Messages() { return services.TakeMessages(); }

  ViewServices services;
  rtl::ComPtr<FakeTfglService> service = rtl::MakeCom<FakeTfglService>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<FakeRefundStore> store = rtl::MakeCom<FakeRefundStore>();
  // Must stay declared before companies, whose initializer takes this pointer.
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedCompanyService> companies = rtl::MakeCom<host::ScriptedCompanyService>(journal);
};

}  // namespace velquor::testing
