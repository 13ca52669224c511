/*
 * Runs the launcher against files in temporary places and records what it would start instead of
 * starting it. The fixture maps the drives to a folder of its own and installs the recording
 * function; a test then lays out program, guide and marker, calls StartBsfwzx and compares the
 * recorded list. Comparing the entire list also shows that nothing else was started.
 */
#include "pellidor/launcher/bsfwzx_launcher.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "pellidor/shell/tests/portal_test_host.h"
#include "win/path.h"

namespace pellidor {
namespace {

struct StartedProgram {
  std::string program;
  std::vector<std::string> args;
  // Needed to compare whole vectors; it covers both the program and its arguments.
  friend bool operator==(const StartedProgram&, const StartedProgram&) = default;
};

class BsfwzxLauncherTest : public ::testing::Test {
protected:
  // The host is shared between tests, so its values are set anew for each one.
  void SetUp() override {
    host_.menus->xtcs["ENABLE_BSFWZX"] = "Y";
    host_.platform->area = "4403";
    host_.company->SetKjywrbm("91440300MA5FLAUNCH");
    // The launcher's fixed path on drive C then leads to the folder "c" under the temporary one,
    // where InstallProgram writes.
    win::SetDriveRoot(drives_.Path() + "/");
    TBsfwzxUtil::SetProgramStarter([this](const std::string& program, const std::vector<std::string>& args) {
      started_.push_back({program, args});
    });
  }
  void TearDown() override {
    // The recording function refers to this fixture and must not remain after it.
    TBsfwzxUtil::SetProgramStarter(nullptr);
    win::SetDriveRoot("");
    // The guide's files lie in the shared host's folder, where the next test would find them.
    std::filesystem::remove_all(host_.HostRoot());
  }

  static void WriteFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << content;
  }
  void InstallProgram() { WriteFile(drives_.File("c/Kavrin/tamrik/tamrik.exe"), "program"); }
  // Keeps the backslashes, because the launcher hands over the path before it is resolved.
  std::string Guide() const { return host_.HostRoot() + "tamrikDrainage\\tamrikDrainage.exe"; }
  // A null marker means no marker file at all, unlike one that is empty or blank.
  void InstallGuide(const char* marker) {
    WriteFile(host_.HostRoot() + "tamrikDrainage/tamrikDrainage.exe", "guide");
    if (marker != nullptr) WriteFile(host_.HostRoot() + "tamrikDrainage/install.txt", marker);
  }

  pellidor::testing::PortalTestHost& host_ = pellidor::testing::ThePortalTestHost();
  rtl::testing::TempFolder drives_;
  std::vector<StartedProgram> started_;
};

TEST_F(BsfwzxLauncherTest, OnlyExactlyUpperCaseYSwitchesTheIntegrationOn) {
  // With the program present, the switch alone can keep it from starting.
  InstallProgram();
  for (const char* value : {"y", "", "N", "Y "}) {
    host_.menus->xtcs["ENABLE_BSFWZX"] = value;
    TBsfwzxUtil::StartBsfwzx();
    EXPECT_TRUE(started_.empty()) << "\"" << value << "\"";
  }
  host_.menus->xtcs["ENABLE_BSFWZX"] = "Y";
  TBsfwzxUtil::StartBsfwzx();
  EXPECT_EQ(started_, (std::vector<StartedProgram>{{TBsfwzxUtil::kProgramFile, {}}}));
}

TEST_F(BsfwzxLauncherTest, InstalledProgramStartsOnceAndNeverItsGuide) {
  InstallProgram();
  InstallGuide(nullptr);
  TBsfwzxUtil::StartBsfwzx();
  EXPECT_EQ(started_, (std::vector<StartedProgram>{{TBsfwzxUtil::kProgramFile, {}}}));
}

TEST_F(BsfwzxLauncherTest, GuideStartsWithPaddedAreaWhenItsMarkerIsBlank) {
  // The marker exists but is empty once trimmed, so it counts as unmarked and the guide still
  // runs.
  InstallGuide(" \r\n\t ");
  TBsfwzxUtil::StartBsfwzx();
  EXPECT_EQ(started_, (std::vector<StartedProgram>{
                          {Guide(), {"ChannelId=dkdj;AreaCode=440300;Mode=start;RegNsrsbh=91440300MA5FLAUNCH"}}}));
}

TEST_F(BsfwzxLauncherTest, MarkedGuideIsNotStartedAgain) {
  InstallGuide("installed");
  TBsfwzxUtil::StartBsfwzx();
  // The marker stops the guide, and the program is not installed, so neither starts.
  EXPECT_TRUE(started_.empty());
}

TEST_F(BsfwzxLauncherTest, GuideLogLineLeavesTheTaxpayerIdOut) {
  InstallGuide(nullptr);
  host_.TakeLogTexts();
  TBsfwzxUtil::StartBsfwzx();
  // Makes sure the guide was really started; otherwise a log without the id would prove nothing.
  ASSERT_EQ(started_.size(), 1u);
  for (const std::string& text : host_.TakeLogTexts()) EXPECT_EQ(text.find("91440300MA5FLAUNCH"), std::string::npos) << text;
}

// Needs no fixture, as the result depends on the arguments alone. The seven-character code shows
// that longer ones are not shortened.
TEST(BsfwzxGuideParametersTest, AreaIsPaddedToSixCharactersOnly) {
  EXPECT_EQ(TBsfwzxUtil::GuideParameters("44", "X"), "ChannelId=dkdj;AreaCode=440000;Mode=start;RegNsrsbh=X");
  EXPECT_EQ(TBsfwzxUtil::GuideParameters("440300", "X"), "ChannelId=dkdj;AreaCode=440300;Mode=start;RegNsrsbh=X");
  EXPECT_EQ(TBsfwzxUtil::GuideParameters("4403001", "X"), "ChannelId=dkdj;AreaCode=4403001;Mode=start;RegNsrsbh=X");
}

}  // namespace
}  // namespace pellidor
