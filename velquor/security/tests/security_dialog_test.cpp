// The security verification: the kinds an area allows and their order, the dialog's picker and password
// panel, the passwords checked through the services, the regional CA driver (built stand-in and a
// library without its export) and the tax-control device's crypt control.

#include "velquor/security/security_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/service_accessors.h"
#include "common/tests/fake_kjywr_info.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "host/platform_manager.h"
#include "ole/crypt_ctl.h"
#include "ole/ole_registry.h"
#include "rtl/encoding.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/controls/image.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/testing/test_driver.h"
#include "win/clipboard.h"
#include "win/messages.h"
#include "grid/tests/grid_test_support.h"
#include "common/ca_verify.h"
#include "common/crypt_ctl_check.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/fake_user_rights.h"
#include "common/tests/unused_kjywr_service.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;

// Also the key under which the dialog saves the chosen kind, so SavedKind reads with it.
constexpr char kCompanyDjxh[] = "10114403000012345678";
constexpr char kNsrsbh[] = "91440300MA5FXK7Q2B";

std::vector<std::string> Items(const std::vector<TSecurityKind>& kinds) {
  std::vector<std::string> items;
  for (const TSecurityKind& kind : kinds) items.push_back(kind.item);
  return items;
}

TEST(SecurityKindsTest, BitsAreOfferedInTheOrderCaIaPasswordHall) {
  using Items_ = std::vector<std::string>;
  // 5 is 1 + 4, the password and the hall password. The second argument changes the texts of bit 1
  // and leaves the other rows alone.
  EXPECT_EQ(Items(AllowedSecurityKinds(5, true)), (Items_{"申报密码", "网厅密码"}));
  EXPECT_EQ(Items(AllowedSecurityKinds(5, false)), (Items_{"密码", "网厅密码"}));
  EXPECT_EQ(Items(AllowedSecurityKinds(15, true)), (Items_{"CA", "IA", "申报密码", "网厅密码"}));
  // 16 matches no row of the table, so the list is empty rather than falling back to a password.
  EXPECT_TRUE(AllowedSecurityKinds(16, true).empty());
  EXPECT_EQ(AllowedSecurityKinds(1, false)[0].emptyMessage, "请输入密码。");
  EXPECT_EQ(ParseYzfs(""), 1);
  EXPECT_EQ(ParseYzfs("五"), 1);
  // A number followed by other text is not read as 5; the whole value must be a number.
  EXPECT_EQ(ParseYzfs("5x"), 1);
  EXPECT_EQ(ParseYzfs("12"), 12);
}

// Writes down each call with its arguments and answers by failWith: empty passes, any other text
// refuses and comes back as the error.
class FakeAccounts : public common::testing::UnusedKjywrService {
public:
  bool verifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                   std::string& error) override {
    asked.push_back("verifySBPwd " + djxh + " " + nsrsbh + " " + password);
    error = failWith;
    return failWith.empty();
  }
  bool loginByWtmm_JS(const std::string& djxh, const std::string& password, std::string& error) override {
    asked.push_back("loginByWtmm_JS " + djxh + " " + password);
    error = failWith;
    return failWith.empty();
  }
  std::vector<std::string> asked;
  std::string failWith;
};

// Gives the dialog a platform for area 4403 and fakes for the services it asks. A test sets the
// area's options in differ->values under "4403/<option>" before it calls Show, because the dialog
// reads them while it is created and shown.
class SecurityTest : public ::testing::Test {
protected:
  SecurityTest() {
    host::HostConfig config = services.Config();
    config.areaCode = "4403";
    config.subAppFolders[config.appCode] = services.folder.Path() + "/AppModules/MIREX/";
    platform = rtl::MakeCom<host::PlatformManager>(config);
    services.library->NamedRegister(host::IPlatformManager::IID, "Default", platform.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.library->Register(common::IKjywrService::IID, static_cast<common::IKjywrService*>(accounts.Get()));
    services.library->Register(common::IUserRightsService::IID, rights.Get());
    company->SetDjxh(kCompanyDjxh);
    company->SetKjywrbm(kNsrsbh);
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    // Comes after the registrations, so that the accessors fetch this test's services and keep
    // none from an earlier test.
    common::ReleaseServiceAccessors();
    ole::ClearCryptCtlCalls();
  }
  // The crypt device and the control's registration outlive the fixture. One test removes the
  // control and registers a factory that yields null, so both are put back for the next test.
  ~SecurityTest() override {
    ole::SetCryptDevice({});
    ole::InstallCryptCtl();
  }

  std::string AppFolder() {
    std::string appCode, folder;
    platform->GetAppCode(appCode);
    platform->GetSubAppFolder(appCode, folder);
    EXPECT_FALSE(folder.empty());
    return folder;
  }
  // The built library as the area's CA driver, with the certificate it finds beside it.
  void InstallDriver(const std::string& built, const std::string& area, const std::string& ini) {
    const fs::path folder = fs::path(AppFolder()) / "AppComs" / "Difference" / area;
    fs::create_directories(folder);
    // Area 4403 gets libsbca_4403.so. Overwriting lets one test install a broken driver first and
    // a working one later.
    fs::copy_file(std::string(M7_BIN_DIR) + "/" + built, folder / ("libsbca_" + area + ".so"),
                  fs::copy_options::overwrite_existing);
    rtl::testing::WriteBytes((folder / "sbCA.ini").string(), rtl::Utf8ToGbk(ini));
  }
  // Reads the section and key the dialog writes; an empty answer means that no kind was saved.
  std::string SavedKind() {
    std::string file, appCode, value;
    platform->GetAppCode(appCode);
    platform->GetSettingsFile(appCode, file);
    services.host.baseFuncs->ReadSetting(file, "yzfs", kCompanyDjxh, "", value);
    return value;
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    // Emptied on each call, so a test sees just the texts shown since it last asked.
    services.host.ui->ClearJournal();
    return texts;
  }
  // Shows the dialog and hands it to act; answers what ShowSecurityDialog answered.
  bool Show(const std::function<void(TFrmSecurity&)>& act) {
    // Set up before ShowSecurityDialog, which returns only after the dialog has closed.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmSecurity&>(form);
      act(dialog);
      // A dialog still open after act would keep ShowModal waiting, so it is cancelled here. A
      // check that fails therefore makes Show answer false.
      if (dialog.ModalResult() == vcl::mrNone) driver.Click(dialog, "btnCancel");
    });
    return ShowSecurityDialog();
  }

  // Declared first: the constructor and the members after it rely on it, and it is destroyed last.
  testing::ViewServices services;
  rtl::ComPtr<host::PlatformManager> platform;
  rtl::ComPtr<testing::FakeDiffer> differ = rtl::MakeCom<testing::FakeDiffer>();
  rtl::ComPtr<FakeAccounts> accounts = rtl::MakeCom<FakeAccounts>();
  rtl::ComPtr<testing::FakeUserRights> rights = rtl::MakeCom<testing::FakeUserRights>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  vcl::driver::TestDriver driver;
};

TEST_F(SecurityTest, AnAreaOfFiveOffersTwoKindsAndRemembersTheOneThatPassed) {
  differ->values["4403/yzfs"] = "5";
  std::vector<std::string> offered;
  EXPECT_TRUE(Show([&](TFrmSecurity& dialog) {
    for (int i = 0; i < dialog.cbbYzfs->Items().Count(); ++i) offered.push_back(dialog.cbbYzfs->Items()[i]);
    EXPECT_TRUE(dialog.cbbYzfs->Visible());
    EXPECT_EQ(dialog.cbbYzfs->ItemIndex(), 0);
    EXPECT_EQ(dialog.lblMm->Caption(), "申报密码：");
    // No password has been typed yet: the click warns and leaves the dialog open, so the steps
    // below work on the same dialog.
    driver.Click(dialog, "btnOk");
    driver.Pick(dialog, "cbbYzfs", "网厅密码");
    EXPECT_EQ(dialog.lblMm->Caption(), "网厅密码：");
    driver.Type(dialog, "edtPassword", "  pw1  ");
    driver.Click(dialog, "btnOk");
  }));
  EXPECT_EQ(offered, (std::vector<std::string>{"申报密码", "网厅密码"}));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"请输入申报密码。"}));
  // A single entry: the click with the empty box did not reach a service, and the blanks around
  // pw1 were dropped.
  EXPECT_EQ(accounts->asked, (std::vector<std::string>{std::string("loginByWtmm_JS ") + kCompanyDjxh + " pw1"}));
  EXPECT_EQ(SavedKind(), "4");
  EXPECT_EQ(platform->WaitHint().shown, (std::vector<std::string>{"请稍候"}));

  // The saved kind is chosen next time; a kind the area no longer allows gives the first.
  Show([&](TFrmSecurity& dialog) { EXPECT_EQ(dialog.cbbYzfs->Text(), "网厅密码"); });
  // The dialog before this was cancelled, so 4 is still the saved kind. 9 is 8 + 1, which lacks
  // it, and IA heads the list.
  differ->values["4403/yzfs"] = "9";
  Show([&](TFrmSecurity& dialog) { EXPECT_EQ(dialog.cbbYzfs->Text(), "IA"); });
}

TEST_F(SecurityTest, PasswordsAreCheckedByTheCompanyOrTheOperatorAndFailuresKeepTheDialogOpen) {
  differ->values["4403/yzfs"] = "1";
  accounts->failWith = "[E1]申报密码错误";
  EXPECT_FALSE(Show([&](TFrmSecurity& dialog) {
    driver.Type(dialog, "edtPassword", "abc");
    driver.Click(dialog, "btnOk");
    // A refused check sets no result. The false that Show answers comes from its own click on
    // cancel afterwards.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
  }));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"密码验证失败：[E1]申报密码错误"}));
  EXPECT_EQ(accounts->asked, (std::vector<std::string>{std::string("verifySBPwd ") + kCompanyDjxh + " " + kNsrsbh + " abc"}));

  // Without admin rights bit 1 means the operator's password, so the check goes to the rights fake
  // instead of accounts.
  rights->admin = false;
  rights->userName = "caiwu01";
  // The failure is spent on one call: the first OK below is refused and warned about, the second
  // passes with the text still in the box.
  rights->Fail("synCheckUserPassword", "[E2]用户密码错误");
  EXPECT_TRUE(Show([&](TFrmSecurity& dialog) {
    EXPECT_EQ(dialog.lblYzfs->Caption(), "密码");
    EXPECT_TRUE(dialog.lblYzfs->Visible());
    driver.Type(dialog, "edtPassword", "123456");
    driver.Click(dialog, "btnOk");
    driver.Click(dialog, "btnOk");
  }));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"密码验证失败：[E2]用户密码错误"}));
  // The user name and the lower-case MD5 of "123456", once for each click; the typed text itself
  // is not handed over.
  EXPECT_EQ(rights->checkedPasswords,
            (std::vector<std::string>{"caiwu01:e10adc3949ba59abbe56e057f20f883e", "caiwu01:e10adc3949ba59abbe56e057f20f883e"}));
  // The hint is gone after a refused check as well as after a passed one.
  EXPECT_FALSE(platform->WaitHint().visible);
}

// The password typed and Enter pressed in its box checks it as 确定 does; Esc closes the dialog as 取消.
TEST_F(SecurityTest, EnterInThePasswordBoxChecksItAndEscCancels) {
  differ->values["4403/yzfs"] = "1";
  EXPECT_TRUE(Show([&](TFrmSecurity& dialog) {
    driver.Type(dialog, "edtPassword", "012345");
    // The key is dispatched to the form, so the focus decides that it arrives in the password box.
    dialog.edtPassword->SetFocus();
    vcl::InputDispatcher().Key(dialog, win::VK_RETURN);
  }));
  // The leading zero shows that the password travels as text and is not turned into a number.
  EXPECT_EQ(accounts->asked, (std::vector<std::string>{std::string("verifySBPwd ") + kCompanyDjxh + " " + kNsrsbh + " 012345"}));
  // Emptied so that the last expectation proves that Esc checked nothing.
  accounts->asked.clear();
  bool closedByEsc = false;
  EXPECT_FALSE(Show([&](TFrmSecurity& dialog) {
    dialog.edtPassword->SetFocus();
    vcl::InputDispatcher().Key(dialog, win::VK_ESCAPE);
    // Taken inside the callback, because Show cancels an open dialog itself and would answer false
    // even if Esc had done nothing.
    closedByEsc = dialog.ModalResult() == vcl::mrCancel;
  }));
  EXPECT_TRUE(closedByEsc);
  EXPECT_TRUE(accounts->asked.empty());
}

TEST_F(SecurityTest, UnknownBitsLetNothingPass) {
  differ->values["4403/yzfs"] = "16";
  EXPECT_FALSE(Show([&](TFrmSecurity& dialog) {
    EXPECT_EQ(dialog.cbbYzfs->Items().Count(), 0);
    // With no kinds the index is -1 and SelectedKind gives null, so OK returns before any check
    // and sets no result.
    driver.Click(dialog, "btnOk");
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
  }));
  EXPECT_TRUE(accounts->asked.empty());
  EXPECT_EQ(SavedKind(), "");
}

TEST_F(SecurityTest, AloneCaWithoutCaPasswordIsALabelAndRunsTheDriverWithAnEmptyPassword) {
  differ->values["4403/yzfs"] = "2";
  // The certificate carries this company's number and an empty password, which agrees with the
  // empty text the dialog passes on.
  InstallDriver("libsbcadriver.so", "4403", std::string("[Cert]\nnsrsbh=") + kNsrsbh + "\npassword=\n");
  int shrunk = 0;
  EXPECT_TRUE(Show([&](TFrmSecurity& dialog) {
    EXPECT_FALSE(dialog.cbbYzfs->Visible());
    EXPECT_TRUE(dialog.lblYzfs->Visible());
    EXPECT_EQ(dialog.lblYzfs->Caption(), "CA");
    EXPECT_FALSE(dialog.pnlPassWord->Visible());
    // The height without the password panel, kept for comparison with the second dialog.
    shrunk = dialog.Height();
    driver.Click(dialog, "btnOk");
  }));
  EXPECT_EQ(SavedKind(), "2");
  EXPECT_TRUE(Warnings().empty());

  // With a CA password asked for, the panel shows and the form is that much higher.
  differ->values["4403/CAsfxsmmsrk"] = "y";
  EXPECT_FALSE(Show([&](TFrmSecurity& dialog) {
    EXPECT_TRUE(dialog.pnlPassWord->Visible());
    // The first dialog gave up the panel's height when it hid the panel and this one keeps it, so
    // the difference of 49 is that height.
    EXPECT_EQ(dialog.Height(), shrunk + 49);
    EXPECT_EQ(dialog.lblMm->Caption(), "CA密码：");
    driver.Type(dialog, "edtPassword", "wrong");
    driver.Click(dialog, "btnOk");
  }));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"CA密码错误。"}));
}

TEST_F(SecurityTest, TheRegionalDriverPassesRefusesOrIsMissing) {
  const std::string app = AppFolder();
  std::string message;
  // No driver has been copied into the area's folder yet, which is reported differently from a
  // driver that does not load.
  EXPECT_FALSE(common::VerifyByRegionalCA(app, "4403", kNsrsbh, kCompanyDjxh, "", message));
  EXPECT_EQ(message, "当前地区不支持CA。");
  // An area code that would lead out of the driver folder yields an empty path.
  EXPECT_EQ(common::RegionalCADriverPath(app, "../44"), "");
  // A folder written with backslashes gets the Windows library name, whereas InstallDriver uses
  // the .so name.
  EXPECT_EQ(common::RegionalCADriverPath("C:\\M7\\", "4403"), "C:\\M7\\AppComs\\Difference\\4403\\sbCA_4403.dll");

  // This library loads but lacks the expected function; the file of plain text further down does
  // not load at all. Both give the same message.
  InstallDriver("libsbcanoexport.so", "4403", "");
  EXPECT_FALSE(common::VerifyByRegionalCA(app, "4403", kNsrsbh, kCompanyDjxh, "", message));
  EXPECT_EQ(message, "加载DLL失败。");
  rtl::testing::WriteBytes(app + "AppComs/Difference/4403/libsbca_4403.so", "not a library");
  EXPECT_FALSE(common::VerifyByRegionalCA(app, "4403", kNsrsbh, kCompanyDjxh, "", message));
  EXPECT_EQ(message, "加载DLL失败。");

  // The certificate file, the password handed in and the message expected; an empty message stands
  // for a pass.
  struct Case {
    std::string ini, password, message;
  } cases[] = {
      {std::string("[Cert]\nnsrsbh=") + kNsrsbh + "\npassword=12345678\n", "12345678", ""},
      {std::string("[Cert]\nnsrsbh=") + kNsrsbh + "\npassword=12345678\n", "1234", "CA密码错误。"},
      {"[Cert]\nnsrsbh=91110000000000000X\npassword=\n", "", "CA证书不属于当前企业。"},
      {"", "", "未检测到CA证书，请插入CA。"},
      // A driver that fills the whole buffer: its text is read no further than the buffer.
      {"[Cert]\nmessage=" + std::string(1100, 'E') + "\n", "", std::string(1024, 'E')},
  };
  // Each round overwrites the certificate file of the one before. The last case supplies 1100
  // letters and expects 1024 back, the size of the buffer.
  for (const Case& c : cases) {
    InstallDriver("libsbcadriver.so", "4403", c.ini);
    EXPECT_EQ(common::VerifyByRegionalCA(app, "4403", kNsrsbh, kCompanyDjxh, c.password, message), c.message.empty()) << c.ini;
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(SecurityTest, TheCryptControlChecksThePasswordAndTheCertificatesTaxpayer) {
  std::string message;
  // Device present, its password, and the taxpayer number in its certificate.
  ole::SetCryptDevice({true, "88888888", kNsrsbh});
  EXPECT_TRUE(common::VerifyByCryptCtl("88888888", kNsrsbh, message));
  EXPECT_EQ(ole::CryptCtlCalls(), (std::vector<std::string>{"OpenDevice", "GetCertInfo(71)", "CloseDevice"}));
  EXPECT_FALSE(common::VerifyByCryptCtl("1234", kNsrsbh, message));
  EXPECT_EQ(message, "密码错误，请输入正确的密码");
  // The password is right now, so the refusal comes from the certificate's number alone.
  ole::SetCryptDevice({true, "88888888", "91110000000000000X"});
  EXPECT_FALSE(common::VerifyByCryptCtl("88888888", kNsrsbh, message));
  EXPECT_EQ(message, std::string("当前系统企业税号[") + kNsrsbh + "]和当前CA内的税号[91110000000000000X]不一致，请插入正确的CA。");
  ole::SetCryptDevice({});
  EXPECT_FALSE(common::VerifyByCryptCtl("88888888", kNsrsbh, message));
  EXPECT_EQ(message, "未找到加密设备，请插入税控设备");
  // The device is closed even when opening it found nothing.
  EXPECT_EQ(ole::CryptCtlCalls().back(), "CloseDevice");

  // Two ways to have no control: first it is not registered at all, then it is registered but its
  // factory yields null. Each has its own message.
  ole::UninstallCryptCtl();
  EXPECT_FALSE(common::VerifyByCryptCtl("88888888", kNsrsbh, message));
  EXPECT_EQ(message, "驱动识别错误，请先安装证书驱动。");
  ole::RegisterProgId(ole::kCryptCtlProgId, [] { return ole::OleObjectPtr(); });
  EXPECT_FALSE(common::VerifyByCryptCtl("88888888", kNsrsbh, message));
  EXPECT_EQ(message, "驱动无法识别，请先安装证书驱动。");
}

TEST_F(SecurityTest, TheIaKindTellsTheControlsMessageAndStaysOpen) {
  differ->values["4403/yzfs"] = "8";
  ole::SetCryptDevice({true, "88888888", kNsrsbh});
  EXPECT_TRUE(Show([&](TFrmSecurity& dialog) {
    EXPECT_EQ(dialog.lblMm->Caption(), "IA密码");
    driver.Type(dialog, "edtPassword", "111");
    driver.Click(dialog, "btnOk");
    // Replaces the refused text in the same dialog, which the failed check left open.
    dialog.edtPassword->SetText("88888888");
    driver.Click(dialog, "btnOk");
  }));
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"密码错误，请输入正确的密码"}));
  EXPECT_EQ(SavedKind(), "8");
}

TEST_F(SecurityTest, ThePasswordBoxClearsTheClipboardAndTheEyeShowsThePasswordWhileHeld) {
  differ->values["4403/yzfs"] = "5";
  Show([&](TFrmSecurity& dialog) {
    win::SetClipboardText("copied secret");
    driver.Click(dialog, "edtPassword");  // pressing the mouse on it
    EXPECT_EQ(win::GetClipboardText(), "");
    // Moves the focus away first; otherwise focusing the edit again would raise no enter event and
    // the second clearing would go untested.
    driver.Focus(*dialog.cbbYzfs);
    win::SetClipboardText("copied secret");
    driver.Focus(*dialog.edtPassword);  // entering it
    EXPECT_EQ(win::GetClipboardText(), "");
    driver.Type(dialog, "edtPassword", "pw");
    // "l" is the masked state and an empty string the readable one, so the three expectations
    // follow the eye from rest to pressed to released.
    EXPECT_EQ(dialog.edtPassword->PasswordChar(), "l");
    grid::testing::MouseDownAt(*dialog.imgPwdVisilbe, 4, 4);
    EXPECT_EQ(dialog.edtPassword->PasswordChar(), "");
    dialog.imgPwdVisilbe->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(4, 4));
    EXPECT_EQ(dialog.edtPassword->PasswordChar(), "l");
  });
}

}  // namespace
}  // namespace velquor
