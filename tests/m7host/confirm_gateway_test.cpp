// The association confirmation and the tax-handling staff end to end: the base-services plug-in loaded by
// the host's loader posts to the gateway simulator in this process; the base views are compiled into this
// program as the plug-in has them. A stored company whose association is not confirmed logs in through
// the registration container in an area that asks for the confirmation, and the flow ends on the
// confirmation page; the staff list is the one the export embeds, its editor and its delete the real ones.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/data/company_database.h"
#include "common/service_accessors.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "expect_not_logged.h"
#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "in_process_host.h"
#include "ostrane/company/confirm/qrdw_page.h"
#include "ostrane/company/register_form.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/core/tests/noting_container.h"
#include "ostrane/staff/bsry_xxcj_page.h"
#include "ostrane/staff/bsryxx_mgr_form.h"
#include "rtl/json_parse.h"
#include "vcl/controls/quilon_edit.h"
#include "rtl/base64.h"
#include "controls/brel_panel.h"
#include "grid/virtual_string_tree.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/screen.h"
#include "vcl/kernel/timer.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"

// Declared by hand with C linkage, so the nine intptr_t parameters must agree with the definition.
// The tests fill in the second one alone, the parent form's pointer cast to an integer, and pass 0
// for the others.
extern "C" void showBsryxxMgr(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                              intptr_t);

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kConfirmedDjxh[] = "10114401000046211548";
constexpr char kConfirmedNsrsbh[] = "91440101MA5CYUN8XQ";
// The numbers of the two listed members. The grid shows the middle four digits as stars, so
// 13826541234 appears as 138****1234.
constexpr char kFirstMobile[] = "13826541234";
constexpr char kSecondMobile[] = "13560287755";
constexpr char kNewMobile[] = "13900001111";

// Shares one running host between the suites and separates the tests on it: SetUp marks where a
// test's posts begin, and Shown and PostsTo then report what the test itself caused. The derived
// fixtures add the embedded staff list, the staff page in a noting container and, on top of that
// page's fixture, the unit confirmation page.
class ConfirmGatewayTest : public m7test::LastingHostSuite {
protected:
  // One host for the program: the staff suite shares the confirmation suite's.
  static void SetUpTestSuite() {
    // googletest calls this for each suite whose fixture derives from the class. The first call
    // starts the host and creates the company database; later calls must leave both alone.
    if (host_ != nullptr) return;
    StartHost({.hostScenario = M7_SOURCE_DIR "/tests/m7host/data/confirm_host.json",
               .gatewayScenario = M7_SOURCE_DIR "/tests/m7host/data/confirm_gateway.json",
               .plugins = {"libcarravel.so"},
               .differs = {}});
    const host::HostConfig& config = host_->Application().Config();
    // The database file is named after the company's djxh and made from the template with the
    // host's key. The login test works with a stored company and needs it.
    carravel::CreateCompanyDatabase(config.appFolder + carravel::kTemplateDatabaseFile, config.DatabaseFile(kConfirmedDjxh),
                                    config.databaseKey);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    // The host and its list of posts outlive a test, so the scenario starts over, the message
    // journal is emptied and the number of posts so far is kept. After 12 earlier posts posted_ is
    // 12, and PostsTo is given that as its starting point.
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
  }

  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) texts.push_back(record.text);
    return texts;
  }
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url) { return host_->PostsTo(url, posted_); }
  // The TaxML message of a staff post ("data", Base64 of the message, or the message itself).
  static std::string Message(const gateway::ReceivedPost& post) {
    const std::string data = rtl::ParseJson(post.plainBody).value("data", "");
    // A missing "data" gives an empty text, and text that does not decode is returned as it is, so
    // callers can search for the tags in either case.
    return rtl::Base64Decode(data).value_or(data);
  }
  // The condition never holds, so the whole limit of 1500 is waited out. Tests use it to let a
  // page load or a posted message arrive before they look.
  void Settle() { driver_.WaitUntil([] { return false; }, 1500); }

  vcl::driver::TestDriver driver_;
  size_t posted_ = 0;
};

TEST_F(ConfirmGatewayTest, AnUnconfirmedAssociationEndsTheLoginOnTheConfirmationPage) {
  // No confirmation kept from an earlier run: the login asks the gateway.
  host_->WriteSetting("glqr", kConfirmedDjxh, "");
  ostrane::SetLoginCompanyName("广州市天河区云帆科技有限公司");  // as the company login names it
  const std::string picture = M7_BIN_DIR "/register_glqr.png";
  std::vector<std::string> rows;
  std::vector<bool> nextEnabled;
  // The password page and the confirmation page appear in the same dialog and share one Next
  // button, so a single answer walks through both. The grid must be looked up after the wait,
  // because it belongs to the second page.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    driver_.Type(dialog, "edtPassword", "012345");
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
    Settle();  // the page loads once it shows
    auto& grid = driver_.Find<grid::TAdvStringGrid>(dialog, "grdGlqr");
    for (int row = 0; row < grid.RowCount(); ++row) {
      rows.push_back(grid.Cells(0, row) + "|" + grid.Cells(1, row) + "|" + grid.Cells(2, row) + "|" +
                     grid.Cells(3, row));
    }
    auto& next = driver_.Find<controls::TNuvSpeedButton>(dialog, "pnlBody.pnl_bottom.btnNext");
    vcl::RenderToPng(dialog, picture);
    // Four states are noted: on arrival, ticked, unticked and ticked again, hence false, true,
    // false, true below. The box must end up ticked, or the final click on Next would meet a
    // disabled button.
    nextEnabled.push_back(next.Enabled());
    driver_.Click(dialog, "chkConfirm");
    nextEnabled.push_back(next.Enabled());
    driver_.Click(dialog, "chkConfirm");  // unticked again
    nextEnabled.push_back(next.Enabled());
    driver_.Click(dialog, "chkConfirm");
    nextEnabled.push_back(next.Enabled());
    vcl::RenderToPng(dialog, M7_BIN_DIR "/register_glqr_ticked.png");
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
  });
  EXPECT_TRUE(ostrane::ShowRegisterDialog(std::string("flow_type=login;djxh=") + kConfirmedDjxh + ";nsrsbh=" + kConfirmedNsrsbh +
                                          ";nsrmc=广州市天河区云帆科技有限公司"))
      << ::testing::PrintToString(Shown());
  // Zero means that the queued answer was used, so the dialog did open and the vectors below were
  // filled by it.
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  EXPECT_THAT(rows, ElementsAre("社保经办机构|单位编号|主管税务机关|缴费人类型",
                                "广州市天河区社会保险基金管理中心|44010012345|国家税务总局广州市天河区税务局|用人单位",
                                "广州市医疗保障局天河分局|44010012399|国家税务总局广州市天河区税务局|用人单位"));
  EXPECT_THAT(nextEnabled, ElementsAre(false, true, false, true));
  const std::vector<gateway::ReceivedPost> commits = PostsTo("dkdj/dwgl/glgxqr");
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(rtl::ParseJson(commits[0].plainBody).value("djxh", ""), kConfirmedDjxh);
  EXPECT_EQ(commits[0].verdict, gateway::SignatureVerdict::kValid);
  EXPECT_THAT(Shown(), IsEmpty());
}

// The staff list as the export embeds it in the host's window: masked mobile numbers, the links, and the
// editor that changes a member's post only after the SMS code to the member's number was confirmed.
class StaffGatewayTest : public ConfirmGatewayTest {
protected:
  void SetUp() override {
    ConfirmGatewayTest::SetUp();
    // The company has to be set before the export is called, since the list is read for it when
    // shown. The base SetUp runs first, so that this query counts among the test's own posts.
    common::GetIKjywrInfo()->SetDjxh(kConfirmedDjxh);
    parent_ = vcl::Create<vcl::TForm>(nullptr);
    parent_->SetBounds(0, 0, 900, 500);
    parent_->Show();
    showBsryxxMgr(0, reinterpret_cast<intptr_t>(parent_), 0, 0, 0, 0, 0, 0, 0);
  }
  void TearDown() override { parent_->Free(); }

  ostrane::TfrmBsryxxMgr& View() { return driver_.Find<ostrane::TfrmBsryxxMgr>(*parent_, "frmBsryxxMgr"); }
  grid::TAdvStringGrid& Grid() { return *View().Grid(); }
  void ClickCell(int col, int row) { grid::testing::ClickCellCentre(Grid(), col, row); }
  std::vector<std::string> Row(int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < Grid().ColCount(); ++col) cells.push_back(Grid().Cells(col, row));
    return cells;
  }

  vcl::TForm* parent_ = nullptr;
};

TEST_F(StaffGatewayTest, TheListShowsMaskedNumbersAndChangesAMemberAfterTheSmsCheck) {
  const int forms = vcl::Screen->FormCount();
  showBsryxxMgr(0, 0, 0, 0, 0, 0, 0, 0, 0);  // no parent: nothing is shown
  // Without a parent the call must not leave even a hidden form behind, which the number of forms
  // would reveal.
  EXPECT_EQ(vcl::Screen->FormCount(), forms);
  ASSERT_EQ(Grid().RowCount(), 3);
  EXPECT_THAT(Row(1), ElementsAre("1", "陈晓梅", "财务", "138****1234", "编辑", "删除"));
  EXPECT_THAT(Row(2), ElementsAre("2", "林志强", "人事", "135****7755", "编辑", "删除"));
  vcl::RenderToPng(*parent_, M7_BIN_DIR "/staff_list.png");

  // The mobile number is not changed, yet a code must still be fetched and entered before OK.
  // Sending comes before typing, and the save follows the check of the code.
  driver_.OnNextModal([&](vcl::TCustomForm& editor) {
    driver_.Pick(editor, "cbbGw", "人事");
    driver_.Click(editor, "btnHQYZM");
    driver_.Type(editor, "edtYZM", "246810");
    vcl::RenderToPng(editor, M7_BIN_DIR "/staff_edit.png");
    driver_.Click(editor, "btnOK");
  });
  ClickCell(ostrane::TfrmBsryxxMgr::kColEdit, 1);
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  EXPECT_THAT(Shown(), IsEmpty());

  const std::vector<gateway::ReceivedPost> sends = PostsTo("dkdj/dx/szyzmhq");
  ASSERT_EQ(sends.size(), 1u);
  // The list shows the number masked, but the code has to go to the full one.
  EXPECT_EQ(rtl::ParseJson(sends[0].plainBody).value("sjhm", ""), kFirstMobile);
  const std::vector<gateway::ReceivedPost> checks = PostsTo("dkdj/dx/szyzmjy");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(rtl::ParseJson(checks[0].plainBody).value("smsCode", ""), "246810");
  const std::vector<gateway::ReceivedPost> saves = PostsTo("dkdj/bsry/bsrybc");
  ASSERT_EQ(saves.size(), 1u);
  const std::string message = Message(saves[0]);
  // One service address takes three kinds of change, told apart by czlx: 2 for this edit, 1 for
  // the new member and 3 for the deletion in the tests below. An edit or a deletion carries the id
  // of the listed member.
  EXPECT_THAT(message, HasSubstr("<czlx>2</czlx>"));
  EXPECT_THAT(message, HasSubstr("<gw>人事</gw>"));
  EXPECT_THAT(message, HasSubstr("<bsryId>{6A1F0C2E-1B7D-4C55-9E31-2D5B8C0F7A11}</bsryId>"));
  EXPECT_EQ(PostsTo("dkdj/bsry/bsrycx").size(), 2u);  // read when shown, and again after the save
  m7test::ExpectNotIn(host_->LogText(), {kFirstMobile, kSecondMobile, "陈晓梅", "林志强"}, "host log");
}

// Mobile numbers the editor refuses before any code is sent, and one with dashes it takes as its digits.
TEST_F(StaffGatewayTest, TheEditorRefusesBadMobileNumbersBeforeSendingACode) {
  struct Case {
    std::string typed, told;
  };
  // "1380013800" has ten digits, one too few; "23800138000" has eleven but starts with 2; blanks
  // alone count as no number; the fourth belongs to the second listed member. An empty told means
  // that no message is expected. The accepted number has to stay last, because takenAs is read
  // after the loop.
  const std::vector<Case> cases{{"1380013800", "手机号码不正确！"},
                                {"23800138000", "手机号码不正确！"},
                                {"  ", "请输入手机号码！"},
                                {kSecondMobile, "您输入的手机号码已经存在！"},
                                {"139-0000 1111", ""}};
  std::vector<std::string> told;
  std::string takenAs;
  driver_.OnNextModal([&](vcl::TCustomForm& editor) {
    driver_.Type(editor, "edtXm", "王五");
    driver_.Pick(editor, "cbbGw", "财务");
    for (const Case& c : cases) {
      // Emptied for each case, so that an empty journal means the number was accepted. Otherwise
      // the last case would still find the refusal of the one before.
      host_->Application().Services().ui->ClearJournal();
      driver_.Find<vcl::TCustomEdit>(editor, "edtPhone").SetText(c.typed);
      driver_.Click(editor, "btnHQYZM");
      const std::vector<std::string> shown = Shown();
      told.push_back(shown.empty() ? "" : shown.back());
    }
    takenAs = driver_.Find<vcl::TCustomEdit>(editor, "edtPhone").Text();
    vcl::RenderToPng(editor, M7_BIN_DIR "/staff_add.png");
    driver_.Click(editor, "btnCancel");
  });
  driver_.Click(View(), "btnAdd");
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.told);
  EXPECT_EQ(told, expected);
  EXPECT_EQ(takenAs, kNewMobile);
  const std::vector<gateway::ReceivedPost> sends = PostsTo("dkdj/dx/szyzmhq");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(rtl::ParseJson(sends[0].plainBody).value("sjhm", ""), kNewMobile);
  EXPECT_THAT(PostsTo("dkdj/bsry/bsrybc"), IsEmpty());
}

// Deleting asks for the declaration password first; refused, nothing is sent.
TEST_F(StaffGatewayTest, DeletingNeedsTheDeclarationPassword) {
  driver_.OnNextModal([&](vcl::TCustomForm& check) { driver_.Click(check, "btnCancel"); });
  ClickCell(ostrane::TfrmBsryxxMgr::kColDelete, 2);
  EXPECT_THAT(PostsTo("dkdj/bsry/bsrybc"), IsEmpty());

  driver_.OnNextModal([&](vcl::TCustomForm& check) {
    driver_.Type(check, "edtPassword", "012345");
    driver_.Click(check, "btnOk");
  });
  // The cancelled check left the member in place, so the same row is clicked again, now with the
  // password given.
  ClickCell(ostrane::TfrmBsryxxMgr::kColDelete, 2);
  const std::vector<gateway::ReceivedPost> saves = PostsTo("dkdj/bsry/bsrybc");
  ASSERT_EQ(saves.size(), 1u);
  const std::string message = Message(saves[0]);
  EXPECT_THAT(message, HasSubstr("<czlx>3</czlx>"));
  EXPECT_THAT(message, HasSubstr("<sjhm>13560287755</sjhm>"));
  EXPECT_THAT(message, HasSubstr("<bsryId>{0B3E9D47-5C2A-4F86-A1D3-7E4F6B9C2D58}</bsryId>"));
}

}  // namespace

namespace {

// The staff page of the registration container, in a container of the test.
class StaffPageGatewayTest : public ConfirmGatewayTest {
protected:
  // The container's data names the company and the kind of flow, and is filled before Init hands
  // the container to the page. A second call makes another page in the same container and moves
  // page_ to it; the earlier page stays with owner_.
  ostrane::TfrmBsryXxcj& Open(const std::string& flowType) {
    container_.data->SetString("djxh", kConfirmedDjxh);
    container_.data->SetString("nsrsbh", kConfirmedNsrsbh);
    container_.data->SetString("flow_type", flowType);
    page_ = vcl::Create<ostrane::TfrmBsryXxcj>(owner_.get());
    page_->Init(&container_);
    page_->Show();
    return *page_;
  }
  void Fill(const std::string& name, const std::string& post, const std::string& mobile) {
    driver_.Type(*page_, "edtXm", name);
    driver_.Pick(*page_, "cbbGw", post);
    driver_.Type(*page_, "edtPhone", mobile);
  }
  bool LoginSwitch() { return common::GetIKjywrService()->GetBsryxxLoginSwitch(kConfirmedDjxh); }

  ostrane::testing::NotingContainer container_;
  // Members are destroyed in reverse order, so owner_ frees the pages while container_, whose
  // address they were given, still exists. It must stay declared after container_.
  std::unique_ptr<vcl::TComponent, vcl::Freer> owner_{vcl::Create<vcl::TComponent>(nullptr)};
  ostrane::TfrmBsryXxcj* page_ = nullptr;
};

TEST_F(StaffPageGatewayTest, InTheLoginFlowANewMemberIsSavedAndTheCheckPageComesBack) {
  auto& page = Open("login");
  EXPECT_TRUE(page.GetModuleInfo().PrevVisible);
  Fill("王五", "财务", "139-0000 1111");
  EXPECT_EQ(page.edtPhone->Text(), kNewMobile);  // the dashes and the blank gone as they were typed
  driver_.Click(page, "btnHQYZM");
  driver_.Type(page, "edtYZM", "13579");
  page.DoNext();
  EXPECT_THAT(Shown(), IsEmpty());
  // In the login flow the page hands over to the password check and the flow goes on, so finished
  // stays 0; in the registration flow the same step ends it.
  EXPECT_THAT(container_.shown, ElementsAre("ostrane_check_pwd"));
  EXPECT_EQ(container_.finished, 0);
  const std::vector<gateway::ReceivedPost> saves = PostsTo("dkdj/bsry/bsrybc");
  ASSERT_EQ(saves.size(), 1u);
  const std::string message = Message(saves[0]);
  EXPECT_THAT(message, HasSubstr("<czlx>1</czlx>"));
  EXPECT_THAT(message, HasSubstr(std::string("<sjhm>") + kNewMobile + "</sjhm>"));
  // A new member has no id known beforehand, so its form alone is checked: braces around 36
  // characters, each a digit, a capital from A to F or a dash.
  EXPECT_THAT(message, ::testing::ContainsRegex("<bsryId>\\{[0-9A-F-]{36}\\}</bsryId>"));
  EXPECT_TRUE(LoginSwitch());
}

// The same mobile number and post as a listed member: nothing is sent, even under another name; the
// switch is still stored and the registration flow ends.
TEST_F(StaffPageGatewayTest, AListedMemberWithTheSamePostIsLeftAsItIs) {
  auto& page = Open("register");
  EXPECT_FALSE(page.GetModuleInfo().PrevVisible);
  page.DoPrev();
  EXPECT_THAT(container_.shown, IsEmpty());
  // The name differs from the listed 陈晓梅 in one character, while the number and the post are those
  // of that member; these two decide that nothing needs saving.
  Fill("陈小梅", "财务", kFirstMobile);
  driver_.Click(page, "rdoDisablePhoneLogin");
  driver_.Click(page, "btnHQYZM");
  driver_.Type(page, "edtYZM", "13579");
  page.DoNext();
  EXPECT_THAT(Shown(), IsEmpty());
  EXPECT_EQ(container_.finished, 1);
  EXPECT_THAT(PostsTo("dkdj/bsry/bsrybc"), IsEmpty());
  EXPECT_FALSE(LoginSwitch());
}

TEST_F(StaffPageGatewayTest, TheCodeMustBeSentToTheNumberShown) {
  auto& page = Open("register");
  Fill("王五", "人事", kNewMobile);
  page.DoNext();
  driver_.Click(page, "btnHQYZM");
  // The timer's handler is called 60 times in place of waiting. The number box must be open for
  // editing again afterwards, as the change of number below supposes.
  for (int second = 0; second < 60; ++second) page.tmrCountdownTimer(nullptr);  // the count-down ends
  EXPECT_TRUE(page.edtPhone->Enabled());
  page.edtPhone->SetText("13900002222");
  driver_.Type(page, "edtYZM", "13579");
  // The code went to 13900001111 but the box now holds 13900002222, so the page refuses by itself
  // and the code is not sent to be checked.
  page.DoNext();
  EXPECT_THAT(Shown(), ElementsAre("请先获取短信验证码。", "切换手机号码后，请重新获取验证码。"));
  EXPECT_THAT(PostsTo("dkdj/dx/szyzmjy"), IsEmpty());
  EXPECT_EQ(container_.finished, 0);
}

}  // namespace

namespace {

// The unit confirmation page in a container of the test; the identity page it hands on to is noted.
class QrdwGatewayTest : public StaffPageGatewayTest {
protected:
  void SetUp() override {
    StaffPageGatewayTest::SetUp();
    // The link is shared by the whole program and the lambda holds this fixture, so TearDown must
    // put the former function back; a later call would otherwise reach a destroyed object.
    ostrane::Links().chooseIdentityPage = [this](const std::string& djxh, const std::string&,
                                                 ostrane::IFlowContainerView&) {
      chosen_.push_back(djxh);
      return true;
    };
  }
  void TearDown() override { ostrane::Links().chooseIdentityPage = filedChooser_; }

  ostrane::TfrmQrdw& OpenQrdw(const std::string& djxh, const std::string& payerKinds) {
    container_.data->SetString("djxh", djxh);
    container_.data->SetString("nsrsbh", kConfirmedNsrsbh);
    // The page gets its entry as Base64 of a small JSON object. With "3" as payerKinds, JFRLX is
    // "3", while DJXH and KJYWRBM repeat the djxh and nsrsbh set above.
    container_.data->SetString("item", rtl::Base64Encode(R"({"DJXH":")" + djxh + R"(","KJYWRBM":")" + kConfirmedNsrsbh +
                                                         R"(","JFRLX":")" + payerKinds + R"("})"));
    qrdw_ = vcl::Create<ostrane::TfrmQrdw>(owner_.get());
    qrdw_->Init(&container_);
    qrdw_->Show();
    // Loading starts from a timer after Show. The wait, limited to 5000, ends when that timer is
    // off, so that the tests can read the result.
    driver_.WaitUntil([this] { return !qrdw_->tmrInit->Enabled(); }, 5000);
    return *qrdw_;
  }
  std::vector<std::string> Column(int column) {
    std::vector<std::string> texts;
    for (size_t row = 0; row < qrdw_->vtMain->RootNodeCount(); ++row) texts.push_back(qrdw_->CellText(row, column));
    return texts;
  }

  ostrane::TfrmQrdw* qrdw_ = nullptr;
  // Copied while the fixture is constructed, before SetUp replaces the link, so it holds the
  // function that TearDown restores.
  const decltype(ostrane::FeatureLinks::chooseIdentityPage) filedChooser_ = ostrane::Links().chooseIdentityPage;
  std::vector<std::string> chosen_;
};

TEST_F(QrdwGatewayTest, OnlyRegistrationsInNormalOrIrregularStateAreListed) {
  auto& page = OpenQrdw("10114401000099990001", "3");
  EXPECT_TRUE(page.LastLoadSucceeded());
  EXPECT_FALSE(page.pnlRetry->Visible());
  // The numbers run over the listed rows without a gap, while the offices in column 4 go from the
  // first to the third.
  EXPECT_THAT(Column(0), ElementsAre("1", "2"));
  EXPECT_THAT(Column(4), ElementsAre("第一税务所", "第三税务所"));
  EXPECT_THAT(Column(5), ElementsAre("正常", "非正常"));
  EXPECT_THAT(Column(6), ElementsAre("用人单位", "用人单位"));
  EXPECT_THAT(Column(1), ElementsAre(kConfirmedNsrsbh, kConfirmedNsrsbh));
  vcl::RenderToPng(page, M7_BIN_DIR "/register_qrdw.png");
  page.DoNext();
  EXPECT_THAT(chosen_, ElementsAre("10114401000099990001"));
}

// A refused employer query skips the construction-project query; the user may still go on.
TEST_F(QrdwGatewayTest, ARefusedQueryShowsItsErrorAndTheUserMayGoOn) {
  auto& page = OpenQrdw("10114401000099990002", "34");
  EXPECT_FALSE(page.LastLoadSucceeded());
  // A failed load shows in three places: LastLoadSucceeded, the retry panel with its error text,
  // and a list without rows.
  EXPECT_TRUE(page.pnlRetry->Visible());
  EXPECT_THAT(page.lblError->Caption(), HasSubstr("单位登记信息查询失败"));
  EXPECT_EQ(page.vtMain->RootNodeCount(), 0u);
  EXPECT_THAT(PostsTo("dkdj/dwgl/gcxmcbdjcx"), IsEmpty());
  page.DoNext();
  EXPECT_THAT(chosen_, ElementsAre("10114401000099990002"));
}

TEST_F(QrdwGatewayTest, AssociatingAnotherUnitAsksForItsType) {
  auto& page = OpenQrdw("10114401000099990001", "3");
  // The chosen type decides which page the container is asked for; rbCjdw leads to
  // ostrane_cjdwcbjfxxgl.
  driver_.OnNextModal([&](vcl::TCustomForm& choice) {
    driver_.Click(choice, "rbCjdw");
    driver_.Click(choice, "btnOK");
  });
  driver_.Click(page, "btnGldj");
  EXPECT_THAT(container_.shown, ElementsAre("ostrane_cjdwcbjfxxgl"));
}

}  // namespace

namespace {

// With one member nothing can be deleted; with none ("2C005") only the title row is left.
TEST_F(StaffGatewayTest, TheLastMemberCannotBeDeletedAndAnEmptyListKeepsItsTitleRow) {
  common::GetIKjywrInfo()->SetDjxh("10114401000099990003");
  // SetUp has already loaded another company's list, so changing the company must be followed by a
  // new load.
  View().LoadStaff();
  ASSERT_EQ(Grid().RowCount(), 2);
  EXPECT_THAT(Row(1), ElementsAre("1", "周丽", "财务", "137****2222", "编辑", ""));
  ClickCell(ostrane::TfrmBsryxxMgr::kColDelete, 1);  // no password asked, nothing sent
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  EXPECT_THAT(PostsTo("dkdj/bsry/bsrybc"), IsEmpty());

  common::GetIKjywrInfo()->SetDjxh("10114401000099990004");
  View().LoadStaff();
  EXPECT_EQ(Grid().RowCount(), 1);
  // A VCL grid needs fewer fixed rows than rows in all. With the title row as the only one nothing
  // may be fixed, hence 0.
  EXPECT_EQ(Grid().FixedRows(), 0);
  EXPECT_THAT(Shown(), IsEmpty());
  vcl::RenderToPng(*parent_, M7_BIN_DIR "/staff_list_empty.png");
}

}  // namespace

namespace {

// The identity check page as the container's current page: it notes the messages posted to it.
class TNotedPage : public vcl::TForm {
public:
  using vcl::TForm::TForm;
  // Notes both parameters of the one message the test is about, then passes each message on, since
  // the form needs them to work as a window.
  void WndProc(vcl::TMessage& message) override {
    if (message.Msg == ostrane::kStaffSmsTabMessage) posted.emplace_back(message.WParam, message.LParam);
    vcl::TForm::WndProc(message);
  }
  std::vector<std::pair<uintptr_t, intptr_t>> posted;
};

class CurrentPageContainer : public ostrane::testing::NotingContainer {
public:
  vcl::TCustomForm* GetCurrentPage() override { return current; }
  vcl::TCustomForm* current = nullptr;
};

TEST_F(StaffPageGatewayTest, AfterSavingInTheLoginFlowTheCheckPageOpensItsSmsTab) {
  // Open and Fill work with container_ and page_, so their steps are written out here for a
  // container that has a current page. That page is set before DoNext, which is when the message
  // to it is due.
  CurrentPageContainer container;
  std::unique_ptr<TNotedPage, vcl::Freer> check(vcl::Create<TNotedPage>(nullptr));
  container.current = check.get();
  container.data->SetString("djxh", kConfirmedDjxh);
  container.data->SetString("nsrsbh", kConfirmedNsrsbh);
  container.data->SetString("flow_type", "login");
  auto* page = vcl::Create<ostrane::TfrmBsryXxcj>(owner_.get());
  page->Init(&container);
  page->Show();
  driver_.Type(*page, "edtXm", "王五");
  driver_.Pick(*page, "cbbGw", "人事");
  driver_.Type(*page, "edtPhone", kNewMobile);
  driver_.Click(*page, "btnHQYZM");
  driver_.Type(*page, "edtYZM", "13579");
  page->DoNext();
  // The message is posted, so it arrives once messages are processed again; without the wait the
  // noted list could still be empty.
  Settle();
  EXPECT_THAT(container.shown, ElementsAre("ostrane_check_pwd"));
  EXPECT_THAT(check->posted, ElementsAre(std::make_pair(uintptr_t{1}, intptr_t{1})));
}

// No sends left, or the gateway's "10416": the registration flow ends at the staff page.
TEST_F(StaffPageGatewayTest, ExhaustedSendsEndTheRegistrationFlow) {
  auto& page = Open("register");
  Fill("王五", "人事", "13900003333");
  driver_.Click(page, "btnHQYZM");  // sent; none left now
  EXPECT_EQ(container_.finished, 0);
  // No code has been typed, yet the page does not ask for one: with no sends left it ends the
  // flow, and no code check is posted.
  page.DoNext();
  EXPECT_EQ(container_.finished, 1);
  EXPECT_THAT(PostsTo("dkdj/dx/szyzmjy"), IsEmpty());

  // The second page uses the same container, so the count goes on from 1 to 2. Here the click
  // itself ends the flow on the gateway's refusal, and the one message shown comes from this half.
  auto& again = Open("register");
  Fill("王五", "人事", "13900004444");
  driver_.Click(again, "btnHQYZM");
  EXPECT_EQ(container_.finished, 2);
  EXPECT_THAT(Shown(), ElementsAre(HasSubstr("10416")));
}

}  // namespace
