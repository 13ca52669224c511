#include "pellidor/lifecycle/sub_app_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/ini_file.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_library.h"
#include "win/debug_output.h"
#include "win/path.h"

namespace pellidor {
namespace {

class SubAppStartTest : public ::testing::Test {
protected:
  SubAppStartTest() {
    win::SetApplicationFolder(app_.Path() + "/");
    win::SetDebugOutputSink([this](const std::string& text) { debugLines_.push_back(text); });
    host_.ui->ClearJournal();
  }
  ~SubAppStartTest() override {
    win::SetDebugOutputSink(nullptr);
    win::SetApplicationFolder("");
    std::filesystem::remove_all(host_.HostRoot());
  }

  pellidor::testing::PortalTestHost& host_ = pellidor::testing::ThePortalTestHost();
  rtl::testing::TempFolder app_;
  std::vector<std::string> debugLines_;
};

// Without "AppModules\MIREX\Common\Valdris.dll" under the host folder the start answers false; the
// failed load goes to the debugger only.
TEST_F(SubAppStartTest, MissingServiceLibraryAnswersFalseAndShowsNothing) {
  EXPECT_FALSE(InitServiceLib());
  ASSERT_EQ(debugLines_.size(), 1u);
  EXPECT_EQ(debugLines_[0].rfind("[InitServiceLib]", 0), 0u) << debugLines_[0];
  EXPECT_TRUE(host_.ui->Journal().empty());
}

// A running portal program's id goes to "Common\sysbinfo.ini" under the host root; none, no file.
TEST_F(SubAppStartTest, PortalProcessIdIsRecordedOnlyWhenThePortalRuns) {
  const std::string settings = host_.HostRoot() + "Common/sysbinfo.ini";
  WritePortalProcessId();
  EXPECT_FALSE(std::filesystem::exists(settings));

  const std::string portal = app_.Path() + "/jexportalsb1";
  std::filesystem::copy_file("/bin/sleep", portal);
  std::filesystem::permissions(portal, std::filesystem::perms::owner_all);
  // The pipe's writing end closes with the exec: its end read is the program having replaced the fork, as
  // the process list then shows it.
  int execed[2];
  ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl(portal.c_str(), portal.c_str(), "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(execed[1]);
  char none = 0;
  while (::read(execed[0], &none, 1) < 0 && errno == EINTR) {
  }
  ::close(execed[0]);
  WritePortalProcessId();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(rtl::IniFile(settings).ReadInteger("info", "pid", 0), child);
}

// The configuration refused: the dialog, then the process ends, and nothing of the start runs after it.
TEST_F(SubAppStartTest, RefusedConfigurationShowsItsDialogAndEndsTheStart) {
  const std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
  std::vector<std::string> dialogs;
  vcl::SetModalHook([&](vcl::TCustomForm& form) {
    dialogs.push_back(form.ClassType().ClassName() + " " + form.Caption());
    form.SetModalResult(vcl::mrOk);
  });
  int ended = 0;
  SetProcessEnder([&] { ++ended; });
  const size_t localDataCalls = host_.localData->Recorded().lines.size();
  EXPECT_FALSE(InitSubApp());
  SetProcessEnder(nullptr);
  vcl::SetModalHook(nullptr);
  vcl::LayoutLibrary::Global().SetFolder(previousForms);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(dialogs, std::vector<std::string>{"TfrmSyspzxx 提示"});
  EXPECT_EQ(host_.localData->Recorded().lines.size(), localDataCalls);
}

// Without a stand-in for the ending, the process ends with the status -1 the host sees as 255. The start
// runs in a fresh run of this program (not a fork of it): earlier tests leave threads behind, and a fork of
// a threaded process may not start threads of its own. The ending skips every clean-up, so the run's
// temporary folders go under this test's folder, which this process removes.
TEST_F(SubAppStartTest, RefusedConfigurationEndsTheProcessWithStatus255) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* previousTemp = std::getenv("TMPDIR");
  const std::string savedTemp = previousTemp != nullptr ? previousTemp : "";
  ::setenv("TMPDIR", app_.Path().c_str(), 1);
  EXPECT_EXIT(
      {
        vcl::SetModalHook([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
        vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
        InitSubApp();
        ::_exit(0);
      },
      ::testing::ExitedWithCode(255), "");
  if (previousTemp != nullptr) {
    ::setenv("TMPDIR", savedTemp.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace pellidor
