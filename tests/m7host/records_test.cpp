// The declaration records view end to end: the base services loaded by the host's loader, the view
// compiled into this program as the business plug-in has it, the declaration manager scripted from the
// demo scenario's twelve records, the gateway simulator in this process and the virtual clock. The first
// search refreshes the states (the void in processing comes back voided) before it downloads and queries;
// a void is confirmed, counted down and fetched, and the stored record keeps its new state; 查看 opens the
// declaration's details, whose form is saved as a PDF from the host's own template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/count_down_form.h"
#include "controls/date_edit.h"
#include "grid/adv_string_grid.h"
#include "in_process_host.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/declaration/hdsbbbtx/hdsb_mx_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/hdsbsbjl/hdsbsbjl_view.h"
#include "win/message_queue.h"

namespace {

using nlohmann::json;

constexpr char kRecordsDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";

class RecordsViewGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kRecordsDemo, .gatewayScenario = kRecordsDemo, .plugins = {"libcarravel.so"},
               .differs = {{"sfktKkjgCx", "Y"}, {"sfktSbzf", "Y"}, {"zdfk_sbzf", "true"}, {"zdfk_sbzf_ddms", "5"}}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host::ScriptedComponents& components = host_->Application().Services().components;
    components.LoadScenario(rtl::ParseJson(m7test::ReadText(kRecordsDemo)));
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  // The view as the host makes it for its menu code, after its first load (the clock's last year holds
  // none of the demo's records), then searched over 2026.
  void OpenAndSearch2026() {
    view_ = vcl::Create<velquor::TFrmHdsbsbjl>(nullptr, "");
    view_->SetBounds(0, 0, 1392, 700);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !view_->tmrInit->Enabled(); }, 5000));
    view_->dtSbrqq->SetDate(rtl::EncodeDate(2026, 1, 1));
    view_->dtSbrqz->SetDate(rtl::EncodeDate(2026, 12, 31));
    driver_.Click(*view_, "btnSearch");
  }
  std::vector<std::string> Operations() {
    std::vector<std::string> operations;
    for (const host::RecordedCall& call : host_->Application().Services().components.journal->Calls()) {
      operations.push_back(call.component + "." + call.operation);
    }
    return operations;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& record : host_->Application().Services().ui->Journal()) texts.push_back(record.text);
    host_->Application().Services().ui->ClearJournal();
    return texts;
  }
  int RowOfVoucher(const std::string& yzpzxh) {
    for (int row = 1; row < view_->Grid()->RowCount(); ++row) {
      if (view_->Grid()->Cells(velquor::kSbjlColYzpzxh, row) == yzpzxh) return row;
    }
    return -1;
  }
  std::string Cell(int col, const std::string& yzpzxh) { return view_->Grid()->Cells(col, RowOfVoucher(yzpzxh)); }

  vcl::driver::TestDriver driver_;
  velquor::TFrmHdsbsbjl* view_ = nullptr;
};

TEST_F(RecordsViewGatewayTest, TheFirstSearchRefreshesStatesThenDownloadsAndListsTheYearsRecords) {
  OpenAndSearch2026();
  EXPECT_EQ(Operations(),
            (std::vector<std::string>{"IHdsbMgr.QuerySbjlIds", "IHdsbMgr.GetClzSbjlList",
                                      "IHdsbMgr.FetchDeclarationResult", "IHdsbMgr.FetchSbzfResult",
                                      "IHdsbMgr.GetJkztCxList", "IHdsbMgr.SyncSbjl", "IHdsbMgr.QuerySbjlIds",
                                      "IHdsbMgr.LoadSbjlByIds"}));
  const auto queries = host_->Application().Services().components.journal->CallsOf("IHdsbMgr.QuerySbjlIds");
  EXPECT_EQ(queries[1].arguments[0], json({{"sbzl", "1"}, {"sbrqq", "2026-01-01"}, {"sbrqz", "2026-12-31"}}));
  ASSERT_EQ(view_->Grid()->RowCount(), 13);
  EXPECT_EQ(view_->Grid()->Cells(velquor::kSbjlColSbsj, 1), "2026-12-01 10:12:00");
  // The void in processing came back voided from the refresh.
  EXPECT_EQ(Cell(velquor::kSbjlColSbzt, "10014403000000009007"), "作废成功");
  // Partly paid: pay but no void; unpaid: both; the batched one's type.
  EXPECT_EQ(Cell(velquor::kSbjlColVoid, "10014403000000009002"), "");
  EXPECT_EQ(Cell(velquor::kSbjlColVoid, "10014403000000009001"), "作废");
  EXPECT_EQ(Cell(velquor::kSbjlColSbms, "10014403000000009005"), "职工分批申报");
  // The 1001-character remark: its first 500 characters (1000 GBK bytes) and "...".
  const std::string remark = Cell(velquor::kSbjlColBz, "10014403000000009012");
  EXPECT_EQ(remark.size(), 500u * 3u + 3u);
  EXPECT_EQ(remark.substr(remark.size() - 3), "...");
}

TEST_F(RecordsViewGatewayTest, AVoidIsConfirmedCountedDownFetchedAndKept) {
  OpenAndSearch2026();
  Messages();
  const int row = RowOfVoucher("10014403000000009001");
  ASSERT_GT(row, 0);
  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  std::string countDownText;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    countDownText = dynamic_cast<controls::TFrmCountDown&>(form).mmoText->Text();
    driver_.Click(form, "btnOk");
  });
  view_->GridClickCell(row, velquor::kSbjlColVoid);
  EXPECT_EQ(countDownText,
            "系统将在 5 秒后自动获取作废结果，您也可以通过点击【立即获取】按钮手动获取作废结果。");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"是否作废本条记录？", "作废成功。"}));
  EXPECT_EQ(view_->Grid()->Cells(velquor::kSbjlColSbzt, row), "作废成功");
  EXPECT_EQ(view_->Grid()->Cells(velquor::kSbjlColVoid, row), "");
  win::SendMessage(view_->Handle(), velquor::kSbjlReloadMessage, 0, 0);
  EXPECT_EQ(Cell(velquor::kSbjlColSbzt, "10014403000000009001"), "作废成功");
}

TEST_F(RecordsViewGatewayTest, TheDetailsOfADeclarationSaveItsFormAsAPdf) {
  OpenAndSearch2026();
  Messages();
  const int row = RowOfVoucher("10014403000000009001");
  ASSERT_GT(row, 0);
  rtl::testing::TempFolder output;
  vcl::driver::TFileDialogAnswers files;
  files.Choose(output.File("申报表.txt"));
  bool shown = false;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    shown = true;
    auto& dialog = dynamic_cast<velquor::TFrmHdsbMx&>(form);
    dialog.View()->btnPrintClick(dialog.View()->btnExport);
    dialog.btn_CloseClick(nullptr);
  });
  view_->GridClickCell(row, velquor::kSbjlColView);
  ASSERT_TRUE(shown);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"导出PDF成功。"}));
  const std::string text = velquor::testing::PdfText(output.File("申报表.pdf"));
  for (const std::string& shownText : {std::string("社会保险费缴费申报表（适用单位缴费人）"),
                                       common::GetIKjywrInfo()->GetKjywrmc(), std::string("28,800.00"),
                                       std::string("*受理税务机关：国家税务总局深圳市南山区税务局")}) {
    EXPECT_NE(text.find(shownText), std::string::npos) << shownText << "\n" << text;
  }
}

}  // namespace
