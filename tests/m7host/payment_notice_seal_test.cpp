// Payment notices printed and sealed end to end: the base services loaded by the host's loader, the
// notice view compiled into this program as the business plug-in has it, the declaration manager and
// company service scripted from the demo scenario, and the seal service posting to the gateway simulator
// in this process on the virtual clock. In area "45" every notice asks for the office's seal ("0119")
// and is then sealed with it at its stamp mark ("0087"); elsewhere the seal is never asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "in_process_host.h"
#include "rtl/json_parse.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/declaration/sbjftzd/sbjftzd_view.h"
#include "win/shell.h"

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

constexpr char kNoticeDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kNoticeSealIdTask[] = "dkdj/dzqz/qzpzcx";
constexpr char kNoticeSealTask[] = "dkdj/dzqz/gxdzqz";

class PaymentNoticeSealTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kNoticeDemo, .gatewayScenario = kNoticeDemo, .plugins = {"libcarravel.so"}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host::ScriptedComponents& components = host_->Application().Services().components;
    components.LoadScenario(rtl::ParseJson(m7test::ReadText(kNoticeDemo)));
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened_.push_back(request.target);
      return true;
    });
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
    win::SetShellOpener(nullptr);
    host_->Application().Services().platform->SetAreaCode("4403");
  }

  // The view after its first query, every line ticked and printed to the name, the reader hint closed.
  void PrintAll(const std::string& name) {
    view_ = vcl::Create<velquor::TFrmSbjftzddy>(nullptr, "");
    view_->SetBounds(0, 0, 1392, 640);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !view_->Records().empty(); }, 5000)) << Shown();
    driver_.ClickCell(*view_, "grdTzd", 0, 0);
    files_.Choose(folder_.File(name));
    driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
    driver_.Click(*view_->btnPrint);
  }
  // What the view showed and asked of the outside components, for a failure's message.
  std::string Shown() {
    std::string text;
    for (const auto& shown : host_->Application().Services().ui->Journal()) text += shown.text + "\n";
    for (const auto& call : host_->Application().Services().components.journal->Calls()) text += call.Text() + "\n";
    return text;
  }
  std::vector<std::string> SealTasks() {
    std::vector<std::string> order;
    const auto posts = host_->Gateway().Posts();
    for (size_t i = posted_; i < posts.size(); ++i) {
      for (const char* task : {kNoticeSealIdTask, kNoticeSealTask}) {
        if (posts[i].path == gateway::RoutePath(task)) order.push_back(task);
      }
    }
    return order;
  }

  rtl::testing::TempFolder folder_;
  vcl::driver::TestDriver driver_;
  vcl::driver::TFileDialogAnswers files_;
  velquor::TFrmSbjftzddy* view_ = nullptr;
  std::vector<std::string> opened_;
  size_t posted_ = 0;
};

TEST_F(PaymentNoticeSealTest, InAreaFortyFiveEachNoticeAsksForTheSealAndIsSealedWithIt) {
  host_->Application().Services().platform->SetAreaCode("45");
  PrintAll("通知单.pdf");
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(SealTasks(),
            (std::vector<std::string>{kNoticeSealIdTask, kNoticeSealTask, kNoticeSealIdTask, kNoticeSealTask}));
  const auto sealed = host_->PostsTo(kNoticeSealTask, posted_);
  ASSERT_EQ(sealed.size(), 2u);
  EXPECT_THAT(sealed[0].plainBody, HasSubstr("SEAL-14403050000"));
  for (const std::string& file : opened_) EXPECT_EQ(velquor::testing::PdfImageCount(file), 1) << file;
  EXPECT_THAT(velquor::testing::PdfText(opened_[0]), HasSubstr("伍仟捌佰捌拾元整"));
  EXPECT_THAT(velquor::testing::PdfText(opened_[1]), HasSubstr("——"));
}

TEST_F(PaymentNoticeSealTest, ARefusedSealLeavesNoUnsealedNoticeBehind) {
  host_->Application().Services().platform->SetAreaCode("45");
  gateway::ScriptStep refused;
  refused.answer = {"ERROR", "null", "E5001", "签章服务暂停", ""};
  host_->Gateway().Script(kNoticeSealTask, {refused});
  PrintAll("通知单.pdf");
  EXPECT_TRUE(opened_.empty());
  const auto& shown = host_->Application().Services().ui->Journal();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().text.rfind("打印失败：", 0), 0u) << shown.back().text;
  EXPECT_EQ(folder_.Listing(), "") << "neither the notice nor its part file stays";
}

TEST_F(PaymentNoticeSealTest, ElsewhereNoSealIsAskedFor) {
  PrintAll("通知单.pdf");
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_TRUE(SealTasks().empty());
  EXPECT_EQ(velquor::testing::PdfImageCount(opened_[0]), 0);
  EXPECT_THAT(velquor::testing::PdfText(opened_[0]), HasSubstr("10014403000012345678"));
}

}  // namespace
