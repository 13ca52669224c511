#pragma once
// Test support for the association dialogs: the start-up tests' host with a sub-application folder of
// the test's own, Ostrane's layouts, a company service whose SMS calls the test scripts, a recorder of
// what the shell opens and answers for the file dialogs.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/tests/unused_kjywr_service.h"
#include "ostrane/modules/tests/startup_host.h"
#include "rtl/tests/test_files.h"
#include "vcl/layout/layout_library.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "win/shell.h"

namespace ostrane::testing {

// Sends and checks SMS codes as the test sets; notes each call.
class SmsKjywr : public common::testing::UnusedKjywrService {
public:
  bool GetSZCaptcha(const std::string& djxh, const std::string& sjhm, const std::string& nsrsbh,
                    std::string& error, nlohmann::json& reply) override {
    calls.push_back("GetSZCaptcha|" + djxh + "|" + sjhm + "|" + nsrsbh);
    error = sendError;
    reply = sendReply;
    return sendError.empty();
  }
  bool CheckSZCaptcha(const std::string& smsId, const std::string& smsCode, const std::string& ignored,
                      const std::string& djxh, const std::string& nsrsbh, std::string& error) override {
    calls.push_back("CheckSZCaptcha|" + smsId + "|" + smsCode + "|" + ignored + "|" + djxh + "|" + nsrsbh);
    const bool right = smsCode == rightCode;
    error = right ? "" : "验证码错误或失效，请重新获取验证码";
    return right;
  }

  std::vector<std::string> calls;
  nlohmann::json sendReply = {{"smsId", "S-1"}, {"sycs", 5}};
  std::string sendError;
  std::string rightCode = "123456";
};

struct AssociationWorld {
  AssociationWorld() {
    StartupHost& host = TheStartupHost();
    host.platform->subAppFolder = folder.Path() + "/M7/";
    host.library->instances[{common::IKjywrService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrService*>(kjywr.Get()));
    // The accessors keep the service they found first: drop an earlier test's, so this world's is found.
    common::ReleaseServiceAccessors();
    host.ui->ClearJournal();
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.push_back(request.target);
      return true;
    });
  }
  ~AssociationWorld() {
    common::ReleaseServiceAccessors();  // no later test is handed this world's service
    win::SetShellOpener(nullptr);
    vcl::LayoutLibrary::Global().SetFolder(previousForms);
  }

  std::string SubAppFolder() const { return folder.Path() + "/M7/"; }
  // The texts of the boxes of that kind shown.
  std::vector<std::string> Shown(host::MessageKind kind = host::MessageKind::Information) const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : TheStartupHost().ui->Journal()) {
      if (record.kind == kind) texts.push_back(record.text);
    }
    return texts;
  }

  rtl::testing::TempFolder folder;
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  rtl::ComPtr<SmsKjywr> kjywr = rtl::MakeCom<SmsKjywr>();
  std::vector<std::string> opened;  // what the shell was asked to open
  vcl::driver::TFileDialogAnswers fileDialogs;
  vcl::driver::TestDriver driver;
};

}  // namespace ostrane::testing
