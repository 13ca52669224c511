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
#include "rtl/json_parse.h"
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
#include "vcl/controls/open_dialog.h"
#include "velquor/refund/frame_fbzl.h"
#include "velquor/refund/fbzlsc_dialog.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/select_sbjbjg_dwbh_dialog.h"
#include "velquor/refund/view_dwtfsq/view_dwtfsq_dialog.h"
#include "velquor/refund/refund_list/refund_list_view.h"
#include "velquor/refund/refund_submission_step.h"
#include "vcl/controls/page_control.h"
#include "win/path.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Drives the refund management view, its new-application dialog, viewer, registration picker and
// attachment dialog inside one host process, then checks grid cells, journal messages and the
// posts the gateway simulator received. The suite shares one host; SetUp resets store, area,
// journal and scenario, and records in posted_ how many posts already exist, so the counting
// helpers see only later ones. Open creates and shows the view and waits for its deferred load. A
// modal dialog is handled by a callback registered before the action that opens it. The second
// fixture builds the dialog directly and can replace the submission step behind it.
constexpr char kRefundDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kRefundDjxh[] = "10114403000046211548";
// Takes its state from the status refresh: once answered it shows 退费成功 and offers only 查看, and
// without an answer its refund cell stays empty.
constexpr char kSettledId[] = "TF202611050001";

// Reads the address from the task table instead of repeating it in the tests. An id not found
// there gives an empty string.
std::string RefundTaskUrl(const std::string& taskId) {
  const std::string table = m7test::ReadText(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml");
  std::smatch match;
  // [\s\S] lets the match cross line breaks, which a plain dot does not. The lazy quantifier stops
  // at the first URL after the TaskID, so a later row's address is not taken.
  const std::regex row("<TaskID>" + taskId + "</TaskID>[\\s\\S]*?<URL>([^<]*)</URL>");
  return std::regex_search(table, match, row) ? match[1].str() : "";
}

class RefundViewTest : public m7test::InProcessHostSuite {
protected:
  // The host must be running before the database step, which needs its application. The system
  // configuration is queried last, with the company already set; that query falls before posted_
  // is read, so no test counts it.
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kRefundDemo, .gatewayScenario = kRefundDemo, .plugins = {"libcarravel.so"}});
    m7host::EnsureCompanyDatabase(host_->Application(), rtl::ParseJson(m7test::ReadText(kRefundDemo)));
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
    // The table outlives a test, so the rows go before LoadScenario seeds it again; otherwise
    // changes such as an uploaded attachment would show in the next test.
    connection->ExecSQL("delete from sb_dwtfsqb");
    services.components.LoadScenario(DemoOnTheTestsClock());
    services.platform->SetAreaCode("");
    services.ui->ClearJournal();
    host_->RestartScenario();
    // Read after the restart as the last step: posts from this index on belong to the test.
    posted_ = host_->Gateway().Posts().size();
  }
  // The demo scenario with its applications dated within the view's default range on the virtual clock:
  // the newest today, each older one a day before; one registration.
  static json DemoOnTheTestsClock() {
    json scenario = rtl::ParseJson(m7test::ReadText(kRefundDemo));
    json& applications = scenario["refundStore"]["applications"];
    const double today = rtl::DateOf(rtl::Now());
    for (size_t i = 0; i < applications.size(); ++i) {
      // Walks the list from its end, so the last application gets today. With three applications,
      // i = 0 dates index 2 today and i = 2 dates index 0 two days earlier.
      applications[applications.size() - 1 - i]["lrrq"] = rtl::FormatDateTime("yyyy-mm-dd", today - static_cast<double>(i));
    }
    // Only the demo's first registration, so that 新增退费申请 opens the new application without the picker.
    json& registrations = scenario["companyService"]["GetRegistrations"]["out"]["list"];
    registrations.erase(registrations.begin() + 1, registrations.end());
    return scenario;
  }
  // Every post of a test is signed.
  void TearDown() override {
    // The view is created without an owner, so the fixture must free it. Tests that free it
    // themselves set the pointer to null, which prevents a second release here.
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
    // A changed record count ends the wait only when the list has rows. A test that expects 共0条记录
    // must set loaded_ to another sign of the load, or the wait runs out and the assertion fails.
    ASSERT_TRUE(driver_.WaitUntil([&] { return view_->lblPageRecCount->Caption() != "共0条记录" || loaded_(); }, 5000));
  }
  // Loads a scenario with the single status task. Call it before Open, because the view already
  // refreshes its states while opening.
  void ScriptStatusAnswer(const json& steps) {
    gateway::LoadGatewayScenario(json{{"tasks", {{RefundTaskUrl("0195"), steps}}}}.dump(), host_->Gateway());
  }
  // Collects the operation texts from left to right and drops empty cells, so a position in the
  // result is not by itself a column number.
  std::vector<std::string> Operations(int row) const {
    std::vector<std::string> words;
    for (int col = velquor::kRefundFirstOperationColumn; col < velquor::kRefundColumnCount; ++col) {
      if (!view_->Grid()->Cells(col, row).empty()) words.push_back(view_->Grid()->Cells(col, row));
    }
    return words;
  }
  // The grid row of an application, 0 when it is not shown.
  int RowOf(const std::string& tdsfuuid) const {
    // Row 0 is the header, which leaves 0 free to mean not found. Assert on the result before
    // indexing the grid with it, or header text is compared.
    for (int row = 1; row < view_->Grid()->RowCount(); ++row) {
      if (view_->Grid()->Cells(1, row) == tdsfuuid) return row;
    }
    return 0;
  }
  // Counts every post to the task's address since posted_, fetches included where they share it;
  // StatusQueries separates the two for 0195.
  size_t PostsOf(const std::string& taskId) const { return host_->PostsTo(RefundTaskUrl(taskId), posted_).size(); }
  // The status queries sent (their fetches go to the same address without the lists).
  size_t StatusQueries() const {
    size_t sent = 0;
    for (const gateway::ReceivedPost& post : host_->PostsTo(RefundTaskUrl("0195"), posted_)) {
      if (post.plainBody.find("gzlList") != std::string::npos) ++sent;
    }
    return sent;
  }
  // Picks the yes/no questions out of the journal in the order they were asked. The journal is
  // cleared in SetUp only, so the list grows over the whole test.
  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) {
      if (record.kind == host::MessageKind::YesNo) texts.push_back(record.text);
    }
    return texts;
  }
  // Only composes the path; a test that writes there creates the folder first.
  std::string TempFolder() const {
    std::string folder;
    host_->Application().Services().platform->GetSubAppFolder("M7", folder);
    return win::IncludeTrailingPathDelimiter(folder) + "TEMP";
  }

  vcl::driver::TestDriver driver_;
  velquor::TfrmDwtfsqgl* view_ = nullptr;
  // Index of the first post that counts. Tests looping over several cases move it forward for
  // each, so the counts and the signature check in TearDown start from the latest position.
  size_t posted_ = 0;
  // An extra sign that the load is done, polled by Open. The default is false, which leaves the
  // decision to the record count.
  std::function<bool()> loaded_ = [] { return false; };
};

TEST_F(RefundViewTest, TheDemoStoreShowsWithStatesRefreshedOnceAndItsOperations) {
  Open("funccode=M7300-01-13-03-00");
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共8条记录");
  EXPECT_EQ(view_->lblPageInfo->Caption(), "1/1");
  EXPECT_EQ(StatusQueries(), 1u);
  // One send plus three fetches makes four posts, which is why the query itself is counted through
  // StatusQueries above.
  EXPECT_EQ(PostsOf("0195"), 4u) << "the send and its fetches, answered at the third";
  EXPECT_EQ(PostsOf("0282"), 1u);
  // Element 0 is the first post after posted_, the send, and so the one that lists the
  // applications asked about.
  const json sent = rtl::ParseJson(host_->PostsTo(RefundTaskUrl("0195"), posted_)[0].plainBody);
  EXPECT_EQ(sent.dump().find("TF202611180004"), std::string::npos) << "a settled application is not asked";

  struct RefundDemoRow {
    const char* id;
    const char* review;
    const char* refund;
    std::vector<std::string> operations;
  };
  // The operations follow the states: a refunded application keeps only 查看, a failed refund can
  // still be corrected with 更正, and a refused one (不予受理) loses 更正 but gains 下载通知书.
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
  // Column 8 carries the reason for the failed refund.
  EXPECT_EQ(view_->Grid()->Cells(8, RowOf("TF202611230005")), "银行账户户名不符");
  EXPECT_EQ(view_->Grid()->Cells(4, RowOf(kSettledId)), "3,560.00");
  // Width 0 hides column 2 in this mode; the mode test below finds it 140 wide under another
  // function code.
  EXPECT_EQ(view_->Grid()->ColWidths(2), 0);
}

// One way to open the view and what it must show: kindWidth is the width of grid column 2, with 0
// for hidden, and count is the full text of the record label.
struct RefundModeOpen {
  const char* params;
  const char* caption;
  bool wayFilter;
  int kindWidth;
  const char* count;
};

// The parameter name and the code are both tried in mixed case. The last code, ending in 09, must
// behave like the one ending in 01: the default caption and an empty list.
TEST_F(RefundViewTest, TheFunctionCodeInAnyCaseChoosesTheMode) {
  const RefundModeOpen cases[] = {
      {"funccode=m7300-01-13-03-00", "新增退费申请", false, 0, "共8条记录"},
      {"FunCode=M7300-01-13-03-02", "新增申请", true, 140, "共0条记录"},
      {"funccode=M7300-01-13-03-03", "新增申请", false, 0, "共1条记录"},
      {"funccode=M7300-01-13-03-01", "新增退费申请", false, 0, "共0条记录"},
      {"funccode=M7300-01-13-03-09", "新增退费申请", false, 0, "共0条记录"},
  };
  for (const RefundModeOpen& entry : cases) {
    // Three of the five cases end with 共0条记录, so the record label cannot signal the load. The
    // attachment configuration query does so instead. The lambda reads posted_ when polled, so
    // moving it on the next line takes effect.
    loaded_ = [this] { return !host_->PostsTo(RefundTaskUrl("0282"), posted_).empty(); };
    posted_ = host_->Gateway().Posts().size();
    Open(entry.params);
    // The condition never holds, so this simply runs the message loop for the full 300. The
    // query's arrival does not yet mean that the list has been filled.
    driver_.WaitUntil([] { return false; }, 300);
    EXPECT_EQ(view_->btnNew->Caption(), entry.caption) << entry.params;
    EXPECT_EQ(view_->cbb_tdffs->Visible(), entry.wayFilter) << entry.params;
    EXPECT_EQ(view_->Grid()->ColWidths(2), entry.kindWidth) << entry.params;
    EXPECT_EQ(view_->lblPageRecCount->Caption(), entry.count) << entry.params;
    view_->Free();
    view_ = nullptr;
  }
}

// An area code with the operations expected for two applications and the number of attachment
// configuration queries sent while opening.
struct RefundAreaCase {
  const char* area;
  std::vector<std::string> pending;  // TF202612080008: under review, attachments uploaded
  std::vector<std::string> fresh;    // TF202611090002: not reviewed, nothing uploaded
  size_t configQueries;
};

TEST_F(RefundViewTest, TheAreaDecidesAttachmentsAndPrinting) {
  // Area 31 keeps the upload next to 查看附报资料 even when files exist, area 22 adds 打印, and area 32
  // offers no attachment operation and so sends no configuration query.
  const RefundAreaCase cases[] = {
      {"31", {"查看", "上传附报资料", "查看附报资料", "更正"}, {"查看", "上传附报资料", "更正"}, 1},
      {"22", {"查看", "查看附报资料", "更正", "打印"}, {"查看", "上传附报资料", "更正", "打印"}, 1},
      {"32", {"查看", "更正"}, {"查看", "更正"}, 0},
  };
  for (const RefundAreaCase& entry : cases) {
    // The area must be set before Open, since the view queries the configuration and fills the
    // operation columns during its load.
    host_->Application().Services().platform->SetAreaCode(entry.area);
    posted_ = host_->Gateway().Posts().size();
    // Area 32 sends no 0282 query, so the status query serves as the sign here.
    loaded_ = [this] { return !host_->PostsTo(RefundTaskUrl("0195"), posted_).empty(); };
    Open("funccode=M7300-01-13-03-00");
    EXPECT_EQ(Operations(RowOf("TF202612080008")), entry.pending) << entry.area;
    EXPECT_EQ(Operations(RowOf("TF202611090002")), entry.fresh) << entry.area;
    EXPECT_EQ(PostsOf("0282"), entry.configQueries) << entry.area;
    view_->Free();
    view_ = nullptr;
  }
}

// With a status query that is never answered, the view falls back to the states in its store.
// Opening does so without a word, while a search started by the user asks whether to keep waiting.
TEST_F(RefundViewTest, AnUnansweredRefreshAsksToWaitOnlyWhenTheUserSearched) {
  ScriptStatusAnswer(rtl::ParseJson(R"([{"sendAndFetch": true, "never": true}])"));
  Open("funccode=M7300-01-13-03-00");
  EXPECT_TRUE(Questions().empty()) << "the opening refresh is silent";
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共8条记录");
  // The store holds no refund state for this application, so without an answer the cell stays
  // empty.
  EXPECT_EQ(view_->Grid()->Cells(7, RowOf(kSettledId)), "");

  // The answers are queued before the click, because the questions come up during it. Yes waits
  // once more and times out again, which brings the same question a second time; No then ends the
  // waiting. Hence two equal texts.
  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
  driver_.Click(*view_, "btnQuery");
  EXPECT_EQ(Questions(), (std::vector<std::string>{"查询退费状态超时，是否继续等待？", "查询退费状态超时，是否继续等待？"}));
  // Giving up the wait is the user's choice and must not be reported as a failure as well.
  for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) {
    EXPECT_NE(record.kind, host::MessageKind::Warning) << record.text;
  }
  EXPECT_EQ(view_->lblPageRecCount->Caption(), "共8条记录") << "the search goes on";
  // The view must accept input again once the search is over.
  EXPECT_TRUE(view_->Enabled());
}

// An error answer differs from a missing one: there is nothing to wait for, so the user's search
// gives one warning and no question, and the opening refresh leaves the journal empty.
TEST_F(RefundViewTest, AFailedRefreshWarnsOnlyWhenTheUserSearched) {
  ScriptStatusAnswer(rtl::ParseJson(
      R"([{"sendAndFetch": true, "polls": 0, "answer": {"type": "ERROR", "data": null, "errorCode": "E0195",
          "errorMessage": "退费状态服务暂不可用", "reason": ""}}])"));
  Open("funccode=M7300-01-13-03-00");
  EXPECT_TRUE(host_->Application().Services().ui->Journal().empty());
  driver_.Click(*view_, "btnQuery");
  const auto journal = host_->Application().Services().ui->Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].kind, host::MessageKind::Warning);
  // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
  // text, which comes from the answer, is left open.
  EXPECT_EQ(journal[0].text.rfind("查询退费状态失败：", 0), 0u) << journal[0].text;
}

// The data from the 0194 query is kept by the view, so opening the dialog twice sends it once, and
// the second dialog must still get the same grid.
TEST_F(RefundViewTest, ASecondNewApplicationAsksNoSecondInitialisation) {
  Open("funccode=M7300-01-13-03-00");
  std::vector<int> columns;
  for (int opening = 0; opening < 2; ++opening) {
    // A handler serves a single dialog, so it is registered again for each opening, before the
    // click.
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      // The cast to a reference throws if some other form comes up, so an unexpected dialog cannot
      // pass for this one.
      auto& dialog = dynamic_cast<velquor::TfrmNewDwtfsq&>(form);
      columns.push_back(dialog.Grid()->ColCount());
      driver_.Click(dialog, "btnClose");
    });
    driver_.Click(*view_, "btnNew");
  }
  EXPECT_EQ(PostsOf("0194"), 1u);
  EXPECT_EQ(columns, (std::vector<int>{15, 15})) << "the receipt grid of the mode, in each opening";
  // With a single registration left in the scenario, it is selected without a picker.
  EXPECT_EQ(velquor::SelectedSbjbjgDwbh().dwbh, "44030012345");
  EXPECT_TRUE(host_->Application().Services().ui->Journal().empty());
}

// Only the mode's page is shown, with its grid, captions and the grid's column table.
TEST_F(RefundViewTest, TheNewApplicationShowsTheGridOfItsMode) {
  struct NewRefundModeCase {
    int32_t mode;
    const char* page;
    const char* title;
    const char* section;
    int columns;
    const char* lastTitle;
    std::vector<int> amountColumns;  // right-aligned
    std::vector<int> rowColors;      // header, a valid item, an item not valid
    std::vector<bool> editable;      // column 0 without items, with items; column 1 with items
  };
  // Only mode 1 sets an invalid item apart by colour and lets column 0 be edited once items exist.
  // In modes 3 and 5 valid and invalid rows look alike and both tested columns are locked.
  const NewRefundModeCase cases[] = {
      {1, "tsSptf", "填写退费申请", "税票信息", 15, "单位编号", {9, 11}, {15789033, 16777215, 15724787},
       {false, true, false}},
      {3, "tsZgmxtf", "新增退（抵）费申请", "职工退（抵）费信息", 23, "核验状态", {10, 11, 12, 13, 14, 15},
       {15789033, 16777215, 16777215}, {false, false, false}},
      {5, "tsDzt", "新增抵缴转退费申请", "抵缴信息", 11, "申请退费金额", {9, 10}, {15789033, 16777215, 16777215},
       {false, false, false}},
  };
  for (const NewRefundModeCase& entry : cases) {
    std::string page, title, section, lastTitle;
    int columns = 0, grids = 0;
    bool tabsHidden = true;
    std::vector<int> amountColumns, rowColors;
    std::vector<bool> editable;
    // All values are copied out while the dialog is open and compared after ShowNewDwtfsq has
    // returned, so nothing reads the dialog once it has closed.
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<velquor::TfrmNewDwtfsq&>(form);
      page = dialog.pgcTfsq->ActivePage()->Name();
      title = dialog.lblSysTitle->Caption();
      section = dialog.lblSection->Caption();
      grid::TAdvStringGrid& shown = *dialog.Grid();
      columns = shown.ColCount();
      lastTitle = shown.Cells(columns - 1, 0);
      for (int col = 0; col < columns; ++col) {
        // The values passed in are left and top, so a column is counted as an amount only when the
        // handler itself sets right alignment.
        vcl::TAlignment horizontal = vcl::taLeftJustify;
        grid::TVAlignment vertical = grid::vtaTop;
        shown.OnGetAlignment(&shown, 1, col, horizontal, vertical);
        if (horizontal == vcl::taRightJustify) amountColumns.push_back(col);
      }
      // Starts as true, so a handler that does nothing would fail: without items, column 0 must be
      // refused in every mode.
      bool canEdit = true;
      shown.OnCanEditCell(&shown, 1, 0, canEdit);
      editable.push_back(canEdit);
      // Two items give the three rows read next: the header, the valid item in row 1 and the
      // invalid one in row 2.
      dialog.SetWayItems(rtl::ParseJson(R"([{"valid": true}, {"valid": false}])"));
      for (int row = 0; row < 3; ++row) {
        vcl::TBrush brush;
        vcl::TFont font;
        shown.OnGetCellColor(&shown, row, 1, {}, brush, font);
        rowColors.push_back(static_cast<int>(brush.Color()));
      }
      for (int col : {0, 1}) {
        // canEdit keeps its value from the call before. Mode 1 expects false, true, false in
        // sequence, so the handler has to write both outcomes.
        shown.OnCanEditCell(&shown, 1, col, canEdit);
        editable.push_back(canEdit);
      }
      // Counts the grids among the dialog's components: one grid must exist whichever mode is
      // shown, not one per page.
      for (int i = 0; i < dialog.ComponentCount(); ++i) {
        if (dynamic_cast<grid::TAdvStringGrid*>(dialog.Components(i)) != nullptr) ++grids;
      }
      for (vcl::TTabSheet* sheet : {dialog.tsSptf, dialog.tsZgmxtf, dialog.tsDzt}) tabsHidden &= !sheet->TabVisible();
      driver_.Click(dialog, "btnClose");
    });
    velquor::RefundCaches caches;
    // Closing the dialog without a saved application gives false.
    EXPECT_FALSE(velquor::ShowNewDwtfsq(json::object(), "3", entry.mode, caches)) << entry.mode;
    EXPECT_EQ(page, entry.page) << entry.mode;
    EXPECT_EQ(title, entry.title) << entry.mode;
    EXPECT_EQ(section, entry.section) << entry.mode;
    EXPECT_EQ(columns, entry.columns) << entry.mode;
    EXPECT_EQ(lastTitle, entry.lastTitle) << entry.mode;
    EXPECT_EQ(amountColumns, entry.amountColumns) << entry.mode;
    EXPECT_EQ(rowColors, entry.rowColors) << entry.mode;
    EXPECT_EQ(editable, entry.editable) << entry.mode;
    EXPECT_EQ(grids, 1) << entry.mode;
    EXPECT_TRUE(tabsHidden) << entry.mode;
  }
}

// Works on a dialog built directly, so the step after it can be tested without filling in its
// pages. The submission step is global, so TearDown clears it; the tests' lambdas capture their
// own locals by reference and must not be called later.
class RefundNewApplicationTest : public RefundViewTest {
protected:
  void TearDown() override {
    velquor::SetRefundSubmissionStep({});
    if (dialog_ != nullptr) dialog_->Free();
    dialog_ = nullptr;
    RefundViewTest::TearDown();
  }
  // The dialog as the management view makes it, not shown: the next step needs no window.
  velquor::TfrmNewDwtfsq& NewDialog(int32_t mode, bool offset, const json& tfyyList, velquor::RefundCaches caches) {
    // Frees the dialog of the previous call, so a reference obtained earlier is no longer valid
    // after this.
    if (dialog_ != nullptr) dialog_->Free();
    dialog_ = vcl::Create<velquor::TfrmNewDwtfsq>(nullptr);
    dialog_->SetArguments(json{{"pzzlList", json::array({{{"pzzlDm", "BDA0611052"}}})}, {"tfyyList", tfyyList}}, "3",
                          mode, std::move(caches));
    // Index 1 is 抵缴. The choice belongs to the employee page, and the tests ask for it only
    // together with mode 3.
    dialog_->cbbDtffs_zgmx->SetItemIndex(offset ? 1 : 0);
    return *dialog_;
  }
  // The workflow switch of the system configuration, as the gateway answers it.
  void SetWorkflowSwitch(const std::string& value) {
    json answer = {{"type", "SUCCESS"},
                   {"data", {{"menuLb", json::array()}, {"JS_XTCS", {{"ENABLE_GZLTF", value}}}}},
                   {"errorCode", "null"}, {"errorMessage", ""}, {"reason", ""}};
    gateway::LoadGatewayScenario(json{{"tasks", {{"dkdj/xtgl/xtpzxxcx", json::array({{{"answer", answer}}})}}}}.dump(),
                                 host_->Gateway());
    // The configuration is held after it is read, so it must be queried again for the new switch
    // value to count. RestartScenario has to come before this method, or it would replace the
    // scripted answer.
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }

  // Has no owner; released by NewDialog when the next one is made, or by TearDown.
  velquor::TfrmNewDwtfsq* dialog_ = nullptr;
};

// One row fixes the dialog's way, the area, the workflow switch and any cached configuration, then
// gives the queries expected and the content of the request handed on.
struct RefundSubmissionCase {
  const char* name;
  int32_t mode;
  bool offset;             // the employee page's way 抵缴
  const char* area;
  const char* workflow;
  const char* cachedConfig;  // "" for none
  const char* tfyyList;
  // Posts to 0107 for the refund accounts and to 0282 for the attachment configuration.
  size_t accountQueries, configQueries;
  bool accountsHanded;
  const char* attachments;  // "null" for no block
  const char* refundReasons;
};

// Accounts are asked unless the way is 抵缴. The attachment configuration is asked only when none is
// cached, the switch is on and the area is not 32; a cached one is passed on even where it would
// not be asked.
TEST_F(RefundNewApplicationTest, TheNextStepAsksOnlyWhatTheWayAndAreaNeed) {
  const char* demoBlock = R"({"xtcsList": [{"csbm": "SBF00001072021011", "mrz": "Y"},
                                           {"csbm": "SBF00001072021012", "mrz": "pdf,jpg"}],
                              "glxxList": [{"flzl_dm": "001", "flzl_mc": "退费申请书", "flzlmc": "退费申请书"}]})";
  // The cached form keeps two link lists. The request carries just one, as glxxList: glxxList_tf
  // for a refund and glxxList_dj for an offset, which is empty in this sample.
  const char* cached = R"({"xtcsList": [{"csbm": "C1"}], "glxxList_tf": [{"flzl_dm": "009"}], "glxxList_dj": []})";
  // Of these three only the first 402 entry is handed on: 401 is dropped and so is the second 402.
  const char* reasons = R"([{"tdsfyylx_dm": "401"}, {"tdsfyylx_dm": "402", "tdsfyylx_mc": "误收"},
                            {"tdsfyylx_dm": "402", "tdsfyylx_mc": "第二"}])";
  const RefundSubmissionCase cases[] = {
      {"receipts: accounts and configuration asked", 1, false, "", "Y", "", reasons, 1, 1, true, demoBlock,
       R"([{"tdsfyylx_dm": "402", "tdsfyylx_mc": "误收"}])"},
      {"employee offset: no accounts, the offset links", 3, true, "", "Y", "", reasons, 0, 1, false,
       R"({"xtcsList": [{"csbm": "SBF00001072021011", "mrz": "Y"}, {"csbm": "SBF00001072021012", "mrz": "pdf,jpg"}],
           "glxxList": [{"flzl_dm": "002", "flzl_mc": "抵缴申请书", "flzlmc": "抵缴申请书"}]})",
       R"([{"tdsfyylx_dm": "402", "tdsfyylx_mc": "误收"}])"},
      {"employee refund asks accounts", 3, false, "", "y", "", "[]", 1, 1, true, demoBlock, "[]"},
      {"area 32: no configuration, no 402", 5, false, "32", "Y", "", R"([{"tdsfyylx_dm": "401"}])", 1, 0, true,
       "null", "[]"},
      {"area 32: a cached configuration passes", 1, false, "32", "Y", cached, reasons, 1, 0, true,
       R"({"xtcsList": [{"csbm": "C1"}], "glxxList": [{"flzl_dm": "009"}]})",
       R"([{"tdsfyylx_dm": "402", "tdsfyylx_mc": "误收"}])"},
      {"switch off: no configuration", 1, false, "", "N", "", reasons, 1, 0, true, "null",
       R"([{"tdsfyylx_dm": "402", "tdsfyylx_mc": "误收"}])"},
      {"switch off: a cached configuration passes", 3, true, "", "N", cached, "[]", 0, 0, false,
       R"({"xtcsList": [{"csbm": "C1"}], "glxxList": []})", "[]"},
  };
  for (const RefundSubmissionCase& entry : cases) {
    // The restart comes first, since it brings back the demo answers that SetWorkflowSwitch then
    // overrides. The post count is taken after both, so the configuration reload is not counted.
    host_->RestartScenario();
    SetWorkflowSwitch(entry.workflow);
    host_->Application().Services().platform->SetAreaCode(entry.area);
    const size_t before = host_->Gateway().Posts().size();
    velquor::RefundCaches caches;
    // An empty text leaves the cache unset, which is not the same as a cached empty object.
    if (*entry.cachedConfig != '\0') caches.attachmentConfig = rtl::ParseJson(entry.cachedConfig);
    velquor::TfrmNewDwtfsq& dialog = NewDialog(entry.mode, entry.offset, rtl::ParseJson(entry.tfyyList), caches);
    const json applications = json::array({{{"jbxxqForm", {{"tdsfsDm", dialog.GetWayCode()}}}}});
    dialog.SetApplications(applications);
    // The account dialog is left with "上一步".
    driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
    dialog.ProceedToSubmission();
    // The request can be read here even though the step was left with cancel, so the expectations
    // look at what was handed over and not at what was saved.
    const velquor::RefundSubmissionRequest& handed = velquor::LastRefundSubmission();
    EXPECT_EQ(host_->PostsTo(RefundTaskUrl("0107"), before).size(), entry.accountQueries) << entry.name;
    EXPECT_EQ(host_->PostsTo(RefundTaskUrl("0282"), before).size(), entry.configQueries) << entry.name;
    EXPECT_EQ(handed.applications, applications) << entry.name;
    // Accounts are either a filled array or null. Together with the next check this rules out an
    // empty array when none were asked.
    EXPECT_EQ(handed.accounts.is_array() && !handed.accounts.empty(), entry.accountsHanded) << entry.name;
    EXPECT_EQ(handed.accounts.is_null(), !entry.accountsHanded) << entry.name;
    EXPECT_EQ(handed.attachments, rtl::ParseJson(entry.attachments)) << entry.name;
    EXPECT_EQ(handed.refundReasons, rtl::ParseJson(entry.refundReasons)) << entry.name;
    // Each reason carries its code and its text twice, under two pairs of key names.
    EXPECT_EQ(handed.applicationReasons, rtl::ParseJson(R"([{"sqlyDm": "01", "sqlyMc": "多缴费款", "tfsqly_dm": "01", "sqly": "多缴费款"}])")) << entry.name;
    EXPECT_FALSE(dialog.Result()) << entry.name << ": 上一步 saves nothing";
    EXPECT_TRUE(host_->Application().Services().ui->Journal().empty()) << entry.name;
  }
  // The host is shared by the suite, and SetUp restarts the scenario without reading the system
  // configuration again. Without these two calls the last switch value, N, would carry over into
  // later tests.
  host_->RestartScenario();
  common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
}

// The result follows the last submission; only the saved receipts leave the list; the caches are asked once.
TEST_F(RefundNewApplicationTest, TheResultIsTheLastSubmissionsAnswer) {
  // The first submission saves R1 and returns true; the second saves nothing and returns false.
  std::vector<bool> answers = {true, false};
  size_t call = 0;
  // Takes the place of the real step: it reports saved ids through the second parameter and
  // success through its result, and both must reach the dialog.
  velquor::SetRefundSubmissionStep([&](const velquor::RefundSubmissionRequest&, json& savedIds) {
    if (answers[call]) savedIds.push_back("R1");
    return answers[call++];
  });
  velquor::TfrmNewDwtfsq& dialog = NewDialog(1, false, json::array(), {});
  dialog.SetWayItems(rtl::ParseJson(R"([{"tdsfuuid": "R1"}, {"tdsfuuid": "R2"}, {"tdsfuuid": "R3"}])"));
  dialog.SetApplications(json::array({{{"jbxxqForm", {{"tdsfsDm", "1"}}}}}));
  dialog.ProceedToSubmission();
  EXPECT_TRUE(dialog.Result());
  // R1 was reported as saved, so it leaves the list; R2 and R3 stay for another submission.
  EXPECT_EQ(dialog.WayItems(), rtl::ParseJson(R"([{"tdsfuuid": "R2"}, {"tdsfuuid": "R3"}])"));
  dialog.ProceedToSubmission();
  EXPECT_FALSE(dialog.Result()) << "a second next that saves nothing";
  EXPECT_EQ(dialog.WayItems().size(), 2u);
  // Two submissions but one query each for accounts, reasons and configuration: the second uses
  // what the dialog kept.
  EXPECT_EQ(PostsOf("0107"), 1u);
  EXPECT_EQ(PostsOf("0289"), 1u);
  EXPECT_EQ(PostsOf("0282"), 1u);
  const velquor::RefundCaches caches = dialog.TakeCaches();
  EXPECT_EQ(caches.bankAccounts.size(), 1u) << "only the account valid today";
  // The cache keeps the configuration with both link lists, not the reduced block of a request, so
  // a later dialog can use it for either way.
  EXPECT_TRUE(caches.attachmentConfig.contains("glxxList_dj"));
}

// The view lends its caches to each dialog and takes them back; it searches again only after a saved
// application (its filter, changed but not searched, shows then).
TEST_F(RefundNewApplicationTest, TheViewLendsItsCachesToEachNewApplication) {
  Open("funccode=M7300-01-13-03-00");
  // A separate starting point after the opening, because the view sends its own configuration
  // query while loading and that one must not be counted below.
  const size_t openedWith = host_->Gateway().Posts().size();
  std::vector<bool> answers = {false, true};
  size_t call = 0;
  velquor::SetRefundSubmissionStep([&](const velquor::RefundSubmissionRequest&, json&) { return answers[call++]; });
  // Changed without a search, so the list still shows 8 records. The first dialog saves nothing
  // and the count stays; the second saves, the view searches, and the filter brings it to 4.
  view_->cbbHyzt->SetItemIndex(2);
  std::vector<std::string> counts;
  for (size_t opening = 0; opening < answers.size(); ++opening) {
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<velquor::TfrmNewDwtfsq&>(form);
      dialog.SetApplications(json::array({{{"jbxxqForm", {{"tdsfsDm", "1"}}}}}));
      dialog.ProceedToSubmission();
      driver_.Click(dialog, "btnClose");
    });
    driver_.Click(*view_, "btnNew");
    counts.push_back(view_->lblPageRecCount->Caption());
  }
  EXPECT_EQ(call, 2u);
  EXPECT_EQ(counts, (std::vector<std::string>{"共8条记录", "共4条记录"}));
  EXPECT_EQ(host_->PostsTo(RefundTaskUrl("0107"), openedWith).size(), 1u);
  EXPECT_EQ(host_->PostsTo(RefundTaskUrl("0289"), openedWith).size(), 1u);
  EXPECT_EQ(host_->PostsTo(RefundTaskUrl("0282"), openedWith).size(), 0u) << "the view's own configuration is lent";
  EXPECT_FALSE(velquor::LastRefundSubmission().attachments.is_null());
}

// A company without refund accounts is told so, and nothing is handed to the submission.
TEST_F(RefundNewApplicationTest, NoAccountsStopBeforeTheSubmission) {
  // The answer reports success but its ckzhzhbgGrid is empty, so this is a company without
  // accounts and not a failed query.
  const json noAccounts = {{"type", "SUCCESS"},
                           {"data", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><code>00000</code>"
                                    "<message>成功</message><ckzhzhbgGrid></ckzhzhbgGrid></taxML>"},
                           {"dataCoding", "base64"}, {"errorCode", ""}, {"errorMessage", ""}, {"reason", ""}};
  gateway::LoadGatewayScenario(
      json{{"tasks", {{"dkdj/sbfjn/ckzhbgcx", json::array({{{"feedback", "dkdj/sbfjn/ckzhbgcxfk"}, {"polls", 0},
                                                           {"answer", noAccounts}}})}}}}.dump(),
      host_->Gateway());
  bool called = false;
  // The assignment both records the call and supplies the result, so a step reached by mistake
  // shows in called and would also make the dialog's result true.
  velquor::SetRefundSubmissionStep([&](const velquor::RefundSubmissionRequest&, json&) { return called = true; });
  velquor::TfrmNewDwtfsq& dialog = NewDialog(1, false, json::array(), {});
  dialog.SetApplications(json::array({json::object()}));
  dialog.ProceedToSubmission();
  EXPECT_FALSE(called);
  EXPECT_FALSE(dialog.Result());
  const std::vector<host::MessageRecord> journal = host_->Application().Services().ui->Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].text, "该单位不存在退费银行账号，请先登记退费银行账号再进行退费。");
  // Accounts come before the application reasons, so stopping there means 0289 is never sent.
  EXPECT_EQ(PostsOf("0289"), 0u) << "the step ends at the accounts";
}

// The second call must be served from what the dialog holds, so two successes go with one post.
// When the company service gives no section, the call fails and explains it through error.
TEST_F(RefundNewApplicationTest, TaxOfficesAreAskedOnceForTheCompanysSection) {
  velquor::TfrmNewDwtfsq& dialog = NewDialog(1, false, json::array(), {});
  std::string error;
  ASSERT_TRUE(dialog.GetTaxOffices(error)) << error;
  ASSERT_TRUE(dialog.GetTaxOffices(error)) << error;
  EXPECT_EQ(dialog.TaxOffices(), rtl::ParseJson(R"(["14403050000"])"));
  ASSERT_EQ(PostsOf("0299"), 1u);
  // The request must carry 14403050100, while the office that comes back is 14403050000.
  EXPECT_NE(host_->PostsTo(RefundTaskUrl("0299"), posted_)[0].plainBody.find("14403050100"), std::string::npos);

  host_->Application().Services().components.companyService->Script().Load(
      json{{"GetZgswksDm", {{"out", {{"text", ""}}}}}}, "companyService", {});
  // A fresh dialog is needed, as the first already holds its offices and would not look the
  // section up again. It also releases the first one.
  velquor::TfrmNewDwtfsq& without = NewDialog(1, false, json::array(), {});
  EXPECT_FALSE(without.GetTaxOffices(error));
  EXPECT_EQ(error, "当前单位参保登记信息没有税务机关信息");
}

// The company service's answer, the rows to click and the expected outcome; dialog tells whether
// the picker is expected to open at all.
struct RefundPickerCase {
  const char* name;
  const char* registrations;  // the company service's answer
  int picks[2];               // rows clicked in the dialog, 0 for none
  bool dialog;
  bool chosen;
  const char* dwbh;
};

TEST_F(RefundViewTest, ThePickerAsksOnlyAmongSeveralRegistrations) {
  const char* two = R"([{"sbjbjgDm": "440305000", "dwbh": "44030012345", "zgswjgDm": "14403050000", "zgswksMc": "一所"},
                        {"sbjbjgDm": "440304000", "dwbh": "44030012346", "zgswjgDm": "14403040000", "zgswksMc": "二所"}])";
  // A single registration is taken without asking. An empty list or an answer that is not an array
  // still opens the picker, which can then only be cancelled. Clicks on row 2 and then row 1 leave
  // the first registration, 44030012345, selected.
  const RefundPickerCase cases[] = {
      {"one", R"([{"sbjbjgDm": "440305000", "dwbh": "DW009"}])", {0, 0}, false, true, "DW009"},
      {"none", "[]", {0, 0}, true, false, ""},
      {"no array", R"({"dwbh": "DW009"})", {0, 0}, true, false, ""},
      {"two, the last click wins", two, {2, 1}, true, true, "44030012345"},
      {"two, none clicked", two, {0, 0}, true, false, ""},
  };
  for (const RefundPickerCase& entry : cases) {
    host_->Application().Services().components.companyService->Script().Load(
        json{{"GetRegistrations", {{"out", {{"list", rtl::ParseJson(entry.registrations)}}}}}}, "companyService", {});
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
      // OK is enabled only by a pick, so the button's state decides how the dialog is left:
      // without a pick it is cancelled, and the function returns false with an empty dwbh.
      driver_.Click(dialog, dialog.btnOk->Enabled() ? "btnOk" : "btnCancel");
    });
    std::string sbjbjgDm, dwbh;
    EXPECT_EQ(velquor::SelectSbjbjgDwbh("3", sbjbjgDm, dwbh), entry.chosen) << entry.name;
    EXPECT_EQ(shown, entry.dialog) << entry.name;
    EXPECT_EQ(dwbh, entry.dwbh) << entry.name;
    if (entry.dialog) {
      EXPECT_FALSE(okEnabledBeforePick) << entry.name;
      // With nothing to list the grid still has one row below the header, so 1 is expected there
      // and 2 for the two registrations.
      EXPECT_EQ(rows, std::string(entry.registrations) == two ? 2 : 1) << entry.name;
    }
  }
  // The first argument of SelectSbjbjgDwbh must reach the company service unchanged.
  EXPECT_EQ(host_->Application().Services().components.journal->CallsOf("ICompanyService.GetRegistrations")[0]
                .arguments,
            rtl::ParseJson(R"(["3"])"));
}

// A hand-over file with its content, the record label expected after loading and the number of
// status queries still sent to the gateway.
struct RefundHandOver {
  const char* name;
  const char* file;      // written under TEMP; "" for none
  std::string content;
  const char* count;     // the list after the deferred load
  size_t statusQueries;
};

// A file that can be read replaces the gateway query. One that exists but is unreadable, too large
// or outside TEMP gives an empty list and no query either. Only when the named file does not exist
// does the view ask the gateway.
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
    // For ../status.txt this points to the folder that holds TEMP, so a file really exists there
    // and only its place can be the reason to refuse it.
    const std::string path = std::string(folder) + "/" + entry.file;
    if (*entry.file) std::ofstream(path, std::ios::binary) << entry.content;
    posted_ = host_->Gateway().Posts().size();
    // Several cases expect an empty list, so the configuration query marks the load, and the extra
    // 300 below lets the list settle.
    loaded_ = [this] { return !host_->PostsTo(RefundTaskUrl("0282"), posted_).empty(); };
    // The case without a file names none.txt, which is never written, so the parameter is present
    // but leads nowhere.
    Open("funccode=M7300-01-13-03-00;tfztcxFile=" + std::string(*entry.file ? entry.file : "none.txt"));
    driver_.WaitUntil([] { return false; }, 300);
    EXPECT_EQ(view_->lblPageRecCount->Caption(), entry.count) << entry.name;
    EXPECT_EQ(StatusQueries(), entry.statusQueries) << entry.name;
    if (std::string(entry.name) == "valid") {
      EXPECT_EQ(view_->Grid()->Cells(7, RowOf("TF202611120003")), "退费成功");
      // A hand-over file that was used is deleted, so it cannot be taken for a newer state on a
      // later opening.
      EXPECT_FALSE(fs::exists(path));
    }
    if (std::string(entry.name) == "outside the folder") { EXPECT_TRUE(fs::exists(path)) << "left alone"; }
    fs::remove(path);
    view_->Free();
    view_ = nullptr;
  }
}

// Gives the detail ids from column 1 in the order shown, so a test can compare row order after
// sorting.
std::vector<std::string> ViewedDetailIds(const grid::TAdvStringGrid& grid) {
  std::vector<std::string> ids;
  for (int row = 1; row < grid.RowCount(); ++row) ids.push_back(grid.Cells(1, row));
  return ids;
}

TEST_F(RefundViewTest, TheViewerShowsAnApplicationMaskedWithItsDetailsSortable) {
  Open("funccode=M7300-01-13-03-00");
  // Filled inside the modal callback and compared afterwards; orders takes one entry on opening
  // and one for each header click.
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
      // Row 0 is the header, so the click sorts by column 2. Repeated clicks step through three
      // orders, listed as the last three entries of the expected value.
      driver_.ClickCell(dialog, "grdDetails", 2, 0);
      viewed.orders.push_back(ViewedDetailIds(*dialog.Grid()));
    }
    driver_.Click(dialog, "btnOK");
  });
  // The click returns only after the viewer has been closed, so viewed is complete on the next
  // line.
  driver_.ClickCell(*view_, "grdDwtfsq", velquor::kRefundFirstOperationColumn, RowOf("TF202611180004"));
  // The first four and last four digits stay visible, with eleven stars between them.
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
  // viewed was reset just before, so the empty texts expected below must come from this second
  // dialog and not from the first.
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

TEST_F(RefundViewTest, AnUploadFromTheListSendsThePickedFileAndTheRowThenOffersToViewIt) {
  Open("funccode=M7300-01-13-03-00");
  // The row number is kept for the rest of the test: the upload changes the row's operations but
  // must leave it in its place.
  const int row = RowOf("TF202611090002");
  ASSERT_EQ(Operations(row), (std::vector<std::string>{"查看", "上传附报资料", "更正"}));
  std::vector<std::string> typeNames;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmFbzlsc&>(form);
    for (const velquor::TFrameFbzl* type : dialog.Rows()) typeNames.push_back(type->lblMc->Caption());
    // Answers the file dialog with a file from the test data. The hook is global, so it is removed
    // again right after the click that needs it.
    vcl::SetFileDialogHook([](vcl::TOpenDialog& open) {
      open.SetFileName(M7_SOURCE_DIR "/tests/m7host/data/notice.pdf");
      return true;
    });
    dialog.Rows().at(0)->pnlCzClick(nullptr);
    vcl::SetFileDialogHook(nullptr);
    // Queued first, because btnOkClick brings up a message that takes its answer from the queue.
    host_->Application().Services().ui->QueueAnswer(1);
    dialog.btnOkClick(nullptr);
    // If the upload did not close the dialog, it is cancelled here, so the test goes on to failing
    // assertions instead of staying in the modal loop.
    if (dialog.ModalResult() == vcl::mrNone) dialog.SetModalResult(vcl::mrCancel);
  });
  // The second operation column holds 上传附报资料 at this point. After the upload the same column holds
  // 查看附报资料, which is why the later click uses the same cell.
  driver_.ClickCell(*view_, "grdDwtfsq", velquor::kRefundFirstOperationColumn + 1, row);
  EXPECT_EQ(typeNames, std::vector<std::string>{"退费申请书"}) << "the configured types";
  const std::vector<gateway::ReceivedPost> uploads = host_->PostsTo(RefundTaskUrl("0283"), posted_);
  ASSERT_EQ(uploads.size(), 1u) << testing::PrintToString(ShownTexts());
  const json request = rtl::ParseJson(uploads[0].plainBody);
  EXPECT_EQ(request["tdsfuuid"], "TF202611090002");
  EXPECT_EQ(request["flzlList"][0]["fileList"][0]["wjm"], "notice.pdf");
  EXPECT_EQ(ShownTexts().back(), "上传附报资料成功");
  EXPECT_EQ(Operations(row), (std::vector<std::string>{"查看", "查看附报资料", "更正"}));
  EXPECT_TRUE(view_->Enabled());

  // 查看附报资料 shows what was uploaded, read-only.
  std::string title;
  std::vector<json> shownFiles;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TFrmFbzlsc&>(form);
    title = dialog.Caption();
    // Reads the files from each attachment row's own result, the way to see what the dialog loaded
    // for the uploaded type.
    for (const velquor::TFrameFbzl* type : dialog.Rows()) shownFiles.push_back(type->GetResult()["fileList"]);
    EXPECT_FALSE(dialog.btnOk->Visible());
    dialog.btnCloseClick(nullptr);
  });
  driver_.ClickCell(*view_, "grdDwtfsq", velquor::kRefundFirstOperationColumn + 1, row);
  EXPECT_EQ(title, "附报资料查看");
  ASSERT_EQ(shownFiles.size(), 1u);
  ASSERT_EQ(shownFiles[0].size(), 1u);
  EXPECT_NE(shownFiles[0][0].dump().find("notice.pdf"), std::string::npos) << shownFiles[0].dump();
}

// Opens the list and then the viewer, so that the application with its account has been loaded and
// displayed before the host's log is searched for the unmasked values.
TEST_F(RefundViewTest, TheDaysLogHoldsNoCompanyNameOrAccount) {
  Open("funccode=M7300-01-13-03-00");
  driver_.OnNextModal([&](vcl::TCustomForm& form) { driver_.Click(form, "btnOK"); });
  driver_.ClickCell(*view_, "grdDwtfsq", velquor::kRefundFirstOperationColumn, RowOf("TF202611180004"));
  m7test::ExpectNotIn(host_->LogText(),
                      {"深圳市南山区云帆科技有限公司", "91440300MA5FXK7Q2B", "6222021234567890123", "张三"}, "host log");
}

}  // namespace
