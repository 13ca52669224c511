// The company manager over the stored companies and Carravel's real services: the search, the remark,
// deleting, the operation column of management mode, the association list with its review results, the
// links that go through the association registration, and the white list of a login.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "carravel/system/tests/kjywr_fixture.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "login_world.h"
#include "common/activate_company.h"
#include "ostrane/company/manager/comp_mgr_dialog.h"
#include "ostrane/company/relogin.h"
#include "ostrane/core/association_links.h"
#include "ostrane/core/feature_links.h"
#include "common/stored_companies.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/kernel/cursor.h"
#include "win/messages.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"

// Declared here by hand, so both signatures have to stay in step with the definitions. Relogin
// writes its text into the caller's buffer, which the test below sizes with kReloginTextCapacity.
extern "C" bool Relogin(const char* djxh, char* buffer);
extern "C" void showCompMgr(intptr_t, intptr_t, intptr_t);

namespace startup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace result = common::http_post_result;

// Added by the fixture to the two companies that the reset world already stores, so the tests
// start from three rows.
constexpr char kThirdDjxh[] = "10114403000046219901";

// Stands in for the association dialogs and writes each call into one shared list, so a test can
// check the arguments and also the order across the three methods. Each method returns false,
// which leaves the manager open after a link is followed.
struct RecordingLinks : ostrane::IAssociationLinks {
  bool ShowAssociationResults(const std::string& djxh) override {
    calls.push_back("查看 " + djxh);
    return false;
  }
  bool ShowAssociationRegistration(const common::TKjywrEntity& registration, int mode) override {
    calls.push_back("登记 " + registration.DJXH + " " + registration.KJYWRBM + " " + std::to_string(mode));
    return false;
  }
  // The parameter text is kept exactly as it arrives, so that the escaping of separators inside
  // the values can be compared.
  bool RegisterAndEnter(const std::string& params) override {
    calls.push_back("进入 " + params);
    return false;
  }
  std::vector<std::string> calls;
};

class CompanyManagerTest : public ::testing::Test {
protected:
  // The reset comes first, because the third company has to be added to the freshly filled store.
  // Its remark "12号平台" and its type "C,3" are values that the search, deletion and management
  // tests rely on.
  CompanyManagerTest() {
    world_.Reset("Demo1234");
    world_.Connection()->ExecSQLParams(
        "insert into KJYWRXXB (DJXH, KJYWRBM, KJYWRMC, BZ, JFRLX, ZGSWJG) values (?, ?, ?, ?, ?, ?)",
        {kThirdDjxh, "91440300MA5GQH9P3L", "深圳市前海云帆网约平台有限公司", "12号平台", "C,3", "14403100000"});
    ostrane::Links().associationLinks = &links_;
  }
  // The manager is freed while the recording links are still registered. The former pointer then
  // goes back into the global registry, because links_ dies with this fixture and later tests
  // would otherwise call into a destroyed object.
  ~CompanyManagerTest() override {
    manager_.reset();
    ostrane::Links().associationLinks = filedLinks_;
    rtl::SetClock(nullptr);
  }

  // Replaces the manager of an earlier call, so a reference returned before is no longer valid.
  // The parameters are "key=value" pairs separated by ";" and are set before the form is shown;
  // the message pump lets posted work finish before a test reads the grids.
  ostrane::TfrmCompMgr& Open(const std::string& params) {
    manager_.reset(vcl::Create<ostrane::TfrmCompMgr>(nullptr));
    manager_->SetParams(params);
    manager_->Show();
    vcl::Application->ProcessMessages();
    return *manager_;
  }
  grid::TAdvStringGrid& Companies() { return *manager_->vtMain; }
  grid::TAdvStringGrid& Associations() { return *manager_->vtGldjList; }
  // Starts at row 1 because row 0 is the header. An empty company list keeps one blank row, so it
  // yields a single empty text and not an empty vector.
  std::vector<std::string> Column(grid::TAdvStringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cells(col, row));
    return cells;
  }
  // Column 3 holds the DJXH. ADD_FAILURE does not stop the test, so a miss still returns row 1 and
  // the calls that follow have a row to work on.
  int RowOf(const std::string& djxh) {
    for (int row = 1; row < Companies().RowCount(); ++row) {
      if (Companies().Cells(3, row) == djxh) return row;
    }
    ADD_FAILURE() << djxh << " is not listed";
    return 1;
  }
  // Reads the store and not the grid, so the result proves what was written. Each entry is the
  // DJXH, a "|" and the remark, in the order in which the store returns the companies.
  std::vector<std::string> StoredSerials() {
    common::TKjywrEntityList companies;
    std::string error;
    EXPECT_TRUE(common::StoredCompanies(companies, error)) << error;
    std::vector<std::string> serials;
    for (const common::TKjywrEntity& company : companies) serials.push_back(company.DJXH + "|" + company.BZ);
    return serials;
  }
  // Each character of the UTF-8 text as one key.
  std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) {
      // Continuation bytes have the bit form 10xxxxxx and belong to the character before them. For
      // "天", the bytes E5 A4 A9, E5 starts a new key and A4 and A9 are appended to it. The text
      // must begin with a complete character, since back() needs a key that already exists.
      if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
        keys.back() += c;
      } else {
        keys.emplace_back(1, c);
      }
    }
    return keys;
  }
  void TypeKey(const std::string& key) { driver_.Type(*manager_, "edtSearch", key); }
  // The pump has to follow the advance: moving the virtual clock makes a timer due, and processing
  // the messages gives it its turn.
  void Pass(rtl::VirtualClock& clock, uint64_t ms) {
    clock.Advance(ms);
    vcl::Application->ProcessMessages();
  }
  // Stores one application. The demo company keeps its own number, while others get "N-" plus
  // their DJXH, so "D-ODD" is listed as "N-D-ODD". The two name columns differ on purpose: the
  // list is expected to show "名称-" with the DJXH, which is the value of nsrsbhMc.
  void Application(const std::string& sqdh, int tjzt, const std::string& spzt, const std::string& tjsj,
                   const std::string& djxh = kDemoDjxh) {
    world_.Connection()->ExecSQLParams(
        "insert into sb_dwjfwgldj (djxh, nsrsbh, nsrmc, nsrsbhMc, zgswjgmc, sqdh, tjzt, spzt, tjsj, shxyDm) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {djxh, djxh == kDemoDjxh ? kDemoNsrsbh : "N-" + djxh, "名称", "名称-" + djxh, "天河区税务局", sqdh, tjzt,
         spzt, tjsj, "S-" + djxh});
  }
  // Queues one answer and has to be called before the action that asks for it. An empty text gives
  // a successful answer without any review entry.
  void ReviewResults(const std::string& inner) {
    world_.comm->replies.push_back({.result = result::kAnsweredLater,
                                    .data = carravel::testing::ReplyMessage("<code>00000</code><sqxxList>" + inner +
                                                                            "</sqxxList>")});
  }
  std::vector<std::string> Informed() { return world_.Shown(host::MessageKind::Information); }

  LoginWorld& world_ = LoginWorld::Instance();
  vcl::driver::TestDriver driver_;
  // Member initialisers run before the constructor body, so this still captures the pointer that
  // was registered before the fixture put its own there.
  ostrane::IAssociationLinks* const filedLinks_ = ostrane::Links().associationLinks;
  RecordingLinks links_;
  std::unique_ptr<ostrane::TfrmCompMgr, vcl::Freer> manager_;
};

TEST_F(CompanyManagerTest, TheListRebuildsOnce400MsAfterTheLastKeyWithQuotedPhrasesAndBlanks) {
  rtl::VirtualClock clock;
  // Set before the form opens, so that the search delay is measured on the virtual clock from the
  // first key on.
  rtl::SetClock(&clock);
  Open("compmgr_mode=0");
  EXPECT_THAT(Column(Companies(), 2),
              ElementsAre(kDemoNsrmc, "广州市另一家公司", "深圳市前海云帆网约平台有限公司"));
  EXPECT_THAT(Column(Companies(), 8), ElementsAre("登录", "登录", "登录"));
  // The text makes eleven keys, 300 ms apart. Every key arrives before 400 ms have passed and
  // starts the delay again, so no rebuild happens although 3300 ms go by in total.
  for (const std::string& key : Keys("天河  \"12号平台\"")) {
    TypeKey(key);
    Pass(clock, 300);
  }
  // 300 ms after the last key the list is still the whole one, although the first key lies far behind.
  EXPECT_THAT(manager_->SearchWords(), IsEmpty());
  EXPECT_EQ(manager_->VisibleRows().size(), 3u);
  // 300 + 99 = 399 ms since the last key is still too early; the single millisecond after it
  // completes the 400.
  Pass(clock, 99);
  EXPECT_EQ(manager_->VisibleRows().size(), 3u);
  Pass(clock, 1);
  // The double blank produces no empty word, and the quotes are dropped from the phrase. One
  // matching word is enough for a row: the third company has "12号平台" as its remark but "天河" in
  // none of its searched fields.
  EXPECT_THAT(manager_->SearchWords(), ElementsAre("天河", "12号平台"));
  EXPECT_THAT(Column(Companies(), 2), ElementsAre(kDemoNsrmc, "深圳市前海云帆网约平台有限公司"));
  // The serial numbers are counted over the visible rows, so the third stored company becomes
  // number 2.
  EXPECT_THAT(Column(Companies(), 0), ElementsAre("1", "2"));

  // An unmatched quote runs to the end; letters are compared as typed.
  driver_.Click(*manager_, "btnReset");
  EXPECT_EQ(manager_->VisibleRows().size(), 3u);
  TypeKey("\"91440101MA5other");
  Pass(clock, 400);
  EXPECT_THAT(manager_->SearchWords(), ElementsAre("91440101MA5other"));
  EXPECT_THAT(manager_->VisibleRows(), IsEmpty());
  EXPECT_EQ(Companies().RowCount(), 2);  // one blank row
  EXPECT_EQ(Companies().Cells(2, 1), "");
  TypeKey("     ");  // the text is trimmed before the open quote runs to its end
  Pass(clock, 400);
  EXPECT_THAT(manager_->SearchWords(), ElementsAre("91440101MA5other"));

  // "重 置" empties the box and puts its placeholder back, which searches for nothing.
  driver_.Click(*manager_, "btnReset");
  manager_->RebuildVisibleRows();
  EXPECT_THAT(manager_->SearchWords(), IsEmpty());
  EXPECT_EQ(manager_->VisibleRows().size(), 3u);
}

// The box asks for the keys it searches; its prompt is no search word.
TEST_F(CompanyManagerTest, TheSearchBoxPromptsForItsKeysAndItsPromptSearchesNothing) {
  Open("compmgr_mode=0");
  EXPECT_EQ(manager_->lbl5->Caption(), "纳税人识别号：");
  EXPECT_EQ(manager_->edtSearch->Text(), "请输入纳税人识别号/纳税人名称/备注关键字");
  vcl::RenderToPng(*manager_, M7_BIN_DIR "/company_manager.png");  // kept to be looked at
  // Called directly, so the check does not depend on the search delay.
  manager_->RebuildVisibleRows();
  EXPECT_THAT(manager_->SearchWords(), IsEmpty());
  EXPECT_EQ(manager_->VisibleRows().size(), 3u);
}

// The company is made current before each opening. Clearing the journal in each round lets the
// check expect exactly one message, and the missing yes/no question shows that the refusal comes
// before any question is asked.
TEST_F(CompanyManagerTest, TheCurrentCompanyCannotBeDeletedInEitherMode) {
  common::ActivateCompany(kDemoDjxh);
  for (const char* mode : {"compmgr_mode=0", "compmgr_mode=1"}) {
    SCOPED_TRACE(mode);
    world_.ui->ClearJournal();
    Open(mode);
    // Column 1 only selects the row: a click in column 7 starts editing the remark, and one in
    // column 8 follows the operation link.
    driver_.ClickCell(*manager_, "vtMain", 1, RowOf(kDemoDjxh));
    driver_.Click(*manager_, "btnDelete");
    EXPECT_THAT(Informed(), ElementsAre("不能删除当前企业。"));
    EXPECT_TRUE(world_.Shown(host::MessageKind::YesNo).empty());
  }
  EXPECT_EQ(StoredSerials().size(), 3u);
}

TEST_F(CompanyManagerTest, DeletingAsksFirstAndReloadsTheList) {
  world_.platform->appCode = "M8";
  Open("compmgr_mode=0");
  driver_.ClickCell(*manager_, "vtMain", 2, RowOf(kOtherDjxh));
  // The answer must be queued before the click, because the question is asked and answered while
  // the click is being handled.
  world_.ui->QueueAnswer(host::kAnswerNo);
  driver_.Click(*manager_, "btnDelete");
  EXPECT_THAT(world_.Shown(host::MessageKind::YesNo), ElementsAre("确定删除？"));
  EXPECT_THAT(Informed(), IsEmpty());
  EXPECT_EQ(StoredSerials().size(), 3u);

  // Answering no has left the row selected, so the second attempt needs no new click in the grid.
  world_.ui->QueueAnswer(host::kAnswerYes);
  driver_.Click(*manager_, "btnDelete");
  EXPECT_THAT(StoredSerials(), ElementsAre(std::string(kDemoDjxh) + "|常用", std::string(kThirdDjxh) + "|12号平台"));
  EXPECT_THAT(Column(Companies(), 3), ElementsAre(kDemoDjxh, kThirdDjxh));
  EXPECT_THAT(Informed(), IsEmpty());

  // Nothing left to choose.
  world_.Connection()->ExecSQL("delete from KJYWRXXB");
  // The table was emptied behind the manager's back, so a new one is opened to load the empty
  // list.
  Open("compmgr_mode=0");
  driver_.Click(*manager_, "btnDelete");
  EXPECT_THAT(Informed(), ElementsAre("请选择需要删除的代收单位。"));
}

// The last column depends on mode, company type and application code. In management mode the
// current company gets an empty cell for type "3" and "切换地区" for "C,3", which becomes empty again
// under "M8". In mode 0 the current company shows "登录" like the others.
TEST_F(CompanyManagerTest, ManagementModeMarksTheCurrentCompanysOperation) {
  world_.Connection()->ExecSQLParams("update KJYWRXXB set JFRLX = ? where DJXH = ?", {"3", kDemoDjxh});
  common::ActivateCompany(kDemoDjxh);
  Open("compmgr_mode=1");
  EXPECT_THAT(Column(Companies(), 8), ElementsAre("", "登录", "登录"));
  // A hand over the links, none over the empty cell.
  EXPECT_EQ(Companies().CellCursor(8, 2), vcl::crHandPoint);
  EXPECT_NE(Companies().CellCursor(8, 1), vcl::crHandPoint);

  common::ActivateCompany(kThirdDjxh);
  // A precondition for the next check, so the test stops here if the activation did not bring the
  // type "C,3" with it.
  ASSERT_EQ(common::GetIKjywrInfo()->GetJfrlx(), "C,3");
  Open("compmgr_mode=1");
  EXPECT_THAT(Column(Companies(), 8), ElementsAre("登录", "登录", "切换地区"));
  world_.platform->appCode = "M8";
  Open("compmgr_mode=1");
  EXPECT_THAT(Column(Companies(), 8), ElementsAre("登录", "登录", ""));
  Open("compmgr_mode=0");
  EXPECT_THAT(Column(Companies(), 8), ElementsAre("登录", "登录", "登录"));
}

TEST_F(CompanyManagerTest, AnEditedRemarkIsStoredWithItsQuotes) {
  Open("compmgr_mode=0");
  const int row = RowOf(kOtherDjxh);
  driver_.ClickCell(*manager_, "vtMain", 7, row);
  ASSERT_TRUE(Companies().EditMode());
  // The text holds both kinds of quotes. Pasted into an SQL literal, the apostrophe of "O'Brien's"
  // would end the literal early.
  Companies().InplaceEditor().SetText("O'Brien's \"备注\"");
  driver_.PressKey(*manager_, win::VK_RETURN);
  EXPECT_FALSE(Companies().EditMode());
  EXPECT_THAT(StoredSerials(), ElementsAre(std::string(kDemoDjxh) + "|常用",
                                           std::string(kOtherDjxh) + "|O'Brien's \"备注\"",
                                           std::string(kThirdDjxh) + "|12号平台"));
  // Another column does not edit.
  driver_.ClickCell(*manager_, "vtMain", 2, row);
  EXPECT_FALSE(Companies().EditMode());
}

// Four applications become three rows, one for each company. Review answers are matched by sqdh
// and override the stored state, so SQ1 passed and SQ2 pending give "部分通过". Rows run from the
// latest submission time to the earliest.
TEST_F(CompanyManagerTest, TheAssociationListMergesTheApplicationsWithTheirReviewResults) {
  common::ActivateCompany(kDemoDjxh);
  world_.Connection()->ExecSQL("delete from sb_dwjfwgldj");
  // The demo company: one passed, one still waiting (now answered as pending): partly passed.
  Application("SQ1", 1, "0", "2026-03-01 10:00:00");
  Application("SQ2", 1, "0", "2026-03-02 10:00:00");
  // Another company: its submission failed; a third with an unknown review state at the same time.
  Application("SQ3", 2, "", "2026-03-02 10:00:00", "D-FAILED");
  Application("SQ4", 3, "7", "2026-02-01 10:00:00", "D-ODD");
  // Queued before the opening, because gldj_show=1 shows the association list at once and that
  // asks for the review results.
  ReviewResults("<sq><sqdh>SQ1</sqdh><cljgcode>00000</cljgcode><spjg>1</spjg><shyj>同意</shyj></sq>"
                "<sq><sqdh>SQ2</sqdh><cljgcode>00000</cljgcode><spjg>0</spjg></sq>");
  Open("compmgr_mode=1;gldj_show=1");
  EXPECT_TRUE(Associations().Visible());
  EXPECT_FALSE(Companies().Visible());
  EXPECT_EQ(manager_->lblSwithGrid->Caption(), "单位管理→");
  EXPECT_TRUE(manager_->btnRefresh->Visible());
  EXPECT_FALSE(manager_->edtSearch->Visible());
  EXPECT_THAT(Column(Associations(), 1), ElementsAre(kDemoNsrsbh, "N-D-FAILED", "N-D-ODD"));
  EXPECT_THAT(Column(Associations(), 2), ElementsAre("名称-" + std::string(kDemoDjxh), "名称-D-FAILED", "名称-D-ODD"));
  // The demo company's row carries the later of its two times, that of SQ2.
  EXPECT_THAT(Column(Associations(), 4), ElementsAre("2026-03-02 10:00:00", "2026-03-02 10:00:00", "2026-02-01 10:00:00"));
  EXPECT_THAT(Column(Associations(), 5), ElementsAre("部分通过", "提交失败", ""));
  // The current company is not entered again.
  EXPECT_THAT(Column(Associations(), 6), ElementsAre("查看 重新提交", "查看 添加", "查看"));
  EXPECT_TRUE(world_.Shown(host::MessageKind::Error).empty());

  // Without review results the stored states stay.
  world_.comm->replies.push_back({.result = result::kFailed, .error = "网络连接失败"});
  driver_.Click(*manager_, "btnRefresh");
  EXPECT_THAT(world_.Shown(host::MessageKind::Error), ElementsAre("获取审批结果失败：网络连接失败"));
  // SQ1 was inserted with the state "0", so "部分通过" after a failed query shows that the pass from
  // the first answer was kept.
  EXPECT_THAT(Column(Associations(), 5), ElementsAre("部分通过", "提交失败", ""));
  EXPECT_FALSE(world_.platform->WaitHint().visible);

  driver_.Click(*manager_, "lblSwithGrid");
  EXPECT_TRUE(Companies().Visible());
  EXPECT_EQ(manager_->lblSwithGrid->Caption(), "参保登记关联管理→");
  EXPECT_TRUE(manager_->lblSwithGrid->Visible());  // SQ2 still waits
}

TEST_F(CompanyManagerTest, TheLinksOfARowGoThroughTheAssociationRegistration) {
  world_.Connection()->ExecSQLParams("update KJYWRXXB set JFRLX = ? where DJXH = ?", {"3", kDemoDjxh});
  common::ActivateCompany(kDemoDjxh);
  world_.Connection()->ExecSQL("delete from sb_dwjfwgldj");
  // The DJXH contains ";" and "=", the two separators of the parameter text, to check that a value
  // holding them stays in one piece. Its later time puts this company in row 1.
  Application("SQ5", 3, "1", "2026-03-03 10:00:00", "D;X=1");
  Application("SQ6", 2, "", "2026-03-01 10:00:00");
  ReviewResults("");
  Open("compmgr_mode=1;gldj_show=1");
  // Stops the test on a mismatch, since the click positions below are computed from exactly this
  // text.
  ASSERT_THAT(Column(Associations(), 6), ElementsAre("查看 添加 进入", "查看 添加"));
  const vcl::TRect cell = Associations().CellRect(6, 1);
  const vcl::TSize whole = vcl::MeasureText(Associations().Font(), "查看 添加 进入");
  // The links are drawn as one centred text. In a cell 200 wide with words 120 wide, the text
  // starts 40 from the left edge.
  const int left = cell.Left + (cell.Width() - whole.cx) / 2;
  const int middle = (cell.Top + cell.Bottom) / 2;
  // The width of one word with its blank. The words are two characters each, so the second starts
  // one such step and the third two steps after the left end; the extra 2 pixels put the click
  // inside the word.
  const int word = vcl::MeasureText(Associations().Font(), "查看 ").cx;
  driver_.ClickAt(Associations(), {left + 2, middle});
  ReviewResults("");
  driver_.ClickAt(Associations(), {left + word + 2, middle});
  driver_.ClickAt(Associations(), {left + 2 * word + 2, middle});
  driver_.ClickAt(Associations(), {cell.Left + 1, middle});  // beside the links
  // Within a value ";" becomes "&lim%" and "=" becomes "&eq%". Unescaped, "D;X=1" would be split
  // into "D" and a separate parameter X. The first two calls take the DJXH as it is.
  EXPECT_THAT(links_.calls, ElementsAre("查看 D;X=1", "登记 D;X=1 N-D;X=1 1",
                                        "进入 source=compMgr;nsrsbh_auto=N-D&lim%X&eq%1;auto_sel_djxh=D&lim%X&eq%1"));
  EXPECT_EQ(manager_->ModalResult(), vcl::mrNone);
}

TEST_F(CompanyManagerTest, ALoginOutsideTheWhiteListShowsTheRefusal) {
  world_.platform->appCode = "M8";
  world_.platform->area = "13";
  // The data "0" refuses the login, and the message is the text the user has to see. The same
  // answer is queued again for Relogin, which returns the text in its buffer.
  world_.comm->replies.push_back({.result = result::kAnsweredLater, .data = "0", .message = "该单位不在白名单内"});
  Open("compmgr_mode=0");
  driver_.ClickCell(*manager_, "vtMain", 8, RowOf(kOtherDjxh));
  EXPECT_THAT(Informed(), ElementsAre("该单位不在白名单内"));
  EXPECT_EQ(manager_->ModalResult(), vcl::mrNone);
  ASSERT_EQ(world_.comm->posted.size(), 1u);
  EXPECT_EQ(world_.comm->posted[0].taskId, "0073");

  // Relogin logs in through a manager of its own, never shown.
  manager_.reset();
  world_.comm->replies.push_back({.result = result::kAnsweredLater, .data = "0", .message = "该单位不在白名单内"});
  // Filled with a byte other than zero, so the text comparison succeeds only if Relogin writes the
  // terminating zero itself.
  std::vector<char> buffer(ostrane::kReloginTextCapacity, '\x7f');
  EXPECT_FALSE(Relogin(kOtherDjxh, buffer.data()));
  EXPECT_STREQ(buffer.data(), "该单位不在白名单内");
  EXPECT_EQ(world_.comm->posted.size(), 2u);
}

TEST_F(CompanyManagerTest, TheExportOpensManagementModeAndAnotherOpeningClosesTheFirst) {
  common::ActivateCompany(kThirdDjxh);
  std::vector<std::string> firstActions, secondActions;
  ostrane::TfrmCompMgr* first = nullptr;
  // Registered before showCompMgr, because that call returns only after the dialog has closed. The
  // second handler is registered inside the first, where the second opening takes place while the
  // first dialog is still running.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    first = dynamic_cast<ostrane::TfrmCompMgr*>(&dialog);
    // Inside the lambda a failed ASSERT leaves only the lambda, not the test around it.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ostrane::CurrentCompMgr(), first);
    EXPECT_TRUE(first->IsManagementMode());
    EXPECT_EQ(first->lblSysTitle->Caption(), "单位管理");
    // Copied while the dialog exists, since the manager is gone once showCompMgr has returned.
    firstActions = Column(*first->vtMain, 8);
    driver_.OnNextModal([&](vcl::TCustomForm& second) {
      EXPECT_NE(&second, first);
      EXPECT_EQ(ostrane::CurrentCompMgr(), &second);
      EXPECT_EQ(first->ModalResult(), vcl::mrCancel);  // closed by the second opening
      secondActions = Column(*dynamic_cast<ostrane::TfrmCompMgr&>(second).vtMain, 8);
      driver_.Close(second);
    });
    showCompMgr(0, 0, 0);
  });
  showCompMgr(0, 0, 0);
  EXPECT_THAT(firstActions, ElementsAre("登录", "登录", "切换地区"));
  EXPECT_EQ(secondActions, firstActions);
  EXPECT_EQ(ostrane::CurrentCompMgr(), nullptr);
  // Both handlers have been used, so both dialogs really opened.
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
}

}  // namespace
}  // namespace startup_test
