// The declaration-password set-up: the company-level change at the tax authority, a client user's change
// as MD5 digests, the checks of the new password (not of the old one), the field lengths, and the password
// fields' frames, clipboard emptying and eyes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/intf/cskz_gz_service_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/unused_kjywr_service.h"
#include "common/user_rights_items.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "controls/tests/edit_frame_probe.h"
#include "ostrane/modules/password_setup/eye_pictures.h"
#include "ostrane/modules/password_setup/tests/eye_picture_probe.h"
#include "ostrane/modules/tests/startup_host.h"
#include "ostrane/modules/password_setup/sb_pwd_setup_dialog.h"
#include "rtl/interfaced_object.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/image_list.h"
#include "vcl/layout/layout_library.h"
#include "vcl/testing/test_driver.h"
#include "win/clipboard.h"
#include "win/messages.h"

namespace ostrane::testing {
namespace {

// SetUp gives these two values to the company fake; the tests expect them again, in this order, at
// the front of the recorded changes.
constexpr char kSbPwdDjxh[] = "10114403000046211548";
constexpr char kSbPwdNsrsbh[] = "91440300MA5FXK7Q2B";

class SbPwdKjywr : public common::testing::UnusedKjywrService {
public:
  // `refusal` decides both results: empty means success, and any other text is returned as the
  // error. The call is recorded in either case, its four arguments joined by "|".
  bool modifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& oldPassword,
                   const std::string& newPassword, std::string& error) override {
    calls.push_back(djxh + "|" + nsrsbh + "|" + oldPassword + "|" + newPassword);
    error = refusal;
    return refusal.empty();
  }
  std::vector<std::string> calls;
  std::string refusal;
};

// A client user's rights: a company-level login unless `admin` is false; keeps the change it was asked.
class SbPwdUserRights : public rtl::InterfacedObject<common::IUserRightsService> {
public:
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>&) override {}
  bool IsRoleUserEnabled() override { return true; }
  bool IsAdmin() override { return admin; }
  void GetUserRole(std::string&) override {}
  void GetUserName(std::string& name) override { name = "zhangsan"; }
  void GetRoleList(rtl::ComPtr<common::IuserRolePzItems>&) override {}
  void SetAdmin(bool) override {}
  void SetUserRole(const std::string&) override {}
  void SetUserName(const std::string&) override {}
  void ApplyUserRights() override {}
  void NewUserItems(rtl::ComPtr<common::IuserRightsItems>&) override {}
  // Hands out a real item, so that the names and digests the form puts into it can be read back in
  // synModifyUser.
  void NewUserItem(rtl::ComPtr<common::IuserRightsItem>& user) override {
    user = rtl::MakeCom<common::TuserRightsItem>();
  }
  bool synUserLogin(const std::string&, common::IuserRightsItem*, host::IProgressView*, bool&) override { return false; }
  bool synGetUserList(rtl::ComPtr<common::IuserRightsItems>&, host::IProgressView*) override { return false; }
  bool synAddUser(common::IuserRightsItem*, host::IProgressView*) override { return false; }
  // Keeps only the latest change, as one text: company number, operation, user name, old password,
  // new password. It accepts whatever it is given, so a refusal cannot be tried through this fake.
  bool synModifyUser(const std::string& djxh, const std::string& czlx, host::IProgressView*,
                     common::IuserRightsItem* user) override {
    change = djxh + "|" + czlx + "|" + user->GetUsername() + "|" + user->GetPassword() + "|" + user->GetNewPassword();
    return true;
  }
  bool synCheckUserPassword(common::IuserRightsItem*, host::IProgressView*) override { return false; }
  void GetRoleName(const std::string&, std::string&) override {}
  void GetYxbzText(const std::string&, std::string&) override {}
  bool synGetUserRoleList(bool, host::IProgressView*) override { return false; }

  bool admin = true;
  std::string change;
};

// Answers each rule query with the caller's own default, so the form runs on its built-in rules
// and no test depends on stored settings.
class SbPwdRules : public rtl::InterfacedObject<common::ICskzGzService> {
public:
  bool UpdateCskzGz(const std::string&, std::string&, host::IProgressView*, int32_t) override { return true; }
  void GetCskzValue(const std::string&, const std::string& defaultValue, std::string& value) override {
    value = defaultValue;
  }
};

// One instance for each fake type, kept to the end of the program because Detach drops the pointer
// that would release it. State therefore carries over from test to test, and SetUp has to clear
// whatever a test may have changed.
template <typename T>
T& SbPwdSingleton() {
  static auto* instance = rtl::MakeCom<T>().Detach();
  return *instance;
}

class SbPwdSetupTest : public ::testing::Test {
protected:
  // Registers the fakes under the interface ids the form's accessors look up, then resets them.
  // This has to come before ShownForm, as does any change to `rights.admin`, since the form
  // already shows a different hint for a user's login.
  void SetUp() override {
    auto& instances = TheStartupHost().library->instances;
    instances[{common::IKjywrService::IID, ""}] = rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrService*>(&kjywr));
    instances[{common::IKjywrInfo::IID, ""}] = rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrInfo*>(&company));
    instances[{common::IUserRightsService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IUserRightsService*>(&rights));
    instances[{common::ICskzGzService::IID, ""}] = rtl::ComPtr<rtl::IInterface>(static_cast<common::ICskzGzService*>(&rules));
    TheStartupHost().ui->ClearJournal();
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    // Set anew for each test, because the company fake is shared as well.
    company.company.DJXH = kSbPwdDjxh;
    company.company.KJYWRBM = kSbPwdNsrsbh;
    kjywr.calls.clear();
    kjywr.refusal.clear();
    rights.admin = true;
    rights.change.clear();
  }
  void TearDown() override { vcl::LayoutLibrary::Global().SetFolder(previousForms); }

  // The form belongs to `host` and is freed with it. Enter works on `form`, so this has to be
  // called first.
  TfrmSBPwdSetup& ShownForm() {
    form = vcl::Create<TfrmSBPwdSetup>(host.get());
    form->SetParent(host.get());
    host->Show();
    form->Show();
    return *form;
  }
  void Enter(const std::string& oldPassword, const std::string& password, const std::string& repetition) {
    form->edtOldPassword->SetText(oldPassword);
    form->edtPassword->SetText(password);
    form->edtRePassword->SetText(repetition);
  }
  std::vector<std::string> Informed() const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : TheStartupHost().ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  // Taken at construction, before SetUp points the library at the source tree's forms.
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  SbPwdKjywr& kjywr = SbPwdSingleton<SbPwdKjywr>();
  common::testing::FakeKjywrInfo& company = SbPwdSingleton<common::testing::FakeKjywrInfo>();
  SbPwdUserRights& rights = SbPwdSingleton<SbPwdUserRights>();
  SbPwdRules& rules = SbPwdSingleton<SbPwdRules>();
  std::unique_ptr<vcl::TForm, vcl::Freer> host{vcl::Create<vcl::TForm>(nullptr)};
  TfrmSBPwdSetup* form = nullptr;
  vcl::driver::TestDriver driver;
};

TEST_F(SbPwdSetupTest, CompanyLoginChangesTheDeclarationPasswordWithTrimmedTexts) {
  TfrmSBPwdSetup& view = ShownForm();
  EXPECT_EQ(view.lblHint->Caption(),
            "该密码每次登录、切换单位及缴费的时候都要使用，请牢记并保管好该密码，如忘记密码请去税务部门办税大厅重置密码。");
  // The blanks around the old and the new password must not reach the service: " 1 " arrives as
  // "1", " abcd1234 " as "abcd1234".
  Enter(" 1 ", " abcd1234 ", "abcd1234");
  driver.Click(*view.btnSave);
  EXPECT_EQ(kjywr.calls, std::vector<std::string>{std::string(kSbPwdDjxh) + "|" + kSbPwdNsrsbh + "|1|abcd1234"});
  EXPECT_EQ(Informed(), std::vector<std::string>{"修改成功"});
  // Checked after the success and again after the refusal, since either way the user must be able
  // to save once more.
  EXPECT_TRUE(view.btnSave->Enabled());
  // The second click reuses the texts entered above. It gets as far as the service only because a
  // successful save leaves the fields filled; with empty fields the answer would be the request
  // for a new password.
  kjywr.refusal = "原申报密码错误";
  driver.Click(*view.btnSave);
  EXPECT_EQ(Informed().back(), "原申报密码错误");
  EXPECT_TRUE(view.btnSave->Enabled());
}

TEST_F(SbPwdSetupTest, UserLoginChangesTheUsersPasswordAsDigests) {
  // Has to precede ShownForm: the hint checked next is the shorter one, without the advice to
  // reset the password at the tax office.
  rights.admin = false;
  TfrmSBPwdSetup& view = ShownForm();
  EXPECT_EQ(view.lblHint->Caption(), "该密码每次登录、切换单位及缴费的时候都要使用，请牢记并保管好该密码。");
  Enter("Demo1234", "abcd1234", "abcd1234");
  driver.Click(*view.btnSave);
  // MD5 of "Demo1234" and of "abcd1234".
  EXPECT_EQ(rights.change, std::string(kSbPwdDjxh) +
                               "|1|zhangsan|fd6138204c4eb1dd19e63896c1557e27|e19d5cd5af0378da05f63f891c7467af");
  // A user's change goes through the rights service alone; the company's declaration password is
  // not touched.
  EXPECT_TRUE(kjywr.calls.empty());
  EXPECT_EQ(Informed(), std::vector<std::string>{"修改成功"});
}

TEST_F(SbPwdSetupTest, NewPasswordIsCheckedAndTheOldOneIsNot) {
  struct SbPwdCase {
    std::string password, repetition, shown;
  };
  // The cases fail in turn on an empty password, on 21 characters where the rule allows 20, and on
  // a repetition of nine characters against eight. The second can occur because the field itself
  // takes up to sixty.
  const std::vector<SbPwdCase> cases = {
      {"", "", "请输入新申报密码。"},
      {"abcdefghij1234567890X", "abcdefghij1234567890X", "密码8-20位，由字母、数字和符号中的至少两种组成。"},
      {"abcd1234", "abcd12345", "您两次输入的申报密码不一致，请重新输入。"},
  };
  TfrmSBPwdSetup& view = ShownForm();
  for (const SbPwdCase& c : cases) {
    TheStartupHost().ui->ClearJournal();
    // The old password is empty in every case, yet each message is about the new one, which shows
    // that the old one is not checked.
    Enter("", c.password, c.repetition);
    driver.Click(*view.btnSave);
    EXPECT_EQ(Informed(), std::vector<std::string>{c.shown}) << c.password;
  }
  EXPECT_TRUE(kjywr.calls.empty());
  // With a valid new password the save goes through although the old field is still empty; judging
  // the old password is left to the service.
  Enter("", "abcd1234", "abcd1234");
  driver.Click(*view.btnSave);
  EXPECT_EQ(kjywr.calls.size(), 1u);
}

TEST_F(SbPwdSetupTest, FieldsTakeSixtyCharacters) {
  TfrmSBPwdSetup& view = ShownForm();
  const std::string sixty(60, 'a');
  // Sixty-one characters are typed and the last, the only "b", must be missing.
  driver.Type(*view.edtPassword, sixty + "b");
  EXPECT_EQ(view.edtPassword->Text(), sixty);
}

TEST_F(SbPwdSetupTest, EnteringAFieldEmptiesTheClipboardAndPaintsOnlyItsFrameBlue) {
  TfrmSBPwdSetup& view = ShownForm();
  const std::vector<vcl::TQuilonEditEx*> fields = {view.edtOldPassword, view.edtPassword, view.edtRePassword};
  for (vcl::TQuilonEditEx* entered : fields) {
    // Filled again for each field, so that an empty clipboard can only come from entering that
    // field.
    win::SetClipboardText("copied secret");
    driver.Focus(*entered);
    EXPECT_EQ(win::GetClipboardText(), "") << entered->Name();
    // The frames are painted on the panel and not by the edits, so the panel is rendered after the
    // focus has moved and each frame's colour is read from that picture.
    const vcl::Surface panel = vcl::RenderToSurface(*view.brelpnlFrame);
    for (vcl::TQuilonEditEx* field : fields) {
      const vcl::TColor frame = controls::testing::EditFrameAbove(panel, *field);
      // Three entered fields times three checked ones: the field just left must have lost its
      // focus mark too, not only the new one gained it.
      EXPECT_EQ(view.FrameFocused(*field), field == entered) << entered->Name() << " " << field->Name();
      if (field == entered) {
        EXPECT_TRUE(controls::testing::IsFocusBlue(frame)) << field->Name() << " " << frame;
      } else {
        EXPECT_TRUE(controls::testing::IsFrameGrey(frame)) << field->Name() << " " << frame;
      }
    }
  }
  // The repetition was entered last. Moving the focus to something that is no password field must
  // clear its frame as well.
  driver.Focus(*view.btnSave->Parent());
  EXPECT_FALSE(view.FrameFocused(*view.edtRePassword));
}

TEST_F(SbPwdSetupTest, AnEyeShowsItsOwnFieldOnlyWhileHeld) {
  TfrmSBPwdSetup& view = ShownForm();
  struct SbPwdEye {
    vcl::TImage* eye;
    vcl::TQuilonEditEx* field;
  };
  const std::vector<SbPwdEye> eyes = {
      {view.imgPwdVisilbe, view.edtOldPassword}, {view.img1, view.edtPassword}, {view.img2, view.edtRePassword}};
  for (const SbPwdEye& held : eyes) {
    // The message goes straight to the image, with a point inside it, so neither the pointer nor
    // the focus has to move. The button stays down until the matching WM_LBUTTONUP below.
    held.eye->Perform(win::WM_LBUTTONDOWN, 0, win::MAKELPARAM(4, 4));
    for (const SbPwdEye& other : eyes) {
      const bool shown = other.field == held.field;
      // In Wingdings the letter "l" is drawn as a bullet. Character and font therefore have to
      // change together: the letter in a normal font would show a row of l's, and plain text in
      // Wingdings would be unreadable.
      EXPECT_EQ(other.field->PasswordChar(), shown ? "" : "l") << held.eye->Name() << " " << other.field->Name();
      EXPECT_EQ(other.field->Font().Name() == "Wingdings", !shown) << held.eye->Name() << " " << other.field->Name();
    }
    held.eye->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(4, 4));
    // Checked before the next eye is pressed, so each turn starts with all three fields hidden.
    EXPECT_EQ(held.field->PasswordChar(), "l") << held.eye->Name();
    EXPECT_EQ(held.field->Font().Name(), "Wingdings") << held.eye->Name();
  }
}

// The list's first picture is the closed eye and its second the open one; with a picture missing the
// list stays empty and an image keeps what it showed.
TEST(SbPwdEyePicturesTest, PicturesKeepTheirIndexAndAMissingOneLoadsNone) {
  std::unique_ptr<vcl::TImageList, vcl::Freer> list(vcl::Create<vcl::TImageList>(nullptr));
  std::unique_ptr<vcl::TImage, vcl::Freer> eye(vcl::Create<vcl::TImage>(nullptr));
  LoadEyePictures(*list, M7_SOURCE_DIR "/resources/mirex/");
  ShowEyePicture(*list, *eye, kEyeClosed);
  EXPECT_TRUE(ShowsTheClosedEye(*eye));
  ShowEyePicture(*list, *eye, kEyeOpen);
  // Leaves the open eye in the image, which the second half of the test relies on.
  EXPECT_FALSE(ShowsTheClosedEye(*eye));

  std::unique_ptr<vcl::TImageList, vcl::Freer> none(vcl::Create<vcl::TImageList>(nullptr));
  LoadEyePictures(*none, M7_SOURCE_DIR "/resources/");
  // Asks for the closed eye while the open one is showing. Had the picture been loaded, the probe
  // would now answer true; false means that the image kept what it had.
  ShowEyePicture(*none, *eye, kEyeClosed);
  EXPECT_FALSE(ShowsTheClosedEye(*eye));
}

}  // namespace
}  // namespace ostrane::testing
