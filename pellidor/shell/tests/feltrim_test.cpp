/*
 * Checks which library file is chosen, and that the upgrade call reaches it or quietly does
 * nothing. Each test gets its own host folder, and Install links the built library into Modules
 * under the file name wanted. The tests make their own TFeltrim, because GetFeltrim would keep the
 * first file chosen for the whole program.
 */
#include "pellidor/shell/feltrim.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "rtl/tests/test_files.h"
#include "win/path.h"

namespace pellidor {
namespace {

class FeltrimTest : public ::testing::Test {
protected:
  FeltrimTest() {
    // The closing slash is needed: "Modules\" is appended to this folder without a separator.
    win::SetApplicationFolder(host_.Path() + "/");
    std::filesystem::create_directories(host_.Path() + "/Modules");
  }
  ~FeltrimTest() override { win::SetApplicationFolder(""); }

  void Install(const char* fileName) {
    std::filesystem::create_symlink(M7_BIN_DIR "/libfeltrim.so", host_.Path() + "/Modules/" + fileName);
  }
  std::string Recorded() const {
    std::ifstream in(host_.Path() + "/Log/feltrim_upgrade.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  rtl::testing::TempFolder host_;
};

TEST_F(FeltrimTest, JexModulesIsTakenWhenPresentElseFeltrim) {
  EXPECT_EQ(FeltrimFileName(), host_.Path() + "/Modules\\Feltrim.dll");
  Install("libfeltrim.so");
  EXPECT_EQ(FeltrimFileName(), host_.Path() + "/Modules\\Feltrim.dll");
  Install("libjexmodules.so");
  EXPECT_EQ(FeltrimFileName(), host_.Path() + "/Modules\\JexModules.dll");
}

TEST_F(FeltrimTest, UpgradeCheckReachesTheLibraryWithItsParameters) {
  Install("libjexmodules.so");
  TFeltrim feltrim(FeltrimFileName());
  ASSERT_TRUE(feltrim.Bound());
  char buffer[64] = "NeedDownLoadErrHint=0";
  EXPECT_EQ(feltrim.UpgradeApp(buffer), 0);
  // The result 0 would also come from an unbound library, so the log is what proves the call
  // arrived.
  EXPECT_EQ(Recorded(), "UpgradeApp NeedDownLoadErrHint=0\n");
}

TEST_F(FeltrimTest, WithoutTheLibraryTheCheckDoesNothing) {
  TFeltrim feltrim(FeltrimFileName());
  EXPECT_FALSE(feltrim.Bound());
  EXPECT_EQ(feltrim.Handle(), 0);
  char buffer[64] = "NeedDownLoadErrHint=0";
  EXPECT_EQ(feltrim.UpgradeApp(buffer), 0);
  EXPECT_FALSE(std::filesystem::exists(host_.Path() + "/Log"));
}

}  // namespace
}  // namespace pellidor
