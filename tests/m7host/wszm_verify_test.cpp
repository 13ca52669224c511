// A tax-payment certificate verified end to end against the national ticket data: the base services loaded
// by the host's loader, the verification view compiled into this program as the business plug-in has it,
// and the gateway simulator in this process serving the certificate demo scenario, on the virtual clock.
// The view loads the ticket kinds and prefixes from the gateway, asks for the certificate the demo issued,
// shows what the authority holds about it and previews the certificate from the print data it returned.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "certificate_host_suite.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "expect_not_logged.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_script.h"
#include "report/pdf_export.h"
#include "report/preview_form.h"
#include "report/report.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"
#include "velquor/certificate/sswszmcy_view.h"
#include "velquor/core/tests/pdf_probe.h"

namespace {

using ::testing::HasSubstr;

constexpr char kVerifyDemo[] = M7_SOURCE_DIR "/resources/scenarios/wszm_demo.json";
constexpr char kKindsTask[] = "dkdj/wszm/qgsspzzlcx";
constexpr char kTicketTask[] = "dkdj/wszm/qgsspzcy";
constexpr char kVerifiedSlip[] = "344036241100000101";

// The verification message a post carried: its Base64 "data" decoded.
std::string VerifyMessage(const gateway::ReceivedPost& post) {
  nlohmann::json body = rtl::ParseJsonOrDiscarded(post.plainBody);
  if (body.is_discarded()) body = rtl::ParseJsonOrDiscarded(rtl::GbkToUtf8(post.plainBody));
  const std::string data = body.is_object() ? body.value("data", "") : "";
  return rtl::Base64Decode(data).value_or("");
}

class WszmVerifyTest : public m7test::CertificateHostSuite {
protected:
  static void SetUpTestSuite() {
    StartCertificateHost({.hostScenario = kVerifyDemo, .gatewayScenario = kVerifyDemo, .plugins = {"libcarravel.so"}});
  }
  void SetUp() override { StartCase(); }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
    CertificateHostSuite::TearDown();
  }

  // The view after its lists are loaded, the six required inputs filled as a person types them.
  void OpenAndFill() {
    view_ = vcl::Create<velquor::TfrmSswszmcy>(nullptr, "");
    view_->SetBounds(0, 0, 1305, 675);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !view_->tmrInit->Enabled(); }, 5000)) << Shown();
    driver_.Type(*view_, "edtNsrsbh", m7test::kCertificateNsrsbh);
    driver_.Type(*view_, "edtNsrmc", m7test::kCertificateNsrmc);
    driver_.Type(*view_, "edtDzsphm", kVerifiedSlip);
    driver_.Type(*view_, "edtJehj", "10000.00");
  }
  // The preview's prepared report written as a PDF; its text.
  std::string PreviewText(const std::string& pdf) {
    bool previewed = false;
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      previewed = dynamic_cast<report::TfrxPreviewForm*>(&form) != nullptr;
      report::TfrxPDFExport file;
      file.FileName = pdf;
      view_->Report().Export(file);
      form.Close();
    });
    driver_.Click(*view_, "btnPreview");
    EXPECT_TRUE(previewed) << Shown();
    return velquor::testing::PdfText(pdf);
  }

  velquor::TfrmSswszmcy* view_ = nullptr;
};

TEST_F(WszmVerifyTest, TheIssuedCertificateIsVerifiedShownAndPreviewedFromTheAuthoritysData) {
  OpenAndFill();
  EXPECT_EQ(Posted(kKindsTask).size(), 1u);
  EXPECT_EQ(view_->cbbSspzzl->Text(), "税收完税证明（非印刷）") << "only the non-printed kind is offered";
  // The office typed but not chosen stays out of the query; the chosen prefix goes in.
  driver_.Type(*view_, "edtZgswjg", "南山");
  driver_.Pick(*view_, "edtPzzg", "(242)粤地证");
  ASSERT_TRUE(view_->btnQuery->Enabled());
  driver_.Click(*view_, "btnQuery");
  EXPECT_TRUE(ShownTexts().empty()) << Shown();
  const auto asked = Posted(kTicketTask);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(VerifyMessage(asked[0]),
              HasSubstr(std::string("<zsqgsspzcxVO><xzqh>440300</xzqh><zgswjgDm></zgswjgDm><nsrsbh>") +
                        m7test::kCertificateNsrsbh + "</nsrsbh><nsrmc>" + m7test::kCertificateNsrmc +
                        "</nsrmc><pzzlDm>000005013</pzzlDm><pzzgDm>44032</pzzgDm><pzhm></pzhm><dzsphm>" +
                        kVerifiedSlip + "</dzsphm><jehj>10000.00</jehj></zsqgsspzcxVO>"));

  std::vector<std::string> shown;
  for (auto* field : view_->ResultFields()) shown.push_back(field->Text());
  EXPECT_EQ(shown, (std::vector<std::string>{m7test::kCertificateNsrsbh, m7test::kCertificateNsrmc, kVerifiedSlip,
                                             "税收完税证明（非印刷）", "(241)粤地证", "国家金库深圳市南山区支库",
                                             "2400001101", "2024-04-12", "张敏", "开具作废", "李娜", "2024-04-15",
                                             "金额填写有误"}));
  EXPECT_EQ(view_->edtZfyy1->Hint(), "金额填写有误");
  ASSERT_TRUE(view_->btnPreview->Enabled());

  const std::string text = PreviewText(folder_.File("查验.pdf"));
  for (const char* printed : {"中华人民共和国税收完税证明", "4403052400001101", "2024-04-12",
                              "国家税务总局深圳市南山区税务局", "（大写）壹万元整", "￥10,000.00", "备注 单位编号44030012345",
                              "2024-01-01至2024-01-31", "2024-02-01至2024-02-29", "职工基本养老保险(单位缴纳)",
                              "妥善保存"}) {
    EXPECT_THAT(text, HasSubstr(printed));
  }
  EXPECT_THAT(text, ::testing::ContainsRegex("第 +次打印"));
  // Kept in the build folder to be looked at.
  std::filesystem::copy_file(folder_.File("查验.pdf"), M7_BIN_DIR "/wszm_verified.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  m7test::ExpectNotIn(host_->LogText(), {m7test::kCertificateNsrsbh, m7test::kCertificateNsrmc, "张敏", "李娜"},
                      "log");
}

TEST_F(WszmVerifyTest, ARefusedVerificationIsWarnedAndLeavesTheResultEmpty) {
  OpenAndFill();
  driver_.Click(*view_, "btnQuery");
  ASSERT_TRUE(view_->btnPreview->Enabled()) << Shown();

  gateway::ScriptStep refused;
  refused.answer = {"ERROR", "null", "E2001", "票证信息不存在", ""};
  host_->Gateway().Script(kTicketTask, {refused});
  host_->Application().Services().ui->ClearJournal();
  driver_.Click(*view_, "btnQuery");
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_THAT(ShownTexts()[0], ::testing::StartsWith("查询税票信息失败：")) << ShownTexts()[0];
  EXPECT_THAT(ShownTexts()[0], HasSubstr("票证信息不存在"));
  for (auto* field : view_->ResultFields()) EXPECT_EQ(field->Text(), "");
  EXPECT_FALSE(view_->btnPreview->Enabled());
}

}  // namespace
