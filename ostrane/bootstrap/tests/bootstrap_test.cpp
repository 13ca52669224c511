// The start-up sequence: the outcome written for the caller, the security notice once per installation,
// the company step with fake actions, and the process ending when the notice is declined.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ostrane/bootstrap/bootstrap_action.h"
#include "ostrane/bootstrap/bootstrap_proc.h"
#include "ostrane/bootstrap/security_notice.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/startup_actions.h"
#include "ostrane/modules/tests/startup_host.h"
#include "win/mutex.h"

namespace ostrane {
namespace {

using testing::TheStartupHost;

struct FakeLogin : ILoginAction {
  bool Execute() override {
    ++runs;
    if (raise) throw std::runtime_error("login broke");
    return result;
  }
  bool result = false;
  bool raise = false;
  int runs = 0;
};

// Records which step answered; each step answers its configured result.
struct FakeCompanyLogin : ICompanyLoginAction {
  int CompanyCount() override { return companies; }
  bool LoginByStartParam() override { return Step("LoginByStartParam"); }
  bool LoginFirstCompany() override { return Step("LoginFirstCompany"); }
  bool ShowAssociationManager() override { return Step("ShowAssociationManager"); }
  bool Step(const std::string& name) {
    steps.push_back(name);
    return true;
  }
  int companies = 0;
  std::vector<std::string> steps;
};

struct FakeRegister : IRegisterCompanyAction {
  bool Execute(const std::string& params) override {
    this->params.push_back(params);
    return result;
  }
  bool result = true;
  std::vector<std::string> params;
};

struct FakeAccount : ICompanyAccountQueries {
  int CountPendingAssociations() override { return pending; }
  bool IsCaptchaReg() override { return captcha; }
  int pending = 0;
  bool captcha = false;
};

class BootstrapTest : public ::testing::Test {
protected:
  BootstrapTest() {
    TheStartupHost().SetAcknowledgement("");
    TheStartupHost().platform->area = "44";
    Links().loginAction = &login_;
    Links().companyLoginAction = &company_;
    Links().registerCompanyAction = &register_;
    Links().companyAccountQueries = &account_;
    SetNoticeDialog([this] {
      ++noticesShown_;
      return acknowledge_;
    });
  }
  ~BootstrapTest() override {
    Links() = filedLinks_;
    SetNoticeDialog(nullptr);
  }

  // Calls the export with the text in a buffer of its length + 256 bytes, as the host does.
  std::string Bootstrap(const std::string& text) {
    std::vector<char> buffer(text.size() + 256, '\x7f');
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    char* args[] = {buffer.data()};
    BootstrapProc(0, 1, args);
    return buffer.data();
  }

  const FeatureLinks filedLinks_ = Links();  // as the root filed them
  FakeLogin login_;
  FakeCompanyLogin company_;
  FakeRegister register_;
  FakeAccount account_;
  bool acknowledge_ = true;
  int noticesShown_ = 0;
};

TEST(BootstrapOutcomeTest, TheOutcomeIsSetIntoTheCallersText) {
  struct Case {
    std::string text;
    bool succeeded;
    std::string expected;
  } cases[] = {
      {"a=1", true, "a=1;ExecuteRet=True"},
      {"a=1", false, "a=1;ExecuteRet=False;returncode=1"},
      {"", false, "ExecuteRet=False;returncode=1"},
      {"a=1;", false, "a=1;ExecuteRet=False;returncode=1"},
      {"ExecuteRet=True;returncode=0", false, "ExecuteRet=False;returncode=1;"},
      {"v=x&eq%y", true, "v=x&eq%y;ExecuteRet=True"},
  };
  for (const Case& c : cases) EXPECT_EQ(BootstrapOutcome(c.text, c.succeeded), c.expected) << c.text;
}

TEST_F(BootstrapTest, TheNoticeIsShownOnceAndTheFailureWrittenUntilLoginIsBuilt) {
  EXPECT_EQ(Bootstrap("a=1"), "a=1;ExecuteRet=False;returncode=1");
  EXPECT_EQ(noticesShown_, 1);
  EXPECT_EQ(TheStartupHost().Acknowledgement(), "1");
  EXPECT_EQ(login_.runs, 1);
  EXPECT_TRUE(company_.steps.empty());  // the company step is skipped after a refused login

  EXPECT_EQ(Bootstrap(""), "ExecuteRet=False;returncode=1");
  EXPECT_EQ(noticesShown_, 1);

  login_.result = true;
  company_.companies = 1;
  EXPECT_EQ(Bootstrap("a=1"), "a=1;ExecuteRet=True");
}

TEST_F(BootstrapTest, OnlyTheExactTextOneCountsAsAcknowledged) {
  // Blanks around a value do not survive the settings file (" 1" reads as "1"), as in any ini file.
  for (const char* stored : {"TRUE", "0", "11", "1 1", "１"}) {
    TheStartupHost().SetAcknowledgement(stored);
    const int before = noticesShown_;
    Bootstrap("a=1");
    EXPECT_EQ(noticesShown_, before + 1) << stored;
  }
}

TEST_F(BootstrapTest, ARaisingStepStillGetsTheFailureText) {
  login_.raise = true;
  EXPECT_EQ(Bootstrap("a=1"), "a=1;ExecuteRet=False;returncode=1");
}

TEST_F(BootstrapTest, ANullArrayOrBufferGetsNothingWritten) {
  BootstrapProc(0, 0, nullptr);
  char* args[] = {nullptr};
  BootstrapProc(0, 1, args);
  EXPECT_EQ(login_.runs, 2);
}

TEST_F(BootstrapTest, DecliningTheNoticeEndsTheProcessWithMinusOne) {
  acknowledge_ = false;
  EXPECT_EXIT(Bootstrap("a=1"), ::testing::ExitedWithCode(255), "");
}

TEST_F(BootstrapTest, TheCompanyStepFollowsAreaMergeAndStoredCompanies) {
  struct Case {
    const char* name;
    std::string area;
    int pending;
    int companies;
    bool registered;
    bool captcha;
    bool expected;
    std::vector<std::string> steps;
    std::vector<std::string> registrations;
  } cases[] = {
      {"4403 pending, stored", "4403", 2, 1, true, false, true, {"LoginByStartParam"}, {}},
      {"4403 pending, none", "4403", 2, 0, true, false, true, {"ShowAssociationManager"}, {}},
      {"4403 nothing pending", "4403", 0, 0, true, false, true, {"LoginFirstCompany"}, {"runMode=boot"}},
      {"stored", "51", 0, 3, true, false, true, {"LoginByStartParam"}, {}},
      {"pending elsewhere counts not", "51", 5, 0, true, true, true, {"LoginByStartParam"}, {"runMode=boot"}},
      {"none, captcha", "44", 0, 0, true, true, true, {"LoginByStartParam"}, {"runMode=boot"}},
      {"none, no captcha", "44", 0, 0, true, false, true, {"LoginFirstCompany"}, {"runMode=boot"}},
      {"registration cancelled", "44", 0, 0, false, false, false, {}, {"runMode=boot"}},
  };
  for (const Case& c : cases) {
    company_.steps.clear();
    register_.params.clear();
    TheStartupHost().platform->area = c.area;
    account_.pending = c.pending;
    account_.captcha = c.captcha;
    company_.companies = c.companies;
    register_.result = c.registered;
    EXPECT_EQ(TBootstrapAction::Instance().EnterCompany(), c.expected) << c.name;
    EXPECT_EQ(company_.steps, c.steps) << c.name;
    EXPECT_EQ(register_.params, c.registrations) << c.name;
  }
}

}  // namespace
}  // namespace ostrane

#include <filesystem>
#include <fstream>

#include "ostrane/core/soft_merge.h"
#include "rtl/tests/test_files.h"
#include "win/binary_name.h"
#include "win/path.h"
#include "win/registry.h"

namespace ostrane {
namespace {

// An installation merged with the other edition: the other edition is installed beside this one, the
// merge switch is on and the own area is listed. Which edition this test program is depends on its
// folder (the bin folder, the employer edition's installation when the host program is built there).
class MergedBootstrapTest : public BootstrapTest {
protected:
  MergedBootstrapTest() {
    win::SetApplicationFolder(own_.Path() + "/");
    win::SetRegistryFile(own_.Path() + "/registry");
    const int edition = GetSoftMerge().GetEdition();
    const EditionFacts& other = FactsOf(OtherEditionOf(edition));
    Write(win::ResolvePath(std::string(FactsOf(edition).moduleFolder) + "AppComs\\Difference\\Differ.json"),
          R"({"mergeSwitch":"1","mergeSoft":"4403,51"})");
    Write(own_.Path() + "/AppComs/Main/JexStatic.cfg", "[StaticInfo]\r\nareacode=51\r\n");
    Write(other_.Path() + "/jexportalnew", "x");
    Write(other_.Path() + "/" + win::ProgramFileName(other.executable), "x");
    win::WriteRegistryString(win::HKEY_CURRENT_USER, std::string("Software\\Kavrin\\") + other.registryNames[0],
                             "AppPath", other_.Path());
  }
  ~MergedBootstrapTest() override {
    win::SetApplicationFolder("");
    win::SetRegistryFile("");
  }
  static void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }

  rtl::testing::TempFolder own_;
  rtl::testing::TempFolder other_;
};

TEST_F(MergedBootstrapTest, TheNoticeIsSkippedWhenTheOtherEditionShowedItAndMergeModeLogsInByStartParam) {
  // The other edition holds the mutex: no notice, though "aqtx" is not "1".
  win::HANDLE other = win::CreateMutex(win::FALSE, kNoticeMutexName);
  ASSERT_NE(other, 0u);
  EXPECT_TRUE(ShowSecurityNotice());
  EXPECT_EQ(noticesShown_, 0);
  EXPECT_EQ(TheStartupHost().Acknowledgement(), "");

  // Merge mode: the company step logs in by the start parameter even with no company stored.
  company_.companies = 0;
  EXPECT_TRUE(TBootstrapAction::Instance().EnterCompany());
  EXPECT_EQ(company_.steps, std::vector<std::string>{"LoginByStartParam"});
  EXPECT_TRUE(register_.params.empty());
}

}  // namespace
}  // namespace ostrane
