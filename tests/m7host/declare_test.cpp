// Declaring end to end: the base services loaded by the host's loader, the view compiled into this
// program as the business plug-in has it, the outside managers scripted from the demo scenario, and the
// gateway simulator in this process on the virtual clock. Two items of two tax offices pass the checks
// (the support platform's wage monitor asked once through the gateway), the duplicates and the
// confirmation; one declaration per office is submitted in grid order, the results are fetched, and the
// view closes onto the declaration records. No employee's name or identity number reaches the log.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/count_down_form.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "host/home_page_stand_in.h"
#include "expect_not_logged.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "vcl/testing/test_driver.h"
#include "office/tests/workbook_files.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/declaration/kdjyexx_dialog.h"
#include "velquor/declaration/sbfcfsb_sjck_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsb_columns.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"

namespace {

using nlohmann::json;

constexpr char kDeclareDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kDeclareDjxh[] = "10114403000046211548";
constexpr char kDuplicateName[] = "陈小明";
constexpr char kDuplicateIdNumber[] = "440305199001011234";

std::string DeclareTaskUrl(const std::string& taskId) {
  const std::string table = m7test::ReadText(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml");
  std::smatch match;
  const std::regex row("<TaskID>" + taskId + "</TaskID>[\\s\\S]*?<URL>([^<]*)</URL>");
  return std::regex_search(table, match, row) ? match[1].str() : "";
}

class DeclareGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kDeclareDemo, .gatewayScenario = kDeclareDemo, .plugins = {"libcarravel.so"},
               .differs = {{"sfyxdcsbyclxx", "01"}, {"zdfk_hdsb", "true"}}});
    common::GetIKjywrInfo()->SetDjxh(kDeclareDjxh);
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host::ScriptedComponents& components = host_->Application().Services().components;
    components.LoadScenario(rtl::ParseJson(m7test::ReadText(kDeclareDemo)));
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  void Open() {
    view_ = vcl::Create<velquor::TfrmHdsbbbtx>(nullptr, "funccode=M7300-01-04-01-00;sbtype=0");
    view_->SetBounds(0, 0, 1392, 700);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !Calls("IHdsbMgr.LoadUndeclaredItems").empty(); }, 5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) {
    return host_->Application().Services().components.journal->CallsOf(operation);
  }
  // The support platform's requests posted (the fetches carry no message).
  std::vector<std::string> MonitorRequests() {
    std::vector<std::string> messages;
    for (const gateway::ReceivedPost& post : host_->PostsTo(DeclareTaskUrl("0233"), posted_)) {
      const json body = rtl::ParseJsonOrDiscarded(post.plainBody);
      if (!body.is_object() || !body.contains("data")) continue;
      messages.push_back(rtl::GbkToUtf8(rtl::Base64Decode(body["data"].get<std::string>()).value()));
    }
    return messages;
  }

  vcl::driver::TestDriver driver_;
  velquor::TfrmHdsbbbtx* view_ = nullptr;
  size_t posted_ = 0;
};

TEST_F(DeclareGatewayTest, TwoOfficesAreDeclaredOneByOneAndTheResultsFetchedBeforeTheRecordsOpen) {
  host::HomePageStandIn homePage(*host_->Application().Services().sysParams);
  Open();
  // Row 6: a tax-generated item of Nanshan (2024-06); row 4: a levy-notice item of Bao'an.
  grid::testing::ClickCellCentre(*view_->Grid(), velquor::kColCheck, 6);
  grid::testing::ClickCellCentre(*view_->Grid(), velquor::kColCheck, 4);
  host::UIService& ui = *host_->Application().Services().ui;
  ui.QueueAnswer(host::kAnswerYes);  // the wage monitor's question
  ui.QueueAnswer(host::kAnswerYes);  // older periods left
  ui.QueueAnswer(host::kAnswerNo);   // 还有未申报数据
  std::vector<std::string> duplicateRows;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmSbfcfsbSjck&>(form);
    duplicateRows.push_back(dialog.Grid()->Cells(1, 1) + "|" + dialog.Grid()->Cells(5, 1));
    dialog.btnLjtj->Click();
  });
  std::string hint;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmHdsbfsqr&>(form);
    hint = dialog.lblHint->Caption();
    dialog.btnLjtj->Click();
  });
  driver_.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<controls::TFrmCountDown&>(form).btnOk->Click(); });
  driver_.Click(*view_, "btnTjsb");
  ASSERT_TRUE(driver_.WaitUntil([&] { return !view_->Visible(); }, 10000));

  // The wage monitor: one request of the office's area level with one object, then its fetches.
  const std::vector<std::string> requests = MonitorRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find(R"("swsxId":"YWLX08050432")"), std::string::npos) << requests[0];
  EXPECT_NE(requests[0].find(R"("swjgCode":"14403000000")"), std::string::npos) << requests[0];
  EXPECT_NE(requests[0].find(R"("dwsbdjxh":"20014403000012345678")"), std::string::npos);
  EXPECT_EQ(std::regex_search(requests[0], std::regex(R"("sbjbjgdm".*"sbjbjgdm")")), false);
  EXPECT_GE(host_->PostsTo(DeclareTaskUrl("0233"), posted_).size(), 4u);  // the send, two "10042", the answer

  EXPECT_EQ(duplicateRows, std::vector<std::string>{"陈小明|其他单位存在[生育保险]的应申报信息"});
  EXPECT_EQ(hint, " 温馨提示：您本次共勾选 2 条未申报信息，一共将产生 2 笔申报");
  // One declaration per office in grid order (Bao'an's row first), each fetched once.
  const auto fetched = Calls("IHdsbMgr.FetchDeclarationResult");
  ASSERT_EQ(fetched.size(), 2u);
  EXPECT_EQ(fetched[0].arguments[0]["swjgDm"], "14403060000");
  EXPECT_EQ(fetched[1].arguments[0]["swjgDm"], "14403050000");
  EXPECT_EQ(Calls("IHdsbMgr.SubmitDeclaration").size(), 2u);
  const std::vector<std::string> shown = ShownTexts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "提交成功"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "社保费申报成功，可前往【缴费】功能进行缴费，或到【申报记录】界面查看详细结果。"),
            shown.end());
  EXPECT_EQ(shown.back(), "还有未申报数据，是否继续申报？");
  const auto opened = host_->Application().Services().platform->Requests().openedFunctions;
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().first, "M7300-01-04-02-00");
  // Items of several periods are left: the home page keeps both of its items.
  EXPECT_TRUE(homePage.Received().empty());
  m7test::ExpectNotIn(host_->LogText(), {kDuplicateName, kDuplicateIdNumber}, "day's log");
}

// The balance button opens the balances; their export is a new copy of the generic template, a name
// differing from ".xlsx" only in case gets ".xlsx", a taken name "(1)", and openpyxl reads the seven
// captions, their widths and the rows.
TEST_F(DeclareGatewayTest, TheBalancesExportToNewCopiesOfTheGenericTemplate) {
  host_->Application().Services().components.hdsbMgr->Load(
      rtl::ParseJson(R"({"QueryKdjye": {"out": {"enabled": "Y",
          "balances": ["440305000DW00110201102010700102010701=1000"],
          "balancesJson": [{"sbjbjgDm": "440305000", "dwbh": "DW001", "zsxmDm": "10201", "zspmDm": "102010700",
                            "zszmDm": "102010701", "kdjye": "1000"},
                           {"sbjbjgDm": "440304000", "dwbh": "DW002", "zsxmDm": "10203", "kdjye": "x"}]}}})"),
      "hdsbMgr");
  Open();
  ASSERT_TRUE(view_->btnCkkdjye->Visible());
  rtl::testing::TempFolder target;
  vcl::driver::TFileDialogAnswers files;
  files.Choose(target.File("余额.XLSX"));
  files.Choose(target.File("余额.xlsx"));
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    driver_.Click(form, "btnExport");
    driver_.Click(form, "btnExport");
    form.SetModalResult(vcl::mrCancel);
  });
  driver_.Click(*view_, "btnCkkdjye");
  ASSERT_EQ(files.Asked().size(), 2u);
  EXPECT_EQ(host_->Application().Services().ui->Journal().back().text, "导出成功：" + target.File("余额(1).xlsx"));
  for (const char* name : {"余额.xlsx", "余额(1).xlsx"}) {
    const json sheets = office::test::ReadWithOpenpyxl(target.File(name));
    const json& cells = sheets[0]["cells"];
    const std::vector<std::string> captions = {"序号", "社保经办机构", "单位编号", "征收项目", "征收品目", "征收子目", "可抵缴余额"};
    for (size_t col = 0; col < captions.size(); ++col) {
      EXPECT_EQ(cells[std::string(1, static_cast<char>('A' + col)) + "1"][0], captions[col]) << name;
    }
    EXPECT_EQ(cells["C2"][0], "DW001");
    EXPECT_EQ(cells["G2"][0], "1,000.00");
    EXPECT_EQ(cells["E2"][0], "企业职工基本养老保险（单位缴纳）");
    EXPECT_EQ(cells["G3"][0], "0.00");
    EXPECT_FALSE(cells.contains("A4"));
    EXPECT_NEAR(sheets[0]["widths"]["A"].get<double>(), 50 * 30 / 256.0, 0.01);
  }
  EXPECT_FALSE(std::filesystem::exists(target.File("余额.XLSX")));
}

}  // namespace

