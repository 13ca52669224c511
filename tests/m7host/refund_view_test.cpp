// The refund application management view end to end: the base services loaded by the host's loader, the
// view compiled into this program as the business plug-in has it, the refund local store as its table in
// the company's database seeded from the demo scenario, and the gateway simulator in this process on the
// virtual clock. The view refreshes the states it shows from the gateway, or takes them from a hand-over
// file, and offers each application the operations of its area and states.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/gzip_text.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "company_file.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "gateway/gateway_scenario.h"
#include "grid/adv_string_grid.h"
#include "expect_not_logged.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "vcl/controls/label.h"
#include "vcl/testing/test_driver.h"
#include "velquor/refund/frm_select_sbjbjg_dwbh.h"
#include "velquor/refund/frm_view_dwtfsq.h"
#include "velquor/refund/refund_list_view.h"
#include "win/path.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr char kRefundDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kRefundDjxh[] = "10114403000046211548";
constexpr char kSettledId[] = "TF202611050001";

std::string RefundTaskUrl(const std::string& taskId) {
  const std::string table = m7test::ReadText(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml");
  std::smatch match;
  const std::regex row("<TaskID>" + taskId + "</TaskID>[\\s\\S]*?<URL>([^<]*)</URL>");
  return std::regex_search(table, match, row) ? match[1].str() : "";
}

class RefundViewTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kRefundDemo, .gatewayScenario = kRefundDemo, .plugins = {"libcarravel.so"}});
    m7host::EnsureCompanyDatabase(host_->Application(), json::parse(m7test::ReadText(kRefundDemo)));
    common::GetIKjywrInfo()->SetDjxh(kRefundDjxh);
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }
  // Every test starts from the demo store and the demo's gateway answers.
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host::HostServices& services = host_->Application().Services();
    rtl::ComPtr<host::IDBMechanism> connection;
    services.platform->GetDBMechanism(services.platform->ConnectionName(), connection);
    ASSERT_TRUE(connection);
    connection->ExecSQL("delete from sb_dwtfsqb");
    services.components.LoadScenario(DemoOnTheTestsClock());
    services.platform->SetAreaCode("");
    services.ui->ClearJournal();
    host_->RestartScenario();
    posted_ = host_->Gateway().Posts().size();
  }
  // The demo scenario with its applications dated within the view's default range on the virtual clock:
  // the newest today, each older one a day before.
  static json DemoOnTheTestsClock() {
    json scenario = json::parse(m7test::ReadText(kRefundDemo));
    json& applications = scenario["refundStore"]["applications"];
    const double today = rtl::DateOf(rtl::Now());
    for (size_t i = 0; i < applications.size(); ++i) {
      applications[applications.size() - 1 - i]["lrrq"] = rtl::FormatDateTime("yyyy-mm-dd", today - static_cast<double>(i));
    }
    return scenario;
  }
  // Every post of a test is signed.
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
    view_ = nullptr;
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    for (size_t i = posted_; i < posts.size(); ++i) {
      EXPECT_EQ(posts[i].verdict, gateway::SignatureVerdict::kValid) << posts[i].path;
    }
  }

  // The view as the host makes it for the function code, shown, after its deferred first load.
  void Open(const std::string& params) {
    view_ = vcl::Create<velquor::TfrmDwtfsqgl>(nullptr, params);
    view_->SetBounds(0, 0, 1600, 700);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return view_->lblPageRecCount->Caption() != "共0条记录" || loaded_(); }, 5000));
  }
  void ScriptStatusAnswer(const json& steps) {
    gateway::LoadGatewayScenario(json{{"tasks", {{RefundTaskUrl("0195"), steps}}}}.dump(), host_->Gateway());
  }
  std::vector<std::string> Operations(int row) const {
    std::vector<std::string> words;
    for (int col = velquor::kRefundFirstOperationColumn; col < velquor::kRefundColumnCount; ++col) {
      if (!view_->Grid()->Cells(col, row).empty()) words.push_back(view_->Grid()->Cells(col, row));
    }
    return words;
  }
  // The grid row of an application, 0 when it is not shown.
  int RowOf(const std::string& tdsfuuid) const {
    for (int row = 1; row < view_->Grid()->RowCount(); ++row) {
      if (view_->Grid()->Cells(1, row) == tdsfuuid) return row;
    }
    return 0;
  }
  size_t PostsOf(const std::string& taskId) const { return host_->PostsTo(RefundTaskUrl(taskId), posted_).size(); }
  // The status queries sent (their fetches go to the same address without the lists).
  size_t StatusQueries() const {
    size_t sent = 0;
    for (const gateway::ReceivedPost& post : host_->PostsTo(RefundTaskUrl("0195"), posted_)) {
      if (post.plainBody.find("gzlList") != std::string::npos) ++sent;
    }
    return sent;
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) {
      if (record.kind == host::MessageKind::YesNo) texts.push_back(record.text);
    }
    return texts;
  }
  std::string TempFolder() const {
    std::string folder;
    host_->Application().Services().platform->GetSubAppFolder("M7", folder);
    return win::IncludeTrailingPathDelimiter(folder) + "TEMP";
  }

  vcl::driver::TestDriver driver_;
  velquor::TfrmDwtfsqgl* view_ = nullptr;
  size_t posted_ = 0;
  std::function<bool()> loaded_ = [] { return false; };
};

TEST_F(RefundViewTest, TheDemoStoreShowsWithStatesRefreshedOnceAndItsOperations) {
  Open("funccode=M7300-01-13-03-00");
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共8条记录");
  EXPECT_EQ(view_->lblPageInfo->Caption(), "1/1");
  EXPECT_EQ(StatusQueries(), 1u);
  EXPECT_EQ(PostsOf("0195"), 4u) << "the send and its fetches, answered at the third";
  EXPECT_EQ(PostsOf("0282"), 1u);
  const json sent = json::parse(host_->PostsTo(RefundTaskUrl("0195"), posted_)[0].plainBody);
  EXPECT_EQ(sent.dump().find("TF202611180004"), std::string::npos) << "a settled application is not asked";

  struct RefundDemoRow {
    const char* id;
    const char* review;
    const char* refund;
    std::vector<std::string> operations;
  };
  const RefundDemoRow rows[] = {
      {kSettledId, "审核通过", "退费成功", {"查看"}},
      {"TF202611090002", "", "", {"查看", "上传附报资料", "更正"}},
      {"TF202611230005", "审核通过", "退费失败", {"查看", "更正"}},
      {"TF202612020007", "不予受理", "", {"查看", "查看附报资料", "下载通知书"}},
      {"TF202612080008", "审核中", "退费中", {"查看", "查看附报资料", "更正"}},
  };
  for (const RefundDemoRow& entry : rows) {
    const int row = RowOf(entry.id);
    ASSERT_GT(row, 0) << entry.id;
    EXPECT_EQ(view_->Grid()->Cells(6, row), entry.review) << entry.id;
    EXPECT_EQ(view_->Grid()->Cells(7, row), entry.refund) << entry.id;
    EXPECT_EQ(Operations(row), entry.operations) << entry.id;
  }
  EXPECT_EQ(view_->Grid()->Cells(8, RowOf("TF202611230005")), "银行账户户名不符");
  EXPECT_EQ(view_->Grid()->Cells(4, RowOf(kSettledId)), "3,560.00");
  EXPECT_EQ(view_->Grid()->ColWidths(2), 0);
}

struct RefundModeOpen {
  const char* params;
  const char* caption;
  bool wayFilter;
  int kindWidth;
  const char* count;
};

TEST_F(RefundViewTest, TheFunctionCodeInAnyCaseChoosesTheMode) {
  const RefundModeOpen cases[] = {
      {"funccode=m7300-01-13-03-00", "新增退费申请", false, 0, "共8条记录"},
      {"FunCode=M7300-01-13-03-02", "新增申请", true, 140, "共0条记录"},
      {"funccode=M7300-01-13-03-03", "新增申请", false, 0, "共1条记录"},
      {"funccode=M7300-01-13-03-01", "新增退费申请", false, 0, "共0条记录"},
      {"funccode=M7300-01-13-03-09", "新增退费申请", false, 0, "共0条记录"},
  };
  for (const RefundModeOpen& entry : cases) {
    loaded_ = [this] { return !host_->PostsTo(RefundTaskUrl("0282"), posted_).empty(); };
    posted_ = host_->Gateway().Posts().size();
    Open(entry.params);
    driver_.WaitUntil([] { return false; }, 300);
    EXPECT_EQ(view_->btnNew->Caption(), entry.caption) << entry.params;
    EXPECT_EQ(view_->cbb_tdffs->Visible(), entry.wayFilter) << entry.params;
    EXPECT_EQ(view_->Grid()->ColWidths(2), entry.kindWidth) << entry.params;
    EXPECT_EQ(view_->lblPageRecCount->Caption(), entry.count) << entry.params;
    view_->Free();
    view_ = nullptr;
  }
}

struct RefundAreaCase {
  const char* area;
  std::vector<std::string> pending;  // TF202612080008: under review, attachments uploaded
  std::vector<std::string> fresh;    // TF202611090002: not reviewed, nothing uploaded
  size_t configQueries;
};

TEST_F(RefundViewTest, TheAreaDecidesAttachmentsAndPrinting) {
  const RefundAreaCase cases[] = {
      {"31", {"查看", "上传附报资料", "查看附报资料", "更正"}, {"查看", "上传附报资料", "更正"}, 1},
      {"22", {"查看", "查看附报资料", "更正", "打印"}, {"查看", "上传附报资料", "更正", "打印"}, 1},
      {"32", {"查看", "更正"}, {"查看", "更正"}, 0},
  };
  for (const RefundAreaCase& entry : cases) {
    host_->Application().Services().platform->SetAreaCode(entry.area);
    posted_ = host_->Gateway().Posts().size();
    loaded_ = [this] { return !host_->PostsTo(RefundTaskUrl("0195"), posted_).empty(); };
    Open("funccode=M7300-01-13-03-00");
    EXPECT_EQ(Operations(RowOf("TF202612080008")), entry.pending) << entry.area;
    EXPECT_EQ(Operations(RowOf("TF202611090002")), entry.fresh) << entry.area;
    EXPECT_EQ(PostsOf("0282"), entry.configQueries) << entry.area;
    view_->Free();
    view_ = nullptr;
  }
}

TEST_F(RefundViewTest, AnUnansweredRefreshAsksToWaitOnlyWhenTheUserSearched) {
  ScriptStatusAnswer(json::parse(R"([{"sendAndFetch": true, "never": true}])"));
  Open("funccode=M7300-01-13-03-00");
  EXPECT_TRUE(Questions().empty()) << "the opening refresh is silent";
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共8条记录");
  EXPECT_EQ(view_->Grid()->Cells(7, RowOf(kSettledId)), "");

  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
  driver_.Click(*view_, "btnQuery");
  EXPECT_EQ(Questions(), (std::vector<std::string>{"查询退费状态超时，是否继续等待？", "查询退费状态超时，是否继续等待？"}));
  for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) {
    EXPECT_NE(record.kind, host::MessageKind::Warning) << record.text;
  }
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共8条记录") << "the search goes on";
  EXPECT_TRUE(view_->Enabled());
}

TEST_F(RefundViewTest, AFailedRefreshWarnsOnlyWhenTheUserSearched) {
  ScriptStatusAnswer(json::parse(
      R"([{"sendAndFetch": true, "polls": 0, "answer": {"type": "ERROR", "data": null, "errorCode": "E0195",
          "errorMessage": "退费状态服务暂不可用", "reason": ""}}])"));
  Open("funccode=M7300-01-13-03-00");
  EXPECT_TRUE(host_->Application().Services().ui->Journal().empty());
  driver_.Click(*view_, "btnQuery");
  const auto journal = host_->Application().Services().ui->Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].kind, host::MessageKind::Warning);
  EXPECT_EQ(journal[0].text.rfind("查询退费状态失败：", 0), 0u) << journal[0].text;
}

TEST_F(RefundViewTest, ASecondNewApplicationAsksNoSecondInitialisation) {
  Open("funccode=M7300-01-13-03-00");
  driver_.Click(*view_, "btnNew");
  driver_.Click(*view_, "btnNew");
  EXPECT_EQ(PostsOf("0194"), 1u);
  EXPECT_TRUE(host_->Application().Services().ui->Journal().empty());
}

struct RefundPickerCase {
  const char* name;
  const char* registrations;  // the company service's answer
  int picks[2];               // rows clicked in the dialog, 0 for none
  bool dialog;
  bool chosen;
  const char* dwbh;
};

TEST_F(RefundViewTest, ThePickerAsksOnlyAmongSeveralRegistrations) {
  const char* two = R"([{"sbjbjgDm": "440305000", "dwbh": "DW001", "zgswjgDm": "14403050000", "zgswksMc": "一所"},
                        {"sbjbjgDm": "440304000", "dwbh": "DW002", "zgswjgDm": "14403040000", "zgswksMc": "二所"}])";
  const RefundPickerCase cases[] = {
      {"one", R"([{"sbjbjgDm": "440305000", "dwbh": "DW009"}])", {0, 0}, false, true, "DW009"},
      {"none", "[]", {0, 0}, true, false, ""},
      {"no array", R"({"dwbh": "DW009"})", {0, 0}, true, false, ""},
      {"two, the last click wins", two, {2, 1}, true, true, "DW001"},
      {"two, none clicked", two, {0, 0}, true, false, ""},
  };
  for (const RefundPickerCase& entry : cases) {
    host_->Application().Services().components.companyService->Script().Load(
        json{{"GetRegistrations", {{"out", {{"list", json::parse(entry.registrations)}}}}}}, "companyService", {});
    bool shown = false;
    bool okEnabledBeforePick = true;
    int rows = 0;
    // Only an expected dialog is answered.
    if (entry.dialog) driver_.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      auto& dialog = dynamic_cast<velquor::TFrmSelectSbjbjgDwbh&>(form);
      okEnabledBeforePick = dialog.btnOk->Enabled();
      rows = dialog.Grid()->RowCount() - 1;
      for (int row : entry.picks) {
        if (row > 0) dialog.PickRow(row);
      }
      driver_.Click(dialog, dialog.btnOk->Enabled() ? "btnOk" : "btnCancel");
    });
    std::string sbjbjgDm, dwbh;
    EXPECT_EQ(velquor::SelectSbjbjgDwbh("3", sbjbjgDm, dwbh), entry.chosen) << entry.name;
    EXPECT_EQ(shown, entry.dialog) << entry.name;
    EXPECT_EQ(dwbh, entry.dwbh) << entry.name;
    if (entry.dialog) {
      EXPECT_FALSE(okEnabledBeforePick) << entry.name;
      EXPECT_EQ(rows, std::string(entry.registrations) == two ? 2 : 1) << entry.name;
    }
  }
  EXPECT_EQ(host_->Application().Services().components.journal->CallsOf("ICompanyService.GetRegistrations")[0]
                .arguments,
            json::parse(R"(["3"])"));
}

struct RefundHandOver {
  const char* name;
  const char* file;      // written under TEMP; "" for none
  std::string content;
  const char* count;     // the list after the deferred load
  size_t statusQueries;
};

TEST_F(RefundViewTest, AHandOverFileTakesThePlaceOfTheRefreshWhenItCanBeRead) {
  const std::string answer = R"({"gzlList": [{"tdsfuuid": "TF202611120003", "hyzt": 1, "tfzt": 1}]})";
  const RefundHandOver cases[] = {
      {"valid", "status.txt", rtl::Base64Encode(common::GzipBytes(answer)), "共8条记录", 0},
      {"garbage", "status.txt", "not base64 at all", "共0条记录", 0},
      {"a bomb", "status.txt", rtl::Base64Encode(common::GzipBytes(std::string(65u << 20, ' '))), "共0条记录", 0},
      {"outside the folder", "../status.txt", rtl::Base64Encode(common::GzipBytes(answer)), "共0条记录", 0},
      {"no file", "", "", "共8条记录", 1},
  };
  for (const RefundHandOver& entry : cases) {
    const std::string folder = TempFolder();
    fs::create_directories(folder);
    const std::string name = *entry.file ? fs::path(entry.file).filename().string() : "";
    const std::string path = std::string(folder) + "/" + entry.file;
    if (*entry.file) std::ofstream(path, std::ios::binary) << entry.content;
    posted_ = host_->Gateway().Posts().size();
    loaded_ = [this] { return !host_->PostsTo(RefundTaskUrl("0282"), posted_).empty(); };
    Open("funccode=M7300-01-13-03-00;tfztcxFile=" + std::string(*entry.file ? entry.file : "none.txt"));
    driver_.WaitUntil([] { return false; }, 300);
    EXPECT_EQ(view_->lblPageRecCount->Caption(), entry.count) << entry.name;
    EXPECT_EQ(StatusQueries(), entry.statusQueries) << entry.name;
    if (std::string(entry.name) == "valid") {
      EXPECT_EQ(view_->Grid()->Cells(7, RowOf("TF202611120003")), "退费成功");
      EXPECT_FALSE(fs::exists(path));
    }
    if (std::string(entry.name) == "outside the folder") EXPECT_TRUE(fs::exists(path)) << "left alone";
    fs::remove(path);
    view_->Free();
    view_ = nullptr;
  }
}

std::vector<std::string> ViewedDetailIds(const grid::TAdvStringGrid& grid) {
  std::vector<std::string> ids;
  for (int row = 1; row < grid.RowCount(); ++row) ids.push_back(grid.Cells(1, row));
  return ids;
}

TEST_F(RefundViewTest, TheViewerShowsAnApplicationMaskedWithItsDetailsSortable) {
  Open("funccode=M7300-01-13-03-00");
  struct ViewedApplication {
    std::string account, refunded, failure2, failure3, refundedCell;
    std::vector<std::vector<std::string>> orders;
  } viewed;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmViewDwtfsq&>(form);
    viewed.account = dialog.lblYhzh->Caption();
    viewed.refunded = dialog.lblSjtfjeHj->Caption();
    viewed.failure2 = dialog.Grid()->Cells(3, 2);
    viewed.failure3 = dialog.Grid()->Cells(3, 3);
    viewed.refundedCell = dialog.Grid()->Cells(10, 1);
    viewed.orders.push_back(ViewedDetailIds(*dialog.Grid()));
    // Clicks on the review header: passed first, failed first, then by review state.
    for (int click = 0; click < 3; ++click) {
      driver_.ClickCell(dialog, "grdDetails", 2, 0);
      viewed.orders.push_back(ViewedDetailIds(*dialog.Grid()));
    }
    driver_.Click(dialog, "btnOK");
  });
  driver_.ClickCell(*view_, "grdDwtfsq", velquor::kRefundFirstOperationColumn, RowOf("TF202611180004"));
  EXPECT_EQ(viewed.account, "6222***********0123");
  EXPECT_EQ(viewed.refunded, "12,500.00");
  EXPECT_EQ(viewed.failure2, "缴款记录不符");
  EXPECT_EQ(viewed.failure3, "") << "a detail not failed shows no reason";
  EXPECT_EQ(viewed.refundedCell, "6,000.00");
  const std::vector<std::vector<std::string>> orders = {{"MX-1", "MX-2", "MX-3"},
                                                        {"MX-1", "MX-2", "MX-3"},
                                                        {"MX-2", "MX-1", "MX-3"},
                                                        {"MX-3", "MX-1", "MX-2"}};
  EXPECT_EQ(viewed.orders, orders);
  EXPECT_TRUE(view_->Enabled());

  // Not refunded: no refunded total, no refunded cells.
  viewed = {};
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmViewDwtfsq&>(form);
    viewed.refunded = dialog.lblSjtfjeHj->Caption();
    viewed.refundedCell = dialog.Grid()->Cells(10, 1);
    driver_.Click(dialog, "btnOK");
  });
  driver_.ClickCell(*view_, "grdDwtfsq", velquor::kRefundFirstOperationColumn, RowOf("TF202611120003"));
  EXPECT_EQ(viewed.refunded, "");
  EXPECT_EQ(viewed.refundedCell, "");
}

TEST_F(RefundViewTest, TheDaysLogHoldsNoCompanyNameOrAccount) {
  Open("funccode=M7300-01-13-03-00");
  driver_.OnNextModal([&](vcl::TCustomForm& form) { driver_.Click(form, "btnOK"); });
  driver_.ClickCell(*view_, "grdDwtfsq", velquor::kRefundFirstOperationColumn, RowOf("TF202611180004"));
  m7test::ExpectNotIn(host_->LogText(),
                      {"深圳市南山区云帆科技有限公司", "91440300MA5FXK7Q2B", "6222021234567890123", "张三"}, "host log");
}

}  // namespace
