/*
 * Builds a host environment in which the payment dialogs find their services by interface, and
 * records what they do with them. A test makes a PaymentWorld first, sets the area, settings and
 * manager script, then runs a dialog through the driver. Afterwards it reads the outcome from the
 * call journal, the messages, the shared values, the settings and the opened targets. The two free
 * functions at the end build JSON rows for such scripts.
 */
#pragma once
// Test support for the payment dialogs: the host's services with a sub-application folder holding the
// voucher templates, the regional and system switches in fakes, the company, and the payment manager
// scripted as a scenario scripts it. Modal dialogs are answered through the test driver.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "host/platform_manager.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "host/sys_param_intf.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/records_function.h"
#include "win/shell.h"

namespace velquor::testing {

// Members are initialised in the order of their declaration, and the constructor body then wires
// them together. Keep services first, since the body takes its configuration, folder and library
// from it.
class PaymentWorld {
public:
  PaymentWorld() {
    host::HostConfig config = services.Config();
    config.areaCode = "4403";
    config.nsrsbh = "91440300MA5TEST01X";
    config.nsrmc = "深圳测试有限公司";
    config.subAppFolders["M7"] = SubAppFolder();
    // The platform manager is made here and not at its declaration because it takes the finished
    // configuration, including the sub-application folder.
    platform = rtl::MakeCom<host::PlatformManager>(config);
    services.library->NamedRegister(host::IPlatformManager::IID, "Default", platform.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    services.library->Register(host::IPaymentMgr::IID, manager.Get());
    // Comes after the registrations, so that accessors are fetched again from this world's library
    // and not kept from an earlier one.
    common::ReleaseServiceAccessors();
    company->SetDjxh("10114403000046211548");
    syspzxx->enabledFunctions = {kPaymentRecordsFunction, kVoucherRecordsFunction};
    // copy_file makes no folders and throws if the target already exists, so the folder is made
    // first and each template is copied once into it.
    std::filesystem::create_directories(SubAppFolder() + "Templates/print");
    for (const char* name : {"银行端缴税凭证.fr3", "职业年金银行端缴税凭证_42.fr3"}) {
      std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/" + name,
                                 SubAppFolder() + "Templates/print/" + name);
    }
    // The opener is set for the whole process and captures this world. It notes the target instead
    // of opening anything, and the destructor must take it away before the world is gone.
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.push_back(request.target);
      return true;
    });
  }
  ~PaymentWorld() { win::SetShellOpener(nullptr); }

  // Ends with a slash, because callers append relative paths directly.
  std::string SubAppFolder() const { return services.folder.Path() + "/M7/"; }
  void SetArea(const std::string& area) { platform->SetAreaCode(area); }
  // The manager's script, as the scenario member "paymentMgr" gives it.
  void Script(const nlohmann::json& member) { manager->Script().Load(member, "paymentMgr", {}); }
  // Takes the bare operation name; the journal files calls under the interface name and a dot.
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return journal->CallsOf("IPaymentMgr." + operation);
  }
  // Empties the journal after reading, so each call returns what was shown since the one before.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    services.host.ui->ClearJournal();
    return texts;
  }
  rtl::ComPtr<host::ISharedValues> SharedValues() {
    rtl::ComPtr<host::ISharedValues> values;
    services.host.sysParams->GetSharedValues(values);
    return values;
  }
  // A missing entry reads as empty text, the same as an entry stored empty.
  std::string Setting(const std::string& section, const std::string& key) {
    std::string value;
    services.host.baseFuncs->ReadSetting(services.SettingsFile("M7"), section, key, "", value);
    return value;
  }
  void WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
    services.host.baseFuncs->WriteSetting(services.SettingsFile("M7"), section, key, value);
  }

  ViewServices services;
  rtl::ComPtr<host::PlatformManager> platform;
  // Must stay declared before manager, whose initialiser takes this journal; in the other order it
  // would be handed an empty pointer.
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedPaymentMgr> manager = rtl::MakeCom<host::ScriptedPaymentMgr>(journal);
  rtl::ComPtr<FakeDiffer> differ = rtl::MakeCom<FakeDiffer>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  vcl::driver::TestDriver driver;
  std::vector<std::string> opened;
};

// An arrears row of the tax office with its fee and late fee.
inline nlohmann::json ArrearsRow(const std::string& hsjg, const std::string& qfje, const std::string& znjje) {
  // Amounts are passed as text and stored as JSON strings. The codes and the voucher number are
  // the same in each row, so rows differ just by the three arguments.
  return {{"hsjg", hsjg}, {"qfje", qfje}, {"znjje", znjje}, {"sbjbjgDm", "440305000"}, {"sbbm", "DW001"},
          {"zsxmDm", "10201"}, {"zspmDm", "102010700"}, {"yzpzxh", "10014403000012345678"}};
}

// An agreement of the tax office with its status, annuity mark and account.
inline nlohmann::json Agreement(const std::string& office, const std::string& status, const std::string& annuity,
                                const std::string& account, const std::string& uuid = "") {
  // The agreement number is derived from the account: account "123" gives "XY123". Agreements with
  // different accounts can thus be told apart by number. Without a uuid the member is still there,
  // holding empty text.
  return {{"skssswjgDm", office}, {"sfxyztDm", status}, {"zynjxybz", annuity}, {"yhyywdMc", "建设银行南山支行"},
          {"jkzh", account},      {"sfxyh", "XY" + account}, {"sfxydjuuid", uuid}};
}

}  // namespace velquor::testing
