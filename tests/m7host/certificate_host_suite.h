#pragma once
// The certificate views' suites: one host with the base services loaded by the host's loader, the views
// compiled into the test program as the business plug-in has them, the gateway simulator in the process.
// The demo company is current as the portal makes it, and the sub-application's temporary folder (where
// certificates and documents are rendered) exists, as the installation makes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "gateway/gateway_protocol.h"
#include "in_process_host.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"

namespace m7test {

inline constexpr char kCertificateDjxh[] = "10114403000046211548";
inline constexpr char kCertificateNsrsbh[] = "91440300MA5FXK7Q2B";
inline constexpr char kCertificateNsrmc[] = "深圳市南山区云帆科技有限公司";

class CertificateHostSuite : public InProcessHostSuite {
protected:
  static void StartCertificateHost(const InProcessHostOptions& options) {
    StartHost(options);
    common::GetIKjywrInfo()->SetDjxh(kCertificateDjxh);
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    common::GetIKjywrInfo()->SetKjywrbm(kCertificateNsrsbh);
    common::GetIKjywrInfo()->SetKjywrmc(kCertificateNsrmc);
    std::string appCode, subAppFolder;
    host_->Application().Services().platform->GetAppCode(appCode);
    host_->Application().Services().platform->GetSubAppFolder(appCode, subAppFolder);
    std::filesystem::create_directories(std::filesystem::path(subAppFolder) / "Temp");
  }
  // A case starts with the scenario's steps from their beginning, no message shown and no post counted.
  void StartCase() {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
  }
  void TearDown() override { host_->Application().Services().platform->SetAreaCode("4403"); }

  std::vector<gateway::ReceivedPost> Posted(const std::string& task) const { return host_->PostsTo(task, posted_); }
  std::string Shown() const {
    std::string text;
    for (const std::string& shown : ShownTexts()) text += shown + "\n";
    return text;
  }

  rtl::testing::TempFolder folder_;
  vcl::driver::TestDriver driver_;
  vcl::driver::TFileDialogAnswers files_;
  size_t posted_ = 0;
};

}  // namespace m7test
