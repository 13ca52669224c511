// The company steps of start-up over the stored companies: saving a chosen company, making one current by
// its serial number, Relogin, the company manager's openings, the staff switch and the registration
// container's own behaviour.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "common/view_class_registry.h"
#include "controls/nuv_speed_button.h"
#include "controls/png_image_button.h"
#include "login_world.h"
#include "common/activate_company.h"
#include "ostrane/core/add_company_helper.h"
#include "ostrane/company/company_login_action.h"
#include "ostrane/company/company_manager_seams.h"
#include "ostrane/company/register_form.h"
#include "ostrane/company/register_company_action.h"
#include "ostrane/company/relogin.h"
#include "ostrane/company/return_to_caller.h"
#include "ostrane/core/staff_collection.h"
#include "ostrane/company/start_param.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/flow_page.h"
#include "common/stored_companies.h"
#include "rtl/base64.h"
#include "rtl/ini_file.h"
#include "rtl/tests/await_file.h"
#include "vcl/controls/label.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "vcl/testing/test_driver.h"
#include "win/path.h"

// Runs the company steps of start-up on a small stored company table: saving, activating, logging
// in again, opening the manager, and the modal registration container. A fake manager records what
// it is asked, and small test pages are registered under real page names so that the container
// creates them itself. Since the registration dialog is modal, a handler set beforehand does the
// looking, stepping and closing from inside. The world, the manager pointer and the clock are
// shared by the whole process, so set-up and clean-up must pair. The return-to-caller tests add a
// run-mode file beside the host program.
extern "C" bool Relogin(const char* djxh, char* buffer);

namespace startup_test {
namespace {

using ::testing::ElementsAre;

// The company manager that is not built yet, as the company login meets it.
struct FakeManager : ostrane::ICompanyManager {
  bool OpenCompanyManager(const std::string& params) override {
    opened.push_back(params);
    return true;
  }
  bool CurrentParams(std::string& params) override {
    params = openParams;
    return open;
  }
  void ShowAssociations(const std::string& params) override { shownAssociations.push_back(params); }
  bool LoginToCompany(const common::TKjywrEntity& company, std::string& error) override {
    loggedIn.push_back(company.DJXH);
    // The one field decides both results: an empty loginError means success, any other text is a
    // refusal with that reason. The call is recorded before that, so refused logins count as well.
    error = loginError;
    return loginError.empty();
  }
  std::vector<std::string> opened, shownAssociations, loggedIn;
  bool open = false;
  std::string openParams;
  std::string loginError;
};

// A page of the registration flow that counts its steps; its next step asks for itself again.
class CountingPage : public ostrane::TFlowPage {
public:
  explicit CountingPage(vcl::TComponent* owner) : TFlowPage(owner) {}
  // The registry creates pages from this descriptor, so a page class needs one of its own;
  // ClassType() has to return the same one, or the object would report its base class.
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<CountingPage>("TCountingPage", &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  // Static because the container creates the page and the test holds no pointer to it. The count
  // therefore survives a test and has to be set to 0 before one that reads it.
  static inline int steps = 0;

protected:
  void LoadLayout() override {}
  void Next() override {
    // DoNext runs this method, which calls DoNext again; only the refusal of the inner call ends
    // the chain. One press must thus leave steps at 1.
    ++steps;
    DoNext();  // "下一步" again while the first one runs
  }
};

class CompanyLoginTest : public ::testing::Test {
protected:
  CompanyLoginTest() {
    world_.Reset("Demo1234");
    // The address of this fixture's own member is handed out, so the destructor has to take it
    // back before manager_ is gone.
    ostrane::SetCompanyManager(&manager_);
    common::RegisterViewClass(&CountingPage::StaticClass(), "ostrane_add_company");
  }
  ~CompanyLoginTest() override {
    ostrane::SetCompanyManager(nullptr);
    ostrane::SetStartParamArgument(std::nullopt);
    std::filesystem::remove(DifferFile());
  }

  std::vector<common::TKjywrEntity> Stored() {
    common::TKjywrEntityList companies;
    std::string error;
    EXPECT_TRUE(common::StoredCompanies(companies, error)) << error;
    return companies;
  }
  static std::string Item(const std::string& json) { return rtl::Base64Encode(json); }
  std::string DifferFile() const { return world_.Folder() + "AppComs/Difference/Differ.json"; }
  void WriteDiffer(const std::string& json) {
    std::filesystem::create_directories(world_.Folder() + "AppComs/Difference");
    rtl::testing::WriteBytes(DifferFile(), json);
  }

  LoginWorld& world_ = LoginWorld::Instance();
  FakeManager manager_;
  vcl::driver::TestDriver driver_;
};

TEST_F(CompanyLoginTest, SavingAChosenCompanyKeepsItsRemark) {
  // The same serial number arrives with a new name and an empty BZ. The row's name is replaced
  // while its remark 常用 survives, so an empty BZ does not overwrite a stored one.
  const std::string again = std::string(R"({"DJXH":")") + kDemoDjxh + R"(","KJYWRBM":")" + kDemoNsrsbh +
                            R"(","KJYWRMC":"广州市天河区云帆科技有限公司（新名）","BZ":"","FDDBRYDDH":"13800000000"})";
  EXPECT_TRUE(ostrane::TAddCompanyHelper::SaveCompany(Item(again)));
  EXPECT_TRUE(ostrane::TAddCompanyHelper::SaveCompany(Item(R"({"DJXH":"20224401","KJYWRMC":"新单位"})")));
  std::vector<std::string> rows;
  for (const common::TKjywrEntity& company : Stored()) rows.push_back(company.DJXH + "|" + company.KJYWRMC + "|" + company.BZ);
  EXPECT_THAT(rows, ElementsAre(std::string(kDemoDjxh) + "|广州市天河区云帆科技有限公司（新名）|常用",
                                std::string(kOtherDjxh) + "|广州市另一家公司|", "20224401|新单位|"));
  // The record's names and mobile numbers never reach the log.
  for (const auto& line : world_.library->debugger->lines) EXPECT_EQ(line.text.find("13800000000"), std::string::npos);
}

TEST_F(CompanyLoginTest, ACompanyTextThatIsNoRecordStoresNothing) {
  // Four ways to be no record: not Base64, JSON cut short, a JSON array, and a JSON string that
  // merely holds the key's name. The two companies of the prepared table must be left alone.
  for (const std::string& item : {std::string("not base64!"), Item("{\"DJXH\":"), Item("[1,2]"), Item("\"DJXH\"")}) {
    EXPECT_FALSE(ostrane::TAddCompanyHelper::SaveCompany(item)) << item;
  }
  EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(CompanyLoginTest, ActivationTakesOnlyTheCompanyOfExactlyThatSerialNumber) {
  const int before = world_.platform->Requests().companyChanges;
  common::ActivateCompany(std::string(kOtherDjxh).substr(0, 10));  // a part of both serial numbers
  EXPECT_EQ(world_.platform->Requests().companyChanges, before);
  common::ActivateCompany(kOtherDjxh);  // the service's filter also finds the demo company
  EXPECT_EQ(world_.platform->Requests().companyChanges, before + 1);
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kOtherDjxh);
  // The host has no company of that taxpayer id: none is current there, and no company file is opened.
  EXPECT_EQ(world_.platform->CurrentHostCompany().id, "");
}

TEST_F(CompanyLoginTest, ReloginNamesAMissingCompanyAndPassesTheManagersReason) {
  // Sixteen bytes more than the capacity, all set to 0x7f: if a text ran over, the byte at index
  // kReloginTextCapacity would change.
  std::vector<char> buffer(ostrane::kReloginTextCapacity + 16, '\x7f');
  EXPECT_FALSE(Relogin("1011440100", buffer.data()));
  EXPECT_STREQ(buffer.data(), "查无该登记序号。");
  EXPECT_TRUE(manager_.loggedIn.empty());
  EXPECT_EQ(driver_.ModalsShown().size(), 0u);

  // The phrase is eight characters of three UTF-8 bytes, so the loop stops after 125 rounds at
  // exactly 3000 bytes. The expected text goes through FitReloginText, so the buffer must hold the
  // same cut as that helper makes.
  std::string reason;
  while (reason.size() < 3000) reason += "白名单校验未通过";
  manager_.loginError = reason;
  EXPECT_FALSE(Relogin(kOtherDjxh, buffer.data()));
  EXPECT_THAT(manager_.loggedIn, ElementsAre(kOtherDjxh));
  EXPECT_EQ(std::string(buffer.data()), ostrane::FitReloginText(reason));
  EXPECT_EQ(buffer[ostrane::kReloginTextCapacity], '\x7f');  // nothing written past the capacity

  manager_.loginError.clear();
  EXPECT_TRUE(Relogin(kDemoDjxh, nullptr));
}

TEST_F(CompanyLoginTest, WithoutAMatchingStartParameterTheManagerOpensInStartUpMode) {
  // In turn: an empty text, a parameter without nsrsbh, an empty nsrsbh, a number with stray
  // characters behind it, and a text without the StartParam wrapper. Five arguments must give five
  // openings, each with the same mode text.
  for (const char* argument : {"", "StartParam=a=1;EndParam", "StartParam=nsrsbh=;EndParam",
                               "StartParam=nsrsbh=91440101MA5CYUN8X&eq%;EndParam", "short"}) {
    ostrane::SetStartParamArgument(argument);
    EXPECT_TRUE(ostrane::Links().companyLoginAction->LoginByStartParam()) << argument;
  }
  EXPECT_EQ(manager_.opened, std::vector<std::string>(5, "compmgr_mode=0;gldj_show=0"));
}

TEST_F(CompanyLoginTest, TheAssociationListOfAnOpenManagerIsShownWithoutOpeningAnother) {
  EXPECT_TRUE(ostrane::Links().companyLoginAction->ShowAssociationManager());
  EXPECT_THAT(manager_.opened, ElementsAre("compmgr_mode=0;gldj_show=1"));
  manager_.open = true;
  // The open manager's mode must survive: only gldj_show is turned from 0 to 1 in the text handed
  // on, while false is returned and the number of openings stays at 1.
  manager_.openParams = "compmgr_mode=1;gldj_show=0";
  EXPECT_FALSE(ostrane::Links().companyLoginAction->ShowAssociationManager());
  EXPECT_EQ(manager_.opened.size(), 1u);
  EXPECT_THAT(manager_.shownAssociations, ElementsAre("compmgr_mode=1;gldj_show=1;"));  // as the host rewrites a text
}

TEST_F(CompanyLoginTest, TheFirstCompanyOfAnEmptyTableIsNone) {
  world_.Connection()->ExecSQL("delete from KJYWRXXB");
  common::GetIKjywrInfo()->SetDjxh("unchanged");
  EXPECT_FALSE(ostrane::Links().companyLoginAction->LoginFirstCompany());
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), "unchanged");
  EXPECT_EQ(ostrane::Links().companyLoginAction->CompanyCount(), 0);
}

TEST_F(CompanyLoginTest, TheStaffPageFollowsOnlyARegistrationWithMobileLoginInShenzhen) {
  // The first row meets every condition, and its lower-case m7 shows that the app code's case does
  // not matter. Each other row breaks one: no file, the number 1 instead of the text, area 4401,
  // app code M8, a file that is not JSON.
  struct Case {
    const char* differ;  // "" for no file
    const char* area;
    const char* appCode;
    bool enabled;
  } cases[] = {
      {R"({"sjhmdlEnable":"1"})", "4403", "m7", true},  {"", "4403", "M7", false},
      {R"({"sjhmdlEnable":1})", "4403", "M7", false},   {R"({"sjhmdlEnable":"1"})", "4401", "M7", false},
      {R"({"sjhmdlEnable":"1"})", "4403", "M8", false}, {"not json", "4403", "M7", false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(DifferFile());
    if (*c.differ != '\0') WriteDiffer(c.differ);
    world_.platform->area = c.area;
    world_.platform->appCode = c.appCode;
    EXPECT_EQ(ostrane::IsMobileLoginEnabled(), c.enabled) << c.differ << c.area << c.appCode;
  }
  world_.platform->appCode = "M7";
  // The last row left a broken file behind and the area at 4403. The file is put right here, but
  // the area is simply carried over, so a new last row would have to keep 4403 or the area be set
  // here.
  WriteDiffer(R"({"sjhmdlEnable":"1"})");
  common::RegisterViewClass(&CountingPage::StaticClass(), ostrane::kStaffCollectionPage);
  for (const char* flow : {"login", "REGISTER"}) {
    bool switched = false, closable = true, closedByButton = false;
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      auto& form = static_cast<ostrane::TfrmRegister&>(dialog);
      switched = ostrane::GotoStaffCollectionPage(form.Container());
      closable = form.CloseAllowed();
      if (!closable) {
        dialog.Close();  // refused while the staff page is shown
        closedByButton = !dialog.Visible();
        // Without this the next Close() would be refused as well, and the modal dialog, and with
        // it the test, would not end.
        form.SetCloseAllowed(true);
      }
      dialog.Close();
    });
    ostrane::ShowRegisterDialog(std::string("flow_type=") + flow);
    EXPECT_EQ(switched, std::string(flow) == "REGISTER") << flow;
    EXPECT_EQ(closable, !switched) << flow;
    EXPECT_FALSE(closedByButton) << flow;
  }
}

TEST_F(CompanyLoginTest, HoursLeftTodayCountFromTheLocalClock) {
  // The clock counts in days, so 23.5 / 24 is 23:30. Half an hour is left, which is reported as 1;
  // at 00:10 it is 23 hours 50 minutes, reported as 24. A begun hour counts as a whole one.
  rtl::VirtualClock lateEvening(46027.0 + 23.5 / 24);
  rtl::SetClock(&lateEvening);
  EXPECT_EQ(ostrane::HoursLeftToday(), 1);
  rtl::VirtualClock afterMidnight(46027.0 + 10.0 / 24 / 60);
  rtl::SetClock(&afterMidnight);
  EXPECT_EQ(ostrane::HoursLeftToday(), 24);
  // The clocks are local variables, so the shared pointer is cleared before they go out of scope.
  rtl::SetClock(nullptr);
}

TEST_F(CompanyLoginTest, ASecondNextWhileTheFirstRunsDoesNothing) {
  CountingPage::steps = 0;
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& form = static_cast<ostrane::TfrmRegister&>(dialog);
    dynamic_cast<ostrane::IFlowPageView&>(*form.Container().GetCurrentPage()).DoNext();
    dialog.Close();
  });
  EXPECT_FALSE(ostrane::ShowRegisterDialog("flow_type=register"));
  EXPECT_EQ(CountingPage::steps, 1);
}

TEST_F(CompanyLoginTest, ThePasswordCheckOfARegistrationShowsTheSmsTab) {
  world_.differ->values["ShowDXYZ"] = "Y";
  common::RegisterViewClass(&CountingPage::StaticClass(), "ostrane_check_pwd");
  for (const char* flow : {"register", "login"}) {
    bool tabs = false;
    std::string title;
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      auto& form = static_cast<ostrane::TfrmRegister&>(dialog);
      form.Container().ShowPage("ostrane_check_pwd");
      tabs = form.lblDXYZ->Visible() && form.shpRZFS->Visible();
      title = form.lbl_title->Caption();
      // The label starts ten units right of the shape's edge: with the shape at 100 and 80 wide,
      // at 190.
      if (tabs) { EXPECT_EQ(form.lblDXYZ->Left(), form.shpRZFS->Left() + form.shpRZFS->Width() + 10); }
      dialog.Close();
    });
    ostrane::ShowRegisterDialog(std::string("flow_type=") + flow + ";djxh=" + kDemoDjxh);
    EXPECT_EQ(tabs, std::string(flow) == "register") << flow;
    if (tabs) { EXPECT_EQ(title, "密码验证"); }
  }
}

// The identity check's page as the container sees it: its title only.
class TitledPage : public CountingPage {
public:
  explicit TitledPage(vcl::TComponent* owner) : CountingPage(owner) { info_.Caption = "安全认证"; }
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<TitledPage>("TTitledPage", &CountingPage::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

// The window's title stays the layout's "注册" in either flow: the page's title goes to the title strip only.
TEST_F(CompanyLoginTest, TheContainersWindowIsTitledRegistrationInEitherFlow) {
  common::RegisterViewClass(&TitledPage::StaticClass(), "ostrane_check_pwd");
  const struct {
    const char* flow;
    const char* caption;
  } cases[] = {{"register", "注册"}, {"login", "注册"}};
  for (const auto& c : cases) {
    std::string caption;
    std::string stripTitle;
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      auto& form = static_cast<ostrane::TfrmRegister&>(dialog);
      form.Container().ShowPage("ostrane_check_pwd");
      caption = dialog.Caption();
      stripTitle = form.lbl_title->Caption();
      dialog.Close();
    });
    ostrane::ShowRegisterDialog(std::string("flow_type=") + c.flow + ";djxh=" + kDemoDjxh);
    EXPECT_EQ(caption, c.caption) << c.flow;
    EXPECT_EQ(stripTitle, "安全认证") << c.flow;
  }
}

// Area 51's hand-back: the files beside the host program (here the test program in the bin folder).
class ReturnToCallerTest : public CompanyLoginTest {
protected:
  // The base fixture has already reset the world when this runs, so the area set here stays. The
  // folder ends in a slash, as the paths below are built by appending to it.
  ReturnToCallerTest() : hostFolder_(std::filesystem::path(win::RunningProgramPath()).parent_path().string() + "/") {
    ostrane::ForgetRunMode();
    world_.platform->area = "5101";
  }
  ~ReturnToCallerTest() override {
    std::filesystem::remove(RunModeFile());
    std::error_code ignored;
    std::filesystem::remove(hostFolder_ + "Help", ignored);  // only when the test made it and left it empty
    ostrane::ForgetRunMode();
    rtl::SetClock(nullptr);
  }
  void WriteRunMode(const std::string& mode, const std::string& caller) {
    std::filesystem::create_directories(hostFolder_ + "Help");
    rtl::testing::WriteBytes(RunModeFile(), "[run]\r\nmode=" + mode + "\r\ncaller=" + caller + "\r\n");
  }
  std::string RunModeFile() const { return hostFolder_ + "Help/runmodeBySelType.ini"; }
  // Hands back to the caller named as written, which runs the script: in a helper program beside this
  // one, since the hand-back ends its process. The folder the script ran in, "" when it did not run.
  std::string FolderTheCallerRanIn(const std::string& callerAsWritten, const std::string& script) {
    const std::string marker = script + ".ran";
    std::filesystem::remove(marker);
    // The script writes to a temporary name and renames it when done, so the marker is seen only
    // with its full content.
    rtl::testing::WriteBytes(script, "#!/bin/sh\npwd > " + marker + ".tmp && mv " + marker + ".tmp " + marker + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    WriteRunMode("1", callerAsWritten);
    const std::string helper = hostFolder_ + "e2e_startup_return_helper";
    char* const arguments[] = {const_cast<char*>(helper.c_str()), nullptr};
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, helper.c_str(), nullptr, nullptr, arguments, environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
      ADD_FAILURE() << "the helper did not run";
      return "";
    }
    EXPECT_EQ(WEXITSTATUS(status), 255);  // exit code -1; 3 when nothing was started
    if (WEXITSTATUS(status) != 255) return "";
    // The helper has ended by now, but the script it started may still be running, so the marker
    // has to be waited for.
    rtl::testing::AwaitFile(marker);
    const std::string folder = std::filesystem::exists(marker) ? rtl::testing::ReadBytes(marker) : "";
    std::filesystem::remove(marker);
    std::filesystem::remove(script);
    return folder;
  }
  // Whether the first page of a start-up registration offers "上一步" as the return button.
  bool ReturnOffered() {
    bool offered = false;
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      auto& form = static_cast<ostrane::TfrmRegister&>(dialog);
      // A visible button is not enough: it must also be enabled and carry tag 1, which sets the
      // return button apart from a plain step back.
      offered = form.btnPrev->Visible() && form.btnPrev->Enabled() && form.btnPrev->Tag() == 1;
      dialog.Close();
    });
    ostrane::TRegisterCompanyAction().Execute("runMode=boot");
    return offered;
  }

  const std::string hostFolder_;
};

TEST_F(ReturnToCallerTest, TheRunModeIsReadOnceAndTheIniRewritten) {
  rtl::VirtualClock clock(46027.375);  // 2026-01-05 09:00:00
  rtl::SetClock(&clock);
  WriteRunMode("1", "/nonexistent/caller");
  EXPECT_TRUE(ReturnOffered());
  rtl::IniFile ini(RunModeFile());
  // Reading the mode also resets it: the file now says 0 and holds the time, which is 09:00
  // because 0.375 * 24 = 9.
  EXPECT_EQ(ini.ReadString("run", "mode", ""), "0");
  EXPECT_EQ(ini.ReadString("run", "time", ""), "20260105090000");
  EXPECT_TRUE(ReturnOffered());  // read once per process: still 1

  struct Case {
    const char* area;
    const char* mode;
    bool offered;
  } cases[] = {{"5101", "0", false}, {"5101", "x", false}, {"4401", "1", false}, {"51", "1", true}};
  for (const Case& c : cases) {
    // The mode is cached per process and a read sets the file to 0, so a row needs both the cache
    // dropped and the file written anew.
    ostrane::ForgetRunMode();
    world_.platform->area = c.area;
    WriteRunMode(c.mode, "");
    EXPECT_EQ(ReturnOffered(), c.offered) << c.area << " " << c.mode;
  }
  // Without the ini, the mode is 0.
  std::filesystem::remove(RunModeFile());
  ostrane::ForgetRunMode();
  EXPECT_FALSE(ReturnOffered());
}

TEST_F(ReturnToCallerTest, TheCallerIsStartedAsAProgramAndThisProcessEnds) {
  // A caller that is no regular file is not started, and this process goes on.
  WriteRunMode("1", world_.Folder());
  // Can be called in this process only because nothing gets started: the caller is a folder, then
  // a missing file. With a caller that starts, the call would end the test program itself.
  ostrane::ReturnToCaller();
  WriteRunMode("1", world_.Folder() + "missing.sh");
  ostrane::ReturnToCaller();
  EXPECT_EQ(world_.platform->Requests().exitNotices, 0);

  const std::string caller = world_.Folder() + "caller.sh";
  // The caller runs in its own folder. pwd prints that folder without a closing slash but with a
  // line end, hence the trimmed character and the added newline.
  EXPECT_EQ(FolderTheCallerRanIn(caller, caller), world_.Folder().substr(0, world_.Folder().size() - 1) + "\n");
  // The run-mode file may name the caller Windows-style: it is found from the host's folder.
  EXPECT_EQ(FolderTheCallerRanIn("Help\\caller.sh", hostFolder_ + "Help/caller.sh"), hostFolder_ + "Help\n");
}

}  // namespace
}  // namespace startup_test
