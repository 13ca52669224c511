// Refund by employee detail, offsets turned into a refund, the account correction and the records query end
// to end: the base services loaded by the host's loader, the views and dialogs compiled into this program
// as the business plug-in has them, and the gateway simulator in this process on the virtual clock with the
// demo scenario's answers. Every post is signed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "company_file.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "demo_company.h"
#include "expect_not_logged.h"
#include "gateway/gateway_scenario.h"
#include "grid/adv_string_grid.h"
#include "host/refund_store/refund_store.h"
#include "host/scripted/scripted_components.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "in_process_host.h"
#include "rtl/base64.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"
#include "velquor/refund/correct_account_dialog.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/select_zgdjxx/select_zgdjxx_dialog.h"
#include "velquor/refund/tdfsqjl/tdfsqjl_cx_view.h"
#include "velquor/refund/tjdjyzg_dialog.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/core/refund_detail_row.h"
#include "velquor/refund/refund_list/refund_list_view.h"
#include "win/path.h"
#include "win/shell.h"

namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

using m7test::demo::kDjxh;
// The demo's leaver; neither his name nor his ID number may reach the log.
constexpr char kLeaverName[] = "郑一鸣";
constexpr char kLeaverId[] = "440305198706093315";

json DemoScenario() { return rtl::ParseJson(m7test::ReadText(m7test::demo::kScenario)); }

class RefundMoreTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = m7test::demo::kScenario, .gatewayScenario = m7test::demo::kScenario, .plugins = {"libcarravel.so"}});
    m7host::EnsureCompanyDatabase(host_->Application(), DemoScenario());
    common::GetIKjywrInfo()->SetDjxh(kDjxh);
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host::HostServices& services = host_->Application().Services();
    services.platform->SetAreaCode("");
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
    services.ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
    velquor::SelectedSbjbjgDwbh() = {"440305000", "44030012345"};
  }
  void TearDown() override {
    vcl::SetModalHook(nullptr);
    auto release = [](auto*& form) {
      if (form != nullptr) form->Free();
      form = nullptr;
    };
    release(dialog_);
    release(select_);
    release(records_);
    release(list_);
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    for (size_t i = posted_; i < posts.size(); ++i) {
      EXPECT_EQ(posts[i].verdict, gateway::SignatureVerdict::kValid) << posts[i].path;
    }
  }

  // The queries sent to a task's address: its posts whose body carries the member (its fetches do not).
  size_t Sends(const std::string& url, const char* member) const {
    size_t count = 0;
    for (const gateway::ReceivedPost& post : host_->PostsTo(url, posted_)) {
      if (post.plainBody.find(member) != std::string::npos) ++count;
    }
    return count;
  }
  // The demo's system parameters with these members of JS_XTCS and of the answer changed, loaded again.
  void UseSystemParameters(const json& changed, const json& answerMembers = json::object()) {
    json tasks = DemoScenario()["gateway"]["tasks"];
    json& steps = tasks["dkdj/xtgl/xtpzxxcx"];
    for (json& step : steps) {
      step["answer"]["data"]["JS_XTCS"].update(changed);
      step["answer"]["data"].update(answerMembers);
    }
    gateway::LoadGatewayScenario(json{{"tasks", {{"dkdj/xtgl/xtpzxxcx", steps}}}}.dump(), host_->Gateway());
    ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  }
  void ScriptTasks(const json& tasks) { gateway::LoadGatewayScenario(json{{"tasks", tasks}}.dump(), host_->Gateway()); }
  host::ScriptedPaymentMgr& Payments() { return *host_->Application().Services().components.paymentMgr; }
  size_t ParameterRequests() const {
    return host_->Application().Services().components.journal->CallsOf("IPaymentMgr.RequestParameter").size();
  }

  // The new-application dialog of the mode, shown, after its start-up.
  void OpenNewApplication(velquor::NewRefundMode mode) {
    velquor::RefundCaches caches;
    caches.taxOffices = json::array({{{"skssswjgDm", "14403050000"}}});
    dialog_ = vcl::Create<velquor::TfrmNewDwtfsq>(nullptr);
    dialog_->SetArguments({{"pzzlList", json::array({{{"pzzl_dm", "BDA0610222"}, {"sylx_dm", "01"}}})}}, "3",
                          static_cast<int32_t>(mode), caches);
    dialog_->SetBounds(0, 0, 1400, 700);
    dialog_->Show();
    vcl::Application->ProcessMessages();
  }
  Texts Ways() const {
    Texts ways;
    for (int i = 0; i < dialog_->cbbDtffs_zgmx->RelateItems().Count(); ++i) {
      ways.push_back(dialog_->cbbDtffs_zgmx->RelateItems()[i]);
    }
    return ways;
  }
  // 添加待减员职工 for the demo's leaver: the rows the pick dialog showed, all of them ticked and added.
  json AddLeaver() {
    json shown;
    vcl::SetModalHook([&](vcl::TCustomForm& form) {
      if (auto* leaver = dynamic_cast<velquor::TFrmTjdjyzg*>(&form)) {
        leaver->edtXm->SetText(kLeaverName);
        leaver->cbbZjlx->SetItemIndex(leaver->cbbZjlx->RelateItems().IndexOf("201"));
        leaver->edtZjhm->SetText(kLeaverId);
        leaver->btnOKClick(nullptr);
      } else if (auto* pick = dynamic_cast<velquor::TFrmSelectZgdjxx*>(&form)) {
        shown = pick->ShownRows();
        if (pick->Grid()->HasCheckBox(0, 0)) driver_.ClickCell(*pick, "grdZgdjxx", 0, 0);
        pick->btnOkClick(nullptr);
      }
      if (form.ModalResult() == vcl::mrNone) form.SetModalResult(vcl::mrCancel);
    });
    dialog_->btnTjDjyzgClick(nullptr);
    vcl::SetModalHook(nullptr);
    return shown;
  }
  // The management view over a store seeded from the scenario's applications, all dated today, with the
  // scenario's first registration only.
  void OpenListOver(json scenario) {
    for (json& application : scenario["refundStore"]["applications"]) {
      application["lrrq"] = rtl::FormatDateTime("yyyy-mm-dd", rtl::DateOf(rtl::Now()));
    }
    json& registrations = scenario["companyService"]["GetRegistrations"]["out"]["list"];
    registrations.erase(registrations.begin() + 1, registrations.end());
    host::HostServices& services = host_->Application().Services();
    rtl::ComPtr<host::IDBMechanism> connection;
    services.platform->GetDBMechanism(services.platform->ConnectionName(), connection);
    ASSERT_TRUE(connection);
    connection->ExecSQL("delete from sb_dwtfsqb");
    services.components.LoadScenario(scenario);
    list_ = vcl::Create<velquor::TfrmDwtfsqgl>(nullptr, "funccode=M7300-01-13-03-00");
    list_->SetBounds(0, 0, 1600, 700);
    list_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return list_->lblPageRecCount->Caption() != "共0条记录"; }, 5000));
  }
  int ListRowOf(const std::string& tdsfuuid) const {
    for (int row = 1; row < list_->Grid()->RowCount(); ++row) {
      if (list_->Grid()->Cells(1, row) == tdsfuuid) return row;
    }
    return 0;
  }
  int OperationColumn(int row, const std::string& word) const {
    for (int col = velquor::kRefundFirstOperationColumn; col < velquor::kRefundColumnCount; ++col) {
      if (row > 0 && list_->Grid()->Cells(col, row) == word) return col;
    }
    return 0;
  }
  Texts WayItemKinds() const {
    Texts kinds;
    for (const json& item : dialog_->WayItems()) kinds.push_back(std::to_string(item.value("nType", 0)));
    return kinds;
  }

  size_t posted_ = 0;
  vcl::driver::TestDriver driver_;
  velquor::TfrmNewDwtfsq* dialog_ = nullptr;
  velquor::TFrmSelectZgdjxx* select_ = nullptr;
  velquor::TFrmTdfsqjlCx* records_ = nullptr;
  velquor::TfrmDwtfsqgl* list_ = nullptr;
};

// The selection asks the gateway when shown; a later start or an earlier end and the check status only
// filter what it holds, an earlier start asks again. The row whose receipt has nothing left shows grey and
// is not handed back.
TEST_F(RefundMoreTest, TheOverpaymentSelectionAsksAgainOnlyWhenThePeriodWidens) {
  select_ = vcl::Create<velquor::TFrmSelectZgdjxx>(nullptr);
  select_->SetSearch({.sbjbjgDm = "440305000",
                      .dwbh = "44030012345",
                      .wayCode = "1",
                      .taxOffices = {"14403050000"},
                      .voucherKinds = json::array({{{"pzzl_dm", "BDA0610222"}, {"sylx_dm", "01"}}}),
                      .zsxmDmList = nullptr});
  select_->dtFkssqq->SetText("2026-02");
  select_->dtFkssqz->SetText("2026-04");
  select_->Show();
  ASSERT_TRUE(driver_.WaitUntil([&] { return !select_->ShownRows().empty(); }, 5000))
      << testing::PrintToString(ShownTexts());
  const char* const kOverpayments = "dkdj/tfgl/zgdjfycx";
  EXPECT_EQ(Sends(kOverpayments, "dwbh"), 1u);
  Texts ids;
  for (const json& row : select_->ShownRows()) ids.push_back(row.value("id", ""));
  EXPECT_EQ(ids, (Texts{"ZGFY-01", "ZGFY-03"})) << "ZGFY-03's receipt has nothing left";
  vcl::TBrush brush;
  vcl::TFont font;
  select_->Grid()->OnGetCellColor(select_->Grid(), 2, 1, {}, brush, font);
  const vcl::TColor grey = brush.Color();
  select_->Grid()->OnGetCellColor(select_->Grid(), 1, 1, {}, brush, font);
  EXPECT_NE(grey, brush.Color());

  select_->dtFkssqq->SetText("2026-03");
  select_->dtFkssqz->SetText("2026-03");
  select_->btnSearchZgmxtfClick(nullptr);
  select_->cbbHyzt->SetItemIndex(select_->cbbHyzt->RelateItems().IndexOf("02"));
  select_->btnSearchZgmxtfClick(nullptr);
  EXPECT_EQ(select_->ShownRows().size(), 2u);
  EXPECT_EQ(Sends(kOverpayments, "dwbh"), 1u) << "narrowing and the check status only filter";

  select_->dtFkssqq->SetText("2026-01");
  select_->btnSearchZgmxtfClick(nullptr);
  EXPECT_EQ(Sends(kOverpayments, "dwbh"), 2u) << "an earlier start asks again";

  host_->Application().Services().ui->QueueAnswer(1);
  select_->btnOkClick(nullptr);
  EXPECT_EQ(ShownTexts().back(), "存在未入库职工明细，将不提交退费申请，是否继续？");
  ids.clear();
  for (const json& row : select_->Result()) ids.push_back(row.value("id", ""));
  EXPECT_EQ(ids, Texts{"ZGFY-01"});
}

// ZGMX_TDFFS decides the ways; the agency's consent ("0302") and the offset parameter are asked only for
// the ways offered, and "null" drops 抵缴.
TEST_F(RefundMoreTest, TheEmployeePageStartsAsTheSystemAndOffsetParametersSay) {
  struct StartCase {
    const char* allowed;
    const char* offsets;
    Texts ways;
    bool leaver;
    size_t consentQueries;
    size_t parameterRequests;
  };
  const StartCase cases[] = {
      {"", "440305000:10201", {}, false, 0, 0},
      {"12", "440305000:10201,10202|440304000:10201", {"1", "2"}, true, 1, 1},
      {"12", "null", {"1"}, true, 1, 1},
      {"2", "440305000:10201", {"2"}, false, 0, 1},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(std::string(c.allowed) + " / " + c.offsets);
    UseSystemParameters({{"ZGMX_TDFFS", c.allowed}});
    Payments().Script().Load(json{{"RequestParameter", {{"out", {{"serial", "CS-1"}}}}},
                                  {"FetchParameter", {{"polls", 1}, {"result", 0}, {"out", {{"value", c.offsets}}}}}},
                             "paymentMgr", {});
    const size_t requested = ParameterRequests();
    posted_ = host_->Gateway().Posts().size();
    OpenNewApplication(velquor::NewRefundMode::kByEmployee);
    EXPECT_EQ(Ways(), c.ways);
    EXPECT_EQ(dialog_->btnAddDjzg->Visible(), !c.ways.empty());
    EXPECT_EQ(dialog_->btnTjDjyzg->Visible(), c.leaver);
    EXPECT_EQ(Sends("dkdj/tfgl/jbjgtfpzcx", "data"), c.consentQueries);
    EXPECT_EQ(ParameterRequests() - requested, c.parameterRequests);
    if (c.ways.empty()) { EXPECT_EQ(host_->Gateway().Posts().size(), posted_) << "nothing is asked"; }
    EXPECT_TRUE(ShownTexts().empty()) << testing::PrintToString(ShownTexts());
    dialog_->Free();
    dialog_ = nullptr;
  }
}

// The leaver's query ("0303") carries his name as Base64; the detail with nothing left is dropped, the
// late fee's share is 30.00 × 250.00 ÷ 1000.00. Adding him again replaces his rows. His name and ID number
// never reach the log.
TEST_F(RefundMoreTest, ALeaverIsPickedWithHisLateFeeShareAndAddingAgainReplacesHisRows) {
  UseSystemParameters({{"ZGMX_TDFFS", "1"}});
  OpenNewApplication(velquor::NewRefundMode::kByEmployee);
  ASSERT_TRUE(dialog_->btnTjDjyzg->Visible());
  const json shown = AddLeaver();
  ASSERT_EQ(shown.size(), 2u) << shown.dump() << testing::PrintToString(ShownTexts());
  json principal;
  json lateFee;
  for (const json& row : shown) (row.value("nType", 0) == 22 ? lateFee : principal) = row;
  EXPECT_EQ(principal.value("nType", 0), 21);
  EXPECT_EQ(velquor::RefundPathText(principal, "syktdje"), "250.00");
  EXPECT_EQ(velquor::RefundPathText(lateFee, "sjje"), "7.50");
  EXPECT_EQ(velquor::RefundPathText(lateFee, "syktdje"), "7.50");
  const std::vector<gateway::ReceivedPost> queries = host_->PostsTo("dkdj/tfgl/djzgtfxxcx", posted_);
  ASSERT_FALSE(queries.empty());
  const json sent = rtl::ParseJson(queries.front().plainBody);
  EXPECT_EQ(sent["xm"], rtl::Base64Encode(kLeaverName));
  EXPECT_EQ(sent["sbjbjgDm"], "440305000");
  EXPECT_EQ(WayItemKinds().size(), 2u);
  EXPECT_EQ(dialog_->Grid()->RowCount(), 3);

  AddLeaver();
  EXPECT_EQ(WayItemKinds().size(), 2u) << "the second add replaces the first";

  const std::string log = host_->LogText() + host_->PipeLogText();
  m7test::ExpectNotIn(log, {kLeaverName, kLeaverId, rtl::Base64Encode(kLeaverName), rtl::Base64Encode(kLeaverId)},
                      "the day's log");
}

// In area "31" the over-payment selection waits for the user's search with name and ID, and every add
// replaces the whole list: the over-payments added after the leaver leave none of his rows.
TEST_F(RefundMoreTest, InAreaThirtyOneEachAddReplacesTheWholeList) {
  host_->Application().Services().platform->SetAreaCode("31");
  UseSystemParameters({{"ZGMX_TDFFS", "12"}});
  OpenNewApplication(velquor::NewRefundMode::kByEmployee);
  ASSERT_TRUE(dialog_->btnTjDjyzg->Visible());
  AddLeaver();
  Texts kinds = WayItemKinds();
  ASSERT_FALSE(kinds.empty());
  for (const std::string& kind : kinds) ASSERT_TRUE(kind == "21" || kind == "22") << kind;

  const char* const kOverpayments = "dkdj/tfgl/zgdjfycx";
  size_t shownBeforeSearch = 1;
  vcl::SetModalHook([&](vcl::TCustomForm& form) {
    if (auto* pick = dynamic_cast<velquor::TFrmSelectZgdjxx*>(&form)) {
      vcl::Application->ProcessMessages();
      shownBeforeSearch = Sends(kOverpayments, "dwbh");
      pick->edtXm->SetText("陈晓");
      pick->cbbZjlx->SetItemIndex(pick->cbbZjlx->RelateItems().IndexOf("201"));
      pick->edtZjhm->SetText("440305198805061234");
      pick->btnSearchZgmxtfClick(nullptr);
      if (pick->Grid()->HasCheckBox(0, 0)) driver_.ClickCell(*pick, "grdZgdjxx", 0, 0);
      host_->Application().Services().ui->QueueAnswer(1);
      pick->btnOkClick(nullptr);
    }
    if (form.ModalResult() == vcl::mrNone) form.SetModalResult(vcl::mrCancel);
  });
  dialog_->btnAddDjzgClick(nullptr);
  vcl::SetModalHook(nullptr);
  EXPECT_EQ(shownBeforeSearch, 0u) << "no search before the user's";
  EXPECT_EQ(Sends(kOverpayments, "dwbh"), 1u) << testing::PrintToString(ShownTexts());
  kinds = WayItemKinds();
  ASSERT_FALSE(kinds.empty()) << testing::PrintToString(ShownTexts());
  for (const std::string& kind : kinds) EXPECT_TRUE(kind != "21" && kind != "22") << kind;
}

// The offset page asks "0322" when shown and shows a principal and its late fee of one period as one row;
// the application takes every item.
TEST_F(RefundMoreTest, TheOffsetPageShowsOneSummedRowPerPeriodAndAppliesForEveryItem) {
  OpenNewApplication(velquor::NewRefundMode::kOffsetToRefund);
  const std::vector<gateway::ReceivedPost> queries = host_->PostsTo("dkdj/tfgl/dztxxcx", posted_);
  ASSERT_FALSE(queries.empty());
  const json sent = rtl::ParseJson(queries.front().plainBody);
  EXPECT_EQ(sent["sbjbjgDm"], "440305000");
  EXPECT_EQ(sent["dwbh"], "44030012345");
  EXPECT_EQ(dialog_->WayItems().size(), 2u);
  ASSERT_EQ(dialog_->ShownOffsets().size(), 1u);
  EXPECT_EQ(dialog_->Grid()->Cells(6, 1), "2026-01");
  EXPECT_EQ(dialog_->Grid()->Cells(9, 1), "1,809.00");
  EXPECT_TRUE(ShownTexts().empty()) << testing::PrintToString(ShownTexts());
}

// 更正 posts "0269" with the bank number of the application's branch and stores the account chosen; the
// account the application already has posts nothing.
TEST_F(RefundMoreTest, TheCorrectionPostsTheBranchBankNumberAndTheStoreKeepsTheNewAccount) {
  json scenario = DemoScenario();
  for (json& application : scenario["refundStore"]["applications"]) {
    if (application["tdsfuuid"] == "TF202612080008") {
      application["yhzh"] = "6222021234567890123";
      application["zhmc"] = "深圳市南山区云帆科技有限公司";
      application["yhyywdDm"] = "102584002017";
    }
  }
  // The branch's bank number differs from its own code, so that the request shows which one went.
  json banks = DemoScenario()["gateway"]["tasks"]["dkdj/yhxx/yhxxpzcx"];
  for (json& branch : banks[0]["answer"]["data"]["yhyywdList"]) {
    if (branch["yhyywdDm"] == "102584002017") branch["khyhhhDm"] = "102584099999";
  }
  ScriptTasks({{"dkdj/yhxx/yhxxpzcx", banks}});
  OpenListOver(scenario);
  const int row = ListRowOf("TF202612080008");
  const int column = OperationColumn(row, "更正");
  ASSERT_GT(row, 0);
  ASSERT_GT(column, 0);
  const char* const kCorrection = "dkdj/sbfjn/tfzhgz";

  // Chooses the company's first account in the dialog and submits.
  auto correctToFirstAccount = [&] {
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<velquor::Tfrm_CorrectAccount&>(form);
      ASSERT_TRUE(driver_.WaitUntil([&] { return dialog.cbbYhzh->Items().Count() > 0; }, 5000));
      ASSERT_EQ(dialog.cbbZhmc->ItemIndex(), dialog.cbbYhzh->ItemIndex());
      dialog.cbbYhzh->SetItemIndex(0);
      dialog.cbbYhzhChange(nullptr);
      EXPECT_EQ(dialog.cbbZhmc->ItemIndex(), 0);
      EXPECT_EQ(dialog.cbbTfyh->ItemIndex(), 0);
      dialog.btnSubClick(nullptr);
      if (dialog.ModalResult() == vcl::mrNone) dialog.SetModalResult(vcl::mrCancel);
    });
    driver_.ClickCell(*list_, "grdDwtfsq", column, row);
  };
  correctToFirstAccount();
  const std::vector<gateway::ReceivedPost> posts = host_->PostsTo(kCorrection, posted_);
  ASSERT_EQ(posts.size(), 1u) << testing::PrintToString(ShownTexts());
  const std::string message =
      rtl::Base64Decode(rtl::ParseJson(posts[0].plainBody).at("data").get<std::string>()).value_or("");
  EXPECT_NE(message.find("<tfsquuid>TF202612080008</tfsquuid>"), std::string::npos) << message;
  EXPECT_NE(message.find("<tfyhhh>102584099999</tfyhhh>"), std::string::npos) << message;
  EXPECT_NE(message.find("<tfyhzh>4000023309200188871</tfyhzh>"), std::string::npos) << message;
  EXPECT_EQ(ShownTexts().back(), "退费账户更正成功");
  // The row takes the account once the store has saved it.
  EXPECT_EQ(velquor::RefundPathText(list_->PageRows()[static_cast<size_t>(row - 1)], "yhzh"), "4000023309200188871");

  // The account it has now: nothing is posted.
  correctToFirstAccount();
  EXPECT_EQ(host_->PostsTo(kCorrection, posted_).size(), 1u);
  EXPECT_EQ(ShownTexts().back(), "账户信息未修改，无需提交申请。");
}

// The records of one date range are fetched once: searching it again or changing a status filter asks
// nothing, a refund status keeps only reviews passed, and another range asks again.
TEST_F(RefundMoreTest, TheRecordsOfOneRangeAreFetchedOnceAndFilteredLocally) {
  records_ = vcl::Create<velquor::TFrmTdfsqjlCx>(nullptr, "funccode=M7300-01-06-18-00");
  records_->SetBounds(0, 0, 1600, 700);
  records_->Show();
  const char* const kRecords = "dkdj/tfgl/tdfsqjlcx";
  records_->btnSearchClick(nullptr);
  ASSERT_EQ(records_->ShownRecords().size(), 6u) << testing::PrintToString(ShownTexts());
  EXPECT_EQ(records_->Grid()->Cells(1, 1), "TDF20260005") << "the newest first";
  EXPECT_EQ(Sends(kRecords, "sqrqq"), 1u);
  const json sent = rtl::ParseJson(host_->PostsTo(kRecords, posted_).front().plainBody);
  EXPECT_EQ(sent["swjgDmLb"], json::array({"14403050000"}));

  records_->btnSearchClick(nullptr);
  records_->cbbTfzt->SetItemIndex(records_->cbbTfzt->RelateItems().IndexOf("00"));
  records_->btnSearchClick(nullptr);
  EXPECT_EQ(Sends(kRecords, "sqrqq"), 1u);
  Texts ids;
  for (const json& record : records_->ShownRecords()) ids.push_back(record.value("tdsfuuid", ""));
  EXPECT_EQ(ids, Texts{"TDF20260003"}) << "退费中 only where the review passed";

  records_->dtSqrqq->SetDate(rtl::IncMonth(records_->dtSqrqq->Date(), -1));
  records_->btnSearchClick(nullptr);
  EXPECT_EQ(Sends(kRecords, "sqrqq"), 2u);
  EXPECT_TRUE(ShownTexts().empty()) << testing::PrintToString(ShownTexts());
}

// 打印 in area "22": the form of a refund by tax receipt as a PDF with the seal, written under the name
// chosen and opened. The national seal goes over the office's chain ("0170") without the seal-id query; the
// regional one asks the seal id ("0119") and then seals ("0102"). A name taken is refused, and no working
// file is left.
TEST_F(RefundMoreTest, TheApplicationFormOfArea22IsPrintedSealedAndWrittenOnlyToANewFile) {
  json scenario = DemoScenario();
  scenario["refundStore"]["applications"].push_back(
      {{"tdsfuuid", "TF202612140010"}, {"tflx", 1}, {"jfrlxDm", "3"}, {"lrrq", "2026-12-14"},
       {"bcsqtfeHj", "1290.00"}, {"isProce", "Y"}, {"swjgDm", "14403050000"}, {"hyzt", 0},
       {"nsrmc", "深圳市南山区云帆科技有限公司"}, {"nsrsbh", "91440300MA5FXK7Q2B"}, {"sbbm", "44030012345"},
       {"sqly", "多缴费款"}, {"ttsjlxDm", "04"},
       {"sbftfmxGrid",
        json::array({{{"tfsqmxuuid", "TF202612140010-1"}, {"zsxmDm", "10201"}, {"zspmDm", "102010700"},
                      {"zszmDm", ""}, {"fkssqq", "2026-03-01"}, {"fkssqz", "2026-03-31"},
                      {"dzsphm", "344036260400010001"}, {"sjje", "1280.00"}, {"syktdje", "1280.00"}},
                     {{"tfsqmxuuid", "TF202612140010-2"}, {"zsxmDm", "10201"}, {"zspmDm", "102010700"},
                      {"zszmDm", ""}, {"fkssqq", "2026-03-01"}, {"fkssqz", "2026-03-31"},
                      {"dzsphm", "344036260400010001"}, {"sjje", "abc"}, {"syktdje", "10.00"}}})}});
  host_->Application().Services().platform->SetAreaCode("22");
  rtl::testing::TempFolder chosenFolder;
  std::vector<std::string> opened;
  win::SetShellOpener([&opened](const win::ShellRequest& request) {
    opened.push_back(request.target);
    return true;
  });
  auto printTo = [&](const std::string& target) {
    vcl::SetFileDialogHook([target](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(target);
      return true;
    });
    driver_.ClickCell(*list_, "grdDwtfsq", OperationColumn(ListRowOf("TF202612140010"), "打印"),
                      ListRowOf("TF202612140010"));
    vcl::SetFileDialogHook(nullptr);
  };
  auto workingFiles = [] {
    Texts names;
    for (const auto& entry : std::filesystem::directory_iterator(win::GetTempPath())) {
      if (entry.path().filename().string().rfind("tfsqb", 0) == 0) names.push_back(entry.path().string());
    }
    return names;
  };

  struct SealCase {
    const char* zjdzqz;
    Texts sealPaths;  // the seal tasks posted, in order
  };
  const SealCase cases[] = {{"Y", {"dkdj/dzqz/zjdzqz"}}, {"N", {"dkdj/dzqz/qzpzcx", "dkdj/dzqz/gzdzqz"}}};
  const Texts sealTasks = {"dkdj/dzqz/zjdzqz", "dkdj/dzqz/qzpzcx", "dkdj/dzqz/gzdzqz"};
  for (const SealCase& c : cases) {
    SCOPED_TRACE(c.zjdzqz);
    UseSystemParameters(json::object(), {{"zjdzqz", c.zjdzqz}});
    OpenListOver(scenario);
    ASSERT_GT(OperationColumn(ListRowOf("TF202612140010"), "打印"), 0);
    posted_ = host_->Gateway().Posts().size();
    opened.clear();
    const std::string target = chosenFolder.File(std::string("form_") + c.zjdzqz + ".pdf");
    printTo(target);
    ASSERT_EQ(opened.size(), 1u) << testing::PrintToString(ShownTexts());
    EXPECT_EQ(opened[0], std::filesystem::canonical(target).string());
    Texts sealPaths;
    for (const std::string& path : host_->PostedPaths(posted_)) {
      for (const std::string& task : sealTasks) {
        if (path == gateway::RoutePath(task)) sealPaths.push_back(task);
      }
    }
    EXPECT_EQ(sealPaths, c.sealPaths);
    const std::string text =
        rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(target) + " -").output;
    for (const char* shown : {"社会保险费退费申请表", "深圳市南山区云帆科技有限公司", "91440300MA5FXK7Q2B", "多缴费款",
                              "1,280.00", "1,290.00", "壹仟贰佰玖拾元整", "2026-03"}) {
      EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
    const std::string pictures =
        rtl::testing::RunCommand("pdfimages -list " + rtl::testing::ShellQuote(target)).output;
    EXPECT_NE(pictures.find("jpeg"), std::string::npos) << "the seal\n" << pictures;
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(workingFiles(), Texts{});
    list_->Free();
    list_ = nullptr;
  }

  // A name taken is refused before anything is made, and the file stays as it was.
  OpenListOver(scenario);
  const std::string taken = chosenFolder.File("form_Y.pdf");
  const std::string before = m7test::ReadText(taken);
  posted_ = host_->Gateway().Posts().size();
  printTo(taken);
  EXPECT_EQ(ShownTexts().back(), "[" + taken + "]已经存在，请选择其他文件名");
  EXPECT_EQ(m7test::ReadText(taken), before);
  EXPECT_TRUE(host_->PostedPaths(posted_).empty());
  win::SetShellOpener(nullptr);
}

}  // namespace
