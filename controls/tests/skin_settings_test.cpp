// Skin settings read from "SysSkin.ini" in a temporary skin folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/skin_settings.h"

namespace controls {
namespace {

// Checks how colours and texts are read from the skin file and which scheme names count as
// skinned. The read functions take only a key and find the file through a folder setting shared by
// the whole process. The fixture therefore points that setting at a folder of its own before each
// test, and a test writes the file there before reading it back.
class SkinSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("skin_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    SetSkinFolder(folder_.string());
  }
  void TearDown() override {
    // The setting outlives the test, so it is moved off the folder before the folder is deleted.
    SetSkinFolder("");
    std::filesystem::remove_all(folder_);
  }
  // The stream is a temporary, closed at the end of this statement, so the text is on file before
  // the next read. Opening it also discards the old content.
  void WriteSkin(const std::string& text) { std::ofstream(folder_ / "SysSkin.ini") << text; }

  std::filesystem::path folder_;
};

TEST_F(SkinSettingsTest, FolderEndsWithDelimiterAndHoldsTheFile) {
  EXPECT_EQ(GetSkinFolder(), folder_.string() + "/");
  EXPECT_EQ(SkinFileName(), folder_.string() + "/SysSkin.ini");
}

TEST_F(SkinSettingsTest, ColoursAreDecimalOrDollarHexAndZeroOtherwise) {
  WriteSkin(
      "[SysSkin]\ngclSysFontColor=3355443\ngclModuleBackColor=$E8E4E3\ngclMButtonColor=blue\n"
      "gclMButtonFontColor=\n[Other]\ngclMButtonShadowColor=7\n");
  EXPECT_EQ(ReadSkinColor("gclSysFontColor"), 3355443);
  EXPECT_EQ(ReadSkinColor("gclModuleBackColor"), 0xE8E4E3);
  EXPECT_EQ(ReadSkinColor("gclMButtonColor"), 0);        // not a number
  EXPECT_EQ(ReadSkinColor("gclMButtonFontColor"), 0);    // empty
  EXPECT_EQ(ReadSkinColor("gclMButtonShadowColor"), 0);  // only in another section
  EXPECT_EQ(ReadSkinColor("gclMbuttonCancelColor"), 0);  // missing key: black
}

TEST_F(SkinSettingsTest, MissingFileGivesZeroAndEmptyText) {
  EXPECT_EQ(ReadSkinColor("gclSysFontColor"), 0);
  EXPECT_EQ(ReadSkinString("gclFormTitleBarBackImg"), "");
}

TEST_F(SkinSettingsTest, EveryReadSeesTheFileAsItIsNow) {
  WriteSkin("[SysSkin]\ngclSysFontColor=1\ngclFormTitleBarBackImg=/a/title.PNG\n");
  EXPECT_EQ(ReadSkinColor("gclSysFontColor"), 1);
  EXPECT_EQ(ReadSkinString("gclFormTitleBarBackImg"), "/a/title.PNG");
  // This replaces the whole file, so the image key is gone and must read as empty rather than keep
  // its earlier value.
  WriteSkin("[SysSkin]\ngclSysFontColor=2\n");
  EXPECT_EQ(ReadSkinColor("gclSysFontColor"), 2);
  EXPECT_EQ(ReadSkinString("gclFormTitleBarBackImg"), "");
}

TEST(SkinSchemeTest, OnlyPqm2And97AreSkinned) {
  EXPECT_TRUE(IsSkinnedScheme("PQM2"));
  EXPECT_TRUE(IsSkinnedScheme("97"));
  // The match is exact: other case, a shorter name and a longer one all fail.
  for (const char* other : {"", "pqm2", "PQM", "970", "default"}) EXPECT_FALSE(IsSkinnedScheme(other)) << other;
}

}  // namespace
}  // namespace controls
