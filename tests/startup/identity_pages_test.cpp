// The identity pages over Carravel's real services and the scripted communication object: the identity
// check page in the company-login and registration flows (kinds of the area, the kind remembered, the
// refusal in the hint box, the clock check, the hidden CA row), the declaration-password pages and the
// check dialog that sends the password as typed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/service_accessors.h"
#include "common/view_class_registry.h"
#include "controls/brel_panel.h"
#include "controls/label_w.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "login_world.h"
#include "ostrane/company/register_form.h"
#include "ostrane/core/login_company_name.h"
#include "ostrane/core/flow_page.h"
#include "ostrane/identity/check_pwd_page.h"
#include "ostrane/identity/modify_pwd_page.h"
#include "ostrane/identity/set_pwd_page.h"
#include "ostrane/core/validate_sbmm_dialog.h"
#include "dialogs/login_hint.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "rtl/date_time_format.h"
#include "rtl/encoding.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/label.h"
#include "vcl/controls/page_control.h"
#include "vcl/controls/quilon_edit.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"

namespace startup_test {
namespace {

namespace fs = std::filesystem;
using carravel::testing::ScriptedReply;
using common::http_post_result::kAnsweredLater;
using common::http_post_result::kFailed;
using ::testing::ElementsAre;

// MD5 of the GBK bytes, from Python's hashlib.
constexpr char kDemoPassword[] = "012345";
constexpr char kDemoDigest[] = "d6a9a933c8aafc51e55ac0662b6e4d4a";
// The two blanks are part of what is hashed, so this differs from kDemoDigest. The check dialog
// must post this value, which shows that it sends the password untrimmed.
constexpr char kBlankedDigest[] = "08b3c012fc418acfc7836159497ad4ea";  // " 012345 "

// A page that notes that the flow reached it and ends the flow.
template <const char* kName>
class ReachedPage : public ostrane::TFlowPage {
public:
  explicit ReachedPage(vcl::TComponent* owner) : TFlowPage(owner) {}
  // The function-local static gives one class object per kName, so the registry and ClassType()
  // refer to the same one.
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls = vcl::MakeComponentClass<ReachedPage>(kName, &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  // The container creates the page itself and the tests hold no instance, so the count is static:
  // one per kName, shared by all tests of the process. The fixture's constructor sets it back to
  // 0.
  static inline int reached = 0;

protected:
  void LoadLayout() override {}
  // Counts arrivals. Together with the empty Next(), the flow stops here until the dialog is
  // closed, and ShowRegisterDialog then returns false.
  void Prepare() override { ++reached; }
  void Next() override {}
};
// A string literal cannot be a template argument; a named array at namespace scope can.
constexpr char kGlqrName[] = "TGlqrTestPage";
using GlqrPage = ReachedPage<kGlqrName>;

// A test first queues the gateway's replies in the order of the requests it expects, then opens
// the dialog with an answer registered for it, works the page inside that answer, and finally
// compares the posted tasks, the saved kind and the messages shown. World, settings and database
// outlive a single test, so the constructor puts back what the tests change.
class IdentityPagesTest : public ::testing::Test {
protected:
  // Reset comes first, because everything after it works on the services and the settings of the
  // world it sets up.
  IdentityPagesTest() {
    world_.Reset("Demo1234");
    ostrane::SetLoginCompanyName(kDemoNsrmc);
    // Whatever the flow opens under this view name is now the counting page, so a test can see
    // that an unconfirmed association led there without needing the real page.
    common::RegisterViewClass(&GlqrPage::StaticClass(), "ostrane_glqr");
    GlqrPage::reached = 0;
    // Starting as administrator gives the client-user test something to observe: that login has to
    // turn it to false.
    common::GetIUserRightsService()->SetAdmin(true);
    ForgetAssociation();
  }
  // The service keeps a confirmed association in the settings; each test asks again.
  void ForgetAssociation() {
    std::string file;
    world_.platform->GetSettingsFile("M7", file);
    // The entry is per company. An emptied value makes the flow ask 0041 again, which the expected
    // task lists count on.
    world_.funcs->WriteSetting(file, "glqr", kDemoDjxh, "");
  }
  // Takes away what the CA test and EnableMobileLogin leave on disk, so that a later test does not
  // run with their driver or switch. Both calls accept a path that does not exist, so tests that
  // made neither need no special case.
  ~IdentityPagesTest() override {
    fs::remove_all(world_.Folder() + "AppComs/Difference/4401");
    fs::remove(world_.Folder() + "AppComs/Difference/Differ.json");
  }
  // Mobile login possible: Shenzhen, the employer edition, "sjhmdlEnable" on; the company's switch as given.
  void EnableMobileLogin(const char* dxdl) {
    fs::create_directories(world_.Folder() + "AppComs/Difference");
    rtl::testing::WriteBytes(world_.Folder() + "AppComs/Difference/Differ.json", R"({"sjhmdlEnable":"1"})");
    world_.platform->area = "4403";
    // This is an update, so the demo company's row must already be there; with dxdl "0" the SMS
    // tab starts hidden behind the container's link, with "1" it is offered at once.
    world_.Connection()->ExecSQLParams("update KJYWRXXB set dxdl = ? where djxh = ?", {dxdl, kDemoDjxh});
  }
  // Two handlers of the company, as the gateway lists them.
  void ReplyStaff() {
    Reply(kAnsweredLater,
          rtl::Base64Encode("<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><code>00000</code><dwbsryxxList>"
                            "<bsry><bsryId>B1</bsryId><xm>陈晓明</xm><sfzjhm>h</sfzjhm><sfzjlx>201</sfzjlx>"
                            "<sjhm>13800001111</sjhm><gw>办税员</gw></bsry>"
                            "<bsry><bsryId>B2</bsryId><xm>李娜</xm><sfzjhm>h</sfzjhm><sfzjlx>201</sfzjlx>"
                            "<sjhm>13900002222</sjhm><gw>财务负责人</gw></bsry></dwbsryxxList></taxML>"));
  }

  // A list with one company, the demo one. glqr is "1" for a confirmed association and "0" for an
  // unconfirmed one, which sends the flow on to the association page.
  static std::string Registrations(const char* glqr) {
    return std::string(R"([{"jcxx":{"djxh":")") + kDemoDjxh + R"(","nsrsbh":")" + kDemoNsrsbh + R"(","nsrMc":")" +
           kDemoNsrmc + R"(","jfrlx":"3"},"kzxx":{"glqr":")" + glqr + R"("}}])";
  }
  // Appends to the script, so the calls in a test must stand in the order in which the pages will
  // post: for a plain login that is association, login, refresh.
  void Reply(int32_t result, const std::string& data, const std::string& error = "") {
    world_.comm->replies.push_back(ScriptedReply{.result = result, .data = data, .error = error});
  }
  // The association question and the company refresh answered with the registration.
  void ReplyRegistrations(const char* glqr = "1") { Reply(kAnsweredLater, Registrations(glqr)); }
  // "1" lets the login finish; "0" marks the password as temporary and brings up the change page.
  void ReplyLogin(const char* sflsmm = "1") {
    Reply(kAnsweredLater, std::string(R"({"sflsmm":")") + sflsmm + R"(","token":"t"})");
  }
  // The tests compare the whole list in order, so a request too many, missing or out of turn fails
  // them.
  std::vector<std::string> PostedTasks() const {
    std::vector<std::string> tasks;
    for (const auto& post : world_.comm->posted) tasks.push_back(post.taskId);
    return tasks;
  }
  // Looks at the first post with this task only; a repeated task's later bodies are not read. The
  // two fallback texts tell a request that lacks the member from one that was never sent.
  std::string PostedMember(const std::string& taskId, const std::string& member) const {
    for (const auto& post : world_.comm->posted) {
      if (post.taskId == taskId) return rtl::ParseJson(post.body).value(member, std::string("(none)"));
    }
    return "(not posted)";
  }
  std::string SavedKind() {
    std::string file, value;
    world_.platform->GetSettingsFile("M7", file);
    world_.funcs->ReadSetting(file, "yzfs", kDemoDjxh, "", value);
    return value;
  }
  void SaveKind(const std::string& kind) {
    std::string file;
    world_.platform->GetSettingsFile("M7", file);
    world_.funcs->WriteSetting(file, "yzfs", kDemoDjxh, kind);
  }
  static std::string LoginParams() {
    return std::string("flow_type=login;djxh=") + kDemoDjxh + ";nsrsbh=" + kDemoNsrsbh + ";nsrmc=" + kDemoNsrmc;
  }
  // Runs the company-login container; act works on its identity check page.
  bool RunLogin(const std::function<void(ostrane::TfrmRegister&, ostrane::TfrmCheckPwd&)>& act,
                const std::string& params = LoginParams()) {
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      auto& form = static_cast<ostrane::TfrmRegister&>(dialog);
      auto* page = dynamic_cast<ostrane::TfrmCheckPwd*>(form.Container().GetCurrentPage());
      EXPECT_NE(page, nullptr);
      if (page != nullptr) act(form, *page);
      // After a refusal the form is still open, and without this close the modal call would not
      // return. A finished flow has already hidden it.
      if (dialog.Visible()) dialog.Close();
    });
    return ostrane::ShowRegisterDialog(params);
  }
  // "确定" with the password typed; the hint box, when one is expected, is read and closed.
  void Confirm(ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page, const std::string& password,
               bool hinted = false) {
    // The text is that of the latest confirmation only; a test that confirms twice must check
    // hinted_ in between.
    hinted_.clear();
    // An empty password leaves the box untouched, which serves the flows that use another tab or
    // hide the box.
    if (!password.empty()) driver_.Type(page, "edtPassword", password);
    if (hinted) {
      // The hint box is modal and opens inside the click on the button below, so its answer must
      // be waiting before that click.
      driver_.OnNextModal([this](vcl::TCustomForm& dialog) {
        auto& hint = static_cast<dialogs::TfrmLoginHint&>(dialog);
        for (int i = 0; i < hint.pnlFlow->ControlCount(); ++i) {
          // The captions are joined as they are, with no separator added, which is why the
          // expected hints end in a blank. The reference cast throws if the panel holds anything
          // but labels.
          hinted_ += dynamic_cast<vcl::TLabel&>(*hint.pnlFlow->Controls(i)).Caption();
        }
        driver_.Click(hint, "btnCancel");
      });
    }
    driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
    // A hint that was expected but did not appear leaves its answer queued. Checking here fails
    // the right step instead of letting that answer catch a later dialog.
    EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  }

  LoginWorld& world_ = LoginWorld::Instance();
  vcl::driver::TestDriver driver_;
  std::string hinted_;
};

TEST_F(IdentityPagesTest, TheDeclarationPasswordLogsTheCompanyInAndLeavesNoPasswordInTheFlow) {
  ReplyRegistrations();
  ReplyLogin();
  ReplyRegistrations();
  // The placeholder differs from both "" and "(none)", so the final comparison with "" passes only
  // if the lambda ran and the flow data held an empty entry.
  std::string sbmmAfter = "(unread)";
  EXPECT_TRUE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    EXPECT_EQ(form.lbl_title->Caption(), "安全认证");
    EXPECT_EQ(page.lblNsrsbh->Caption(), kDemoNsrsbh);
    EXPECT_EQ(page.lblNsrmc->Caption(), kDemoNsrmc);
    EXPECT_FALSE(page.pnlYzfs->Visible());  // "申报密码" alone
    EXPECT_EQ(page.lblMm->Caption(), "申报密码：");
    EXPECT_FALSE(page.pnlTabSelect->Visible());
    Confirm(form, page, kDemoPassword);
    sbmmAfter = form.Container().GetDataVO()->GetString("sbmm", "(none)");
  }));
  EXPECT_EQ(hinted_, "");
  EXPECT_THAT(PostedTasks(), ElementsAre("0041", "0024", "0041"));
  EXPECT_EQ(PostedMember("0024", "sbmm"), kDemoDigest);
  EXPECT_EQ(SavedKind(), "1");
  EXPECT_EQ(sbmmAfter, "");  // cleared when the flow finished
  EXPECT_TRUE(world_.Shown(host::MessageKind::Information).empty());
  // The debug output must contain neither form of the password: the digest is what the gateway
  // accepts, so logging it would give away as much as the plain text.
  for (const auto& line : world_.library->debugger->lines) {
    EXPECT_EQ(line.text.find(kDemoPassword), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kDemoDigest), std::string::npos) << line.text;
  }
}

TEST_F(IdentityPagesTest, ARefusalShowsInTheHintBoxAndTheKindTriedIsRememberedAllTheSame) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string hint;
  } cases[] = {
      {"refused", {.result = kFailed, .error = "申报密码错误"}, "申报密码错误 "},
      {"not json", {.result = kAnsweredLater, .data = "<html>"}, "系统异常，请稍后再试 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases run in one fixture, so the posts and the confirmed association of the first would
    // otherwise shorten or lengthen the task list of the second.
    world_.comm->Reset();
    ForgetAssociation();
    SaveKind("4");  // not offered in the area: the first kind is selected
    ReplyRegistrations();
    world_.comm->replies.push_back(c.reply);
    EXPECT_FALSE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
      Confirm(form, page, "654321", true);
      EXPECT_TRUE(form.Visible());  // the page stays for another try
    }));
    EXPECT_EQ(hinted_, c.hint);
    EXPECT_THAT(PostedTasks(), ElementsAre("0041", "0024"));
    // The saved "4" has become "1" although the login failed: the kind is stored for the attempt,
    // not for its success.
    EXPECT_EQ(SavedKind(), "1");
  }
}

TEST_F(IdentityPagesTest, TheAreasKindsAreListedAndTheLastOneUsedIsPreselected) {
  // With this setting four kinds are listed, and the saved "4" selects index 3, the last one,
  // whose name also becomes the caption of the password row.
  world_.differ->values["yzfs"] = "15";
  SaveKind("4");
  RunLogin([&](ostrane::TfrmRegister&, ostrane::TfrmCheckPwd& page) {
    EXPECT_TRUE(page.pnlYzfs->Visible());
    EXPECT_EQ(page.cbbYzfs->Items().Text(), "CA\r\nIA\r\n申报密码\r\n网厅密码\r\n");
    EXPECT_EQ(page.cbbYzfs->ItemIndex(), 3);
    EXPECT_EQ(page.lblMm->Caption(), "网厅密码：");
  });
  // An empty password is refused before anything is asked.
  world_.differ->values["yzfs"] = "0";
  RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    EXPECT_EQ(page.cbbYzfs->Items().Text(), "申报密码\r\n");
    // Three blanks count as empty. The saved kind is still "4", which this list does not offer, so
    // the message names the declaration password, the one kind left.
    Confirm(form, page, "   ");
  });
  EXPECT_THAT(world_.Shown(host::MessageKind::Information), ElementsAre("请输入申报密码。"));
  EXPECT_TRUE(world_.comm->posted.empty());
}

TEST_F(IdentityPagesTest, AHiddenCaRowPassesAnEmptyPasswordNotThePrompt) {
  // The built CA driver passes the demo company with the empty password only.
  const fs::path folder = fs::path(world_.Folder()) / "AppComs" / "Difference" / "4401";
  fs::create_directories(folder);
  // Without the overwrite option copy_file fails when a copy from an interrupted run is still in
  // the folder.
  fs::copy_file(std::string(M7_BIN_DIR) + "/libsbcadriver.so", folder / "libsbca_4401.so",
                fs::copy_options::overwrite_existing);
  rtl::testing::WriteBytes((folder / "sbCA.ini").string(),
                           std::string("[Cert]\nnsrsbh=") + kDemoNsrsbh + "\npassword=\n");
  world_.differ->values["yzfs"] = "2";
  ReplyRegistrations();
  Reply(common::http_post_result::kAnswered, "ca-token");
  ReplyRegistrations();
  EXPECT_TRUE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    // The password row is hidden for this kind, and whatever text the hidden box holds must not
    // reach the driver: the ini file's password is empty, so anything else would be refused.
    EXPECT_FALSE(page.edtPassword->Visible());
    EXPECT_FALSE(page.pnlHint->Visible());
    Confirm(form, page, "");
  }));
  EXPECT_EQ(hinted_, "");
  EXPECT_TRUE(world_.Shown(host::MessageKind::Information).empty());
  EXPECT_THAT(PostedTasks(), ElementsAre("0041", "0064", "0041"));
  EXPECT_EQ(SavedKind(), "2");
}

TEST_F(IdentityPagesTest, AGatewayOnAnotherDayFailsThePassedCheck) {
  rtl::VirtualClock clock(rtl::EncodeDateTime(2026, 3, 12, 12, 0, 0, 0));
  // The clock is local to the test and SetClock keeps its address, so it has to be set back to
  // null before the test returns.
  rtl::SetClock(&clock);
  // 04:00 GMT on the 11th is 12:00 on the 11th at UTC+8, exactly one day behind the virtual
  // clock's noon on the 12th.
  world_.comm->lastHeaders = "HTTP/1.1 200 OK\r\nDate: Wed, 11 Mar 2026 04:00:00 GMT\r\n";
  ReplyRegistrations();
  // The password itself is accepted. What fails the login is the date comparison that follows, and
  // the failed reply to 0113 leaves the header's date as the one shown.
  ReplyLogin();
  Reply(kFailed, "", "网络连接失败");  // the question for the gateway's times
  EXPECT_FALSE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    Confirm(form, page, kDemoPassword, true);
  }));
  rtl::SetClock(nullptr);
  EXPECT_EQ(hinted_, "当前服务器时间为2026年03月11日，\r\n本机时间为2026年03月12日，请修改本机时间。 ");
  EXPECT_THAT(PostedTasks(), ElementsAre("0041", "0024", "0113"));
}

TEST_F(IdentityPagesTest, ASecondConfirmationWhileTheCheckRunsDoesNothing) {
  ReplyRegistrations();
  ReplyLogin();
  ReplyRegistrations();
  int nested = 0;
  EXPECT_TRUE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    // Runs while a request is being posted, that is, in the middle of the check. The counter lets
    // only the first post re-enter the page; if that nested call got through, the task list would
    // hold more than its three entries.
    world_.comm->onPost = [&] {
      if (nested++ == 0) page.DoNext();
    };
    Confirm(form, page, kDemoPassword);
  }));
  EXPECT_THAT(PostedTasks(), ElementsAre("0041", "0024", "0041"));
}

TEST_F(IdentityPagesTest, ATemporaryPasswordLeadsToItsChangeAndAnUnconfirmedAssociationToItsPage) {
  // sflsmm "0": a temporary password, changed on the next page even with the association unconfirmed.
  ReplyRegistrations("0");
  ReplyLogin("0");
  ReplyRegistrations("0");
  Reply(kAnsweredLater, "");  // the change
  std::string hint;
  EXPECT_FALSE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    Confirm(form, page, kDemoPassword);
    // The click inside Confirm has already moved the container on, so the current page is asked
    // for again; page still refers to the check page.
    auto* modify = dynamic_cast<ostrane::TfrmModifyPwd*>(form.Container().GetCurrentPage());
    // A failed ASSERT leaves only this lambda; RunLogin then closes the form, so the test ends
    // instead of waiting in the dialog.
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(form.lbl_title->Caption(), "修改申报密码");
    hint = modify->lblHint->Caption();
    driver_.Type(*modify, "edtPassword", "Abc12345");
    driver_.Type(*modify, "edtRePassword", "Abc12345");
    driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
  }));
  EXPECT_EQ(hint, "该密码每次登录、切换单位及缴费的时候都要使用，请牢记并保管好该密码，如忘记密码请去税务部门办税大厅重置密码。");
  EXPECT_THAT(PostedTasks(), ElementsAre("0041", "0024", "0041", "0025"));
  // The old password is not typed again on the change page: its digest is carried over from the
  // check page in the flow's data.
  EXPECT_EQ(PostedMember("0025", "oldsbmm"), kDemoDigest);
  EXPECT_THAT(world_.Shown(host::MessageKind::Information), ElementsAre("修改成功"));
  EXPECT_EQ(GlqrPage::reached, 1);  // area 4401 with the association unconfirmed
}

TEST_F(IdentityPagesTest, TheCheckDialogSendsThePasswordAsTypedAndStaysOpenOnARefusal) {
  // The dialog is called below with empty arguments, and the posted djxh must then be that of the
  // current company set here.
  common::GetIKjywrInfo()->SetDjxh(kDemoDjxh);
  common::GetIKjywrInfo()->SetKjywrbm(kDemoNsrsbh);
  Reply(kFailed, "", "申报密码错误");
  ReplyLogin();
  std::string title;
  int nested = 0;
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& check = static_cast<ostrane::TfrmValidateSBMM&>(dialog);
    title = check.lblSysTitle->Caption();
    driver_.Type(check, "edtPassword", "wrong");
    vcl::RenderToPng(check, M7_BIN_DIR "/identity_check_dialog.png");
    driver_.Click(check, "btnOk");
    EXPECT_TRUE(check.Visible());
    // Installed after the first, refused attempt, so that only the second one is disturbed. Two
    // posts in total, one for each attempt, show that the nested click was ignored.
    world_.comm->onPost = [&] {
      if (nested++ == 0) driver_.Click(check, "btnOk");  // "确定" again while the first one runs
    };
    // Typing replaces the earlier "wrong"; otherwise the digest posted would not be that of "
    // 012345 " alone.
    driver_.Type(check, "edtPassword", " 012345 ");
    driver_.Click(check, "btnOk");
  });
  EXPECT_TRUE(ostrane::ValidateDeclarationPassword("", "", ""));
  // The title used when the caller passes an empty one; the second call below shows that a given
  // title is taken as it is.
  EXPECT_EQ(title, "删除办事员信息确认");
  EXPECT_THAT(world_.Shown(host::MessageKind::Information), ElementsAre("申报密码错误"));
  // An ASSERT, because the next lines index the second post.
  ASSERT_EQ(world_.comm->posted.size(), 2u);
  EXPECT_EQ(rtl::ParseJson(world_.comm->posted[1].body).value("sbmm", ""), kBlankedDigest);
  EXPECT_EQ(rtl::ParseJson(world_.comm->posted[1].body).value("djxh", ""), kDemoDjxh);

  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& check = static_cast<ostrane::TfrmValidateSBMM&>(dialog);
    title = check.lblSysTitle->Caption();
    driver_.Click(check, "btnCancel");
  });
  // No reply is queued for this call: cancelling returns false without asking the gateway.
  EXPECT_FALSE(ostrane::ValidateDeclarationPassword("安全认证", kOtherDjxh, "91882286WM5CWKLM13"));
  EXPECT_EQ(title, "安全认证");
}

// The dialog opens in its password box: the password typed and Enter checks it as 确定 does; Esc cancels.
TEST_F(IdentityPagesTest, TheCheckDialogTakesEnterAsItsOkAndEscAsItsCancel) {
  common::GetIKjywrInfo()->SetDjxh(kDemoDjxh);
  common::GetIKjywrInfo()->SetKjywrbm(kDemoNsrsbh);
  ReplyLogin();
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& check = static_cast<ostrane::TfrmValidateSBMM&>(dialog);
    // Enter is sent to the form, not to a control, so the password box must already be the active
    // one.
    EXPECT_EQ(check.ActiveControl(), check.edtPassword);
    check.edtPassword->SetText("012345");
    vcl::InputDispatcher().Key(check, win::VK_RETURN);
    EXPECT_EQ(check.ModalResult(), vcl::mrOk);
    // Reached with mrNone only if Enter did nothing; the abort then ends the modal loop, so the
    // test fails rather than hangs.
    if (check.ModalResult() == vcl::mrNone) check.SetModalResult(vcl::mrAbort);
  });
  EXPECT_TRUE(ostrane::ValidateDeclarationPassword("", "", ""));
  EXPECT_EQ(world_.comm->posted.size(), 1u);

  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    vcl::InputDispatcher().Key(dialog, win::VK_ESCAPE);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrCancel);
    if (dialog.ModalResult() == vcl::mrNone) dialog.SetModalResult(vcl::mrAbort);
  });
  EXPECT_FALSE(ostrane::ValidateDeclarationPassword("", "", ""));
  // Still the one post of the Enter part: Esc sent nothing.
  EXPECT_EQ(world_.comm->posted.size(), 1u);
}

TEST_F(IdentityPagesTest, TheSmsCodeGoesToTheChosenHandlerAndIsRefusedLocallyAfterAChange) {
  EnableMobileLogin("1");
  // The staff list comes first in the script because the page asks for it (0108) on opening,
  // before any confirmation asks for the association.
  ReplyStaff();
  Reply(kAnsweredLater, R"({"smsId":"S1","sycs":"0"})");
  ReplyRegistrations();
  Reply(kAnsweredLater, R"({"checkResult":"0","token":"t"})");
  ReplyRegistrations();
  std::string masked, post, sbmm = "(unread)";
  EXPECT_TRUE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    ASSERT_TRUE(page.pnlTabSelect->Visible());
    ASSERT_TRUE(page.btnSoft2->Visible());
    EXPECT_EQ(page.btnSoft2->Left(), page.btnSoft1->Left() + page.btnSoft1->Width() + 25);
    driver_.Click(page, "btnSoft2");
    EXPECT_EQ(page.tabLoginStyle->ActivePage(), page.sheetPhoneLogin);
    EXPECT_EQ(page.cbbXMList->Items().Text(), "陈晓明\r\n李娜\r\n");
    masked = page.lblSjhm->Caption();
    post = page.lblGw->Caption();
    vcl::RenderToPng(form, M7_BIN_DIR "/identity_sms_tab.png");
    driver_.Click(page, "btnHQYZM");
    // The button is disabled after a send, so the next attempt calls the handler directly. The
    // reply's sycs "0" is what makes that attempt end in a message instead of a second 0110.
    EXPECT_FALSE(page.btnHQYZM->Enabled());
    // The day's sends are used up: the hours left, and nothing asked.
    page.btnHQYZMClick(nullptr);
    // The code was sent to the first handler's number. With the second one chosen it is refused on
    // the page, and no 0111 goes out.
    driver_.Pick(page, "cbbXMList", "李娜");
    driver_.Type(page, "edtYZM", "123456");
    Confirm(form, page, "", true);
    EXPECT_EQ(hinted_, "切换手机号码后，请重新获取验证码。");
    // Going back to the handler who received the code makes it usable again without another send.
    driver_.Pick(page, "cbbXMList", "陈晓明");
    driver_.Type(page, "edtYZM", " 123456 ");
    Confirm(form, page, "");
    sbmm = form.Container().GetDataVO()->GetString("sbmm", "(none)");
  }));
  // The label shows the first three and the last four digits, 13800001111 as 138****1111, while
  // the request for the code carries the full number.
  EXPECT_EQ(masked, "138****1111");
  EXPECT_EQ(post, "办税员");
  EXPECT_THAT(PostedTasks(), ElementsAre("0108", "0110", "0041", "0111", "0041"));
  EXPECT_EQ(PostedMember("0110", "sjhm"), "13800001111");
  EXPECT_EQ(PostedMember("0111", "smsId"), "S1");
  // The blanks typed around the code are cut off before it is posted.
  EXPECT_EQ(PostedMember("0111", "smsCode"), "123456");
  const std::vector<std::string> infos = world_.Shown(host::MessageKind::Information);
  ASSERT_EQ(infos.size(), 1u);
  // The number of hours depends on the time of day at which the test runs, so only its form is
  // checked.
  EXPECT_THAT(infos[0], ::testing::MatchesRegex("您当天发送验证码的次数已用完，请[0-9]+小时后再获取"));
  EXPECT_EQ(sbmm, "");  // nothing typed is handed on from the SMS tab
}

// A send that fails takes the earlier code with it: that code is never checked for the handler now chosen.
TEST_F(IdentityPagesTest, AFailedSendLeavesNoCodeToCheck) {
  EnableMobileLogin("1");
  ReplyStaff();
  // With sycs "5" sends remain, so the second attempt really reaches the gateway, unlike in the
  // test above where "0" stops it.
  Reply(kAnsweredLater, R"({"smsId":"S1","sycs":"5"})");
  Reply(kFailed, "", "短信发送失败");
  ReplyRegistrations();
  EXPECT_FALSE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    driver_.Click(page, "btnSoft2");
    driver_.Click(page, "btnHQYZM");
    driver_.Pick(page, "cbbXMList", "李娜");
    page.btnHQYZMClick(nullptr);  // the count-down is the button's; the send itself is under test
    driver_.Type(page, "edtYZM", "123456");
    Confirm(form, page, "", true);
    EXPECT_EQ(hinted_, "请先获取短信验证码。");
  }));
  // The refused confirmation still asks for the association (0041), but no 0111 follows: the
  // failed send has dropped S1, and there is nothing to check.
  EXPECT_THAT(PostedTasks(), ElementsAre("0108", "0110", "0110", "0041"));
  EXPECT_EQ(PostedMember("0110", "sjhm"), "13800001111");
  EXPECT_THAT(world_.Shown(host::MessageKind::Information), ElementsAre("短信发送失败"));
}

TEST_F(IdentityPagesTest, MobileLoginSwitchedOffIsOfferedThroughTheContainersLink) {
  EnableMobileLogin("0");
  ReplyStaff();
  // The click on the link opens a question, so its answer has to be queued before the page is
  // worked.
  world_.ui->QueueAnswer(1);  // "开启"
  bool linkShown = false, linkHidden = false, smsTab = false;
  RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    EXPECT_FALSE(page.pnlTabSelect->Visible());
    linkShown = form.lblDxdl->Visible();
    driver_.Click(form, "lblDxdl");
    // The tab may appear only after the click has returned, so the test waits for it, with a
    // limit, before reading the other controls.
    driver_.WaitUntil([&] { return page.pnlTabSelect->Visible(); }, 2000);
    linkHidden = !form.lblDxdl->Visible();
    smsTab = page.tabLoginStyle->ActivePage() == page.sheetPhoneLogin && page.btnSoft2->Visible();
  });
  EXPECT_TRUE(linkShown);
  EXPECT_TRUE(linkHidden);
  EXPECT_TRUE(smsTab);
  // The switch was stored as "0" at the start, so true here means that accepting the offer was
  // saved for the company and not just shown on the page.
  EXPECT_TRUE(common::GetIKjywrService()->GetBsryxxLoginSwitch(kDemoDjxh));
  EXPECT_THAT(PostedTasks(), ElementsAre("0108"));
}

TEST_F(IdentityPagesTest, AClientUserLogsInWithTheDigestOfTheTrimmedPassword) {
  // The system parameters decide whether the user tab exists: ENABLE_ROLE_USER "Y" shows btnSoft3.
  // They have to be loaded before the page opens.
  Reply(common::http_post_result::kAnswered, R"({"menuLb":[],"JS_XTCS":{"ENABLE_ROLE_USER":"Y"}})");
  ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  // Drops the parameter request from the record, so the task list below starts with the login
  // itself.
  world_.comm->Reset();
  ReplyRegistrations();
  Reply(kAnsweredLater, R"({"sflsmm":"1","token":"t","role":"02","menuLb":[]})");
  ReplyRegistrations();
  EXPECT_TRUE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    ASSERT_TRUE(page.btnSoft3->Visible());
    driver_.Click(page, "btnSoft3");
    // Empty fields are refused before anything is asked.
    driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
    driver_.Type(page, "edtUsername", "王强");
    driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
    driver_.Type(page, "edtUserpwd", " Ab123456 ");
    driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
  }));
  // One message for each refused click, the user name being asked for before the password; neither
  // click posted anything.
  EXPECT_THAT(world_.Shown(host::MessageKind::Information), ElementsAre("请输入用户名", "请输入密码"));
  EXPECT_THAT(PostedTasks(), ElementsAre("0041", "0258", "0041"));
  EXPECT_EQ(PostedMember("0258", "username"), "王强");
  // Here the blanks typed around the password are not hashed, unlike in the check dialog.
  EXPECT_EQ(PostedMember("0258", "password"), "a0f678e73f6f4c2e0afa2140b4d7dcb0");  // MD5 of GBK "Ab123456"
  EXPECT_FALSE(common::GetIUserRightsService()->IsAdmin());  // a user login, not a company-level one
}

TEST_F(IdentityPagesTest, AUsersTemporaryPasswordIsChangedWithDigestsOnly) {
  Reply(common::http_post_result::kAnswered, R"({"menuLb":[],"JS_XTCS":{"ENABLE_ROLE_USER":"Y"}})");
  ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  world_.comm->Reset();
  ReplyRegistrations();
  Reply(kAnsweredLater, R"({"sflsmm":"0","token":"t","role":"02","menuLb":[]})");
  ReplyRegistrations();
  Reply(kAnsweredLater, "");  // the change
  std::string caption;
  // The result is true because the association is confirmed: once the temporary password has been
  // changed, the flow finishes instead of going on to the association page.
  EXPECT_TRUE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    driver_.Click(page, "btnSoft3");
    driver_.Type(page, "edtUsername", "王强");
    driver_.Type(page, "edtUserpwd", "Ab123456");
    driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
    auto* modify = dynamic_cast<ostrane::TfrmModifyPwd*>(form.Container().GetCurrentPage());
    ASSERT_NE(modify, nullptr);
    caption = form.lbl_title->Caption();
    driver_.Type(*modify, "edtPassword", "Xy987654");
    driver_.Type(*modify, "edtRePassword", "Xy987654");
    driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
  }));
  EXPECT_EQ(caption, "修改密码");
  EXPECT_THAT(PostedTasks(), ElementsAre("0041", "0258", "0041", "0261"));
  // MD5 of the GBK bytes of "Ab123456" and "Xy987654": neither password travels in plain text.
  EXPECT_EQ(PostedMember("0261", "oldPassword"), "a0f678e73f6f4c2e0afa2140b4d7dcb0");
  EXPECT_EQ(PostedMember("0261", "newPassword"), "ca5ca31eb130cb64030f4bf5e0396c42");
  // The change page does not ask for the user name; it comes from the login step.
  EXPECT_EQ(PostedMember("0261", "username"), "王强");
}

TEST_F(IdentityPagesTest, ARegistrationStoresTheCompanyOnceTheCheckPasses) {
  // The add-company page is not this test's: the registration starts on the identity check.
  common::RegisterViewClass(&ostrane::TfrmCheckPwd::StaticClass(), "ostrane_add_company");
  // With the table emptied, the existsData check at the end can be true only if this registration
  // stored the row.
  world_.Connection()->ExecSQL("delete from KJYWRXXB");
  // The company record to be stored, with upper-case member names. Base64 contains no semicolon,
  // so the whole object fits into one entry of the semicolon-separated parameters.
  const std::string item = rtl::Base64Encode(std::string(R"({"DJXH":")") + kDemoDjxh + R"(","KJYWRBM":")" +
                                             kDemoNsrsbh + R"(","KJYWRMC":")" + kDemoNsrmc + R"("})");
  ReplyRegistrations();
  ReplyLogin();
  ReplyRegistrations();
  EXPECT_TRUE(RunLogin([&](ostrane::TfrmRegister& form, ostrane::TfrmCheckPwd& page) {
    EXPECT_TRUE(form.btnPrev->Visible());  // back to the add-company page
    EXPECT_EQ(form.lbl_title->Caption(), "安全认证");
    Confirm(form, page, kDemoPassword);
  }, std::string("flow_type=register;djxh=") + kDemoDjxh + ";nsrsbh=" + kDemoNsrsbh + ";item=" + item));
  EXPECT_TRUE(common::GetIKjywrService()->existsData(kDemoDjxh));
}

TEST_F(IdentityPagesTest, TheFirstDeclarationPasswordIsSetThenTheCompanyStored) {
  // The set page starts this registration: the captcha pages before it are not this test's.
  common::RegisterViewClass(&ostrane::TfrmSetPwd::StaticClass(), "ostrane_add_company");
  world_.Connection()->ExecSQL("delete from KJYWRXXB");
  const std::string item = rtl::Base64Encode(std::string(R"({"DJXH":")") + kDemoDjxh + R"(","KJYWRBM":")" +
                                             kDemoNsrsbh + R"(","KJYWRMC":")" + kDemoNsrmc + R"("})");
  // There is no login reply in this script: setting the password is followed directly by the
  // company refresh.
  Reply(kAnsweredLater, "");  // the password set
  ReplyRegistrations();
  std::string title, shownId;
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& form = static_cast<ostrane::TfrmRegister&>(dialog);
    auto* page = dynamic_cast<ostrane::TfrmSetPwd*>(form.Container().GetCurrentPage());
    ASSERT_NE(page, nullptr);
    title = form.lbl_title->Caption();
    shownId = page->lblNsrsbh->Caption();
    // Each pair breaks a different rule: nothing typed; eight letters, long enough but of one sort
    // only; then letters with digits, which passes the rule, but with a repetition that differs in
    // the last digit.
    const struct {
      const char* password;
      const char* repetition;
    } refused[] = {{"", ""}, {"abcdefgh", "abcdefgh"}, {"Sbmm2026", "Sbmm2027"}};
    for (const auto& r : refused) {
      driver_.Type(*page, "edtPassword", r.password);
      driver_.Type(*page, "edtRePassword", r.repetition);
      driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
    }
    // Only the repetition is typed again. The posted digest is that of "Sbmm2026", so the refusal
    // before it left the password box filled.
    driver_.Type(*page, "edtRePassword", "Sbmm2026");
    driver_.Click(form, "pnlBody.pnl_bottom.btnNext");
    if (dialog.Visible()) dialog.Close();
  });
  EXPECT_TRUE(ostrane::ShowRegisterDialog(std::string("flow_type=register;djxh=") + kDemoDjxh + ";nsrsbh=" +
                                          kDemoNsrsbh + ";nsrmc=" + kDemoNsrmc + ";item=" + item));
  EXPECT_EQ(title, "设置申报密码");
  EXPECT_EQ(shownId, kDemoNsrsbh);
  EXPECT_THAT(world_.Shown(host::MessageKind::Information),
              ElementsAre("请输入申报密码。", "密码8-20位，由字母、数字和符号中的至少两种组成。",
                          "您两次输入的申报密码不一致，请重新输入。"));
  // The three refused attempts posted nothing; 0142 appears once, for the accepted pair.
  EXPECT_THAT(PostedTasks(), ElementsAre("0142", "0041"));
  EXPECT_EQ(PostedMember("0142", "data"), "b588f9de20f3e07d0353b16f66753b24");  // MD5 of GBK "Sbmm2026"
  EXPECT_TRUE(common::GetIKjywrService()->existsData(kDemoDjxh));
}

}  // namespace
}  // namespace startup_test
