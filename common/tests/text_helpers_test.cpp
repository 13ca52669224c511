/*
 * Tests three unrelated helpers: cutting text to a number of GBK bytes, shortening a header
 * caption to a pixel width, and creating the Temp folder. The caption tests pass in a measuring
 * function with a fixed width per byte, so their results do not depend on installed fonts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/header_caption.h"
#include "common/mbcs_text.h"
#include "common/temp_folder.h"
#include "rtl/gbk_text.h"

namespace common {
namespace {

TEST(LeftStrMbcsTest, NeverSplitsADoubleByteCharacter) {
  // The limit counts GBK bytes: the third would be the first half of "文", so the whole character
  // goes.
  EXPECT_EQ(LeftStrMbcs("中文", 3), "中");
  EXPECT_EQ(LeftStrMbcs("中文", 4), "中文");
  EXPECT_EQ(LeftStrMbcs("ab中", 3), "ab");
  EXPECT_EQ(LeftStrMbcs("ab中", 4), "ab中");
  EXPECT_EQ(LeftStrMbcs("abc", 10), "abc");
  EXPECT_EQ(LeftStrMbcs("abc", 0), "");
}

// A font in which every GBK byte is 7 pixels wide.
int SevenPerByte(const std::string& text) { return 7 * rtl::GbkByteLength(text); }

TEST(HeaderCaptionTest, ShortensOneByteAStepUntilItFits) {
  // 12 bytes make 84 pixels, and the room is 120 - 12 = 108.
  EXPECT_EQ(FitHeaderCaption("缴费金额合计", 120, 0, SevenPerByte), "缴费金额合计");
  // Room 48: 缴费金额... (77) -> 缴费金... (63) -> 缴费... (49) -> 缴... (35)
  EXPECT_EQ(FitHeaderCaption("缴费金额合计", 60, 0, SevenPerByte), "缴...");
}

TEST(HeaderCaptionTest, NoCaptionWhenNothingFits) {
  EXPECT_EQ(FitHeaderCaption("ab", 20, 0, SevenPerByte), "");        // too wide below 5 bytes
  EXPECT_EQ(FitHeaderCaption("缴费", 60, 48, SevenPerByte), "");      // minimum width eats the room
  EXPECT_EQ(FitHeaderCaption("", 200, 0, SevenPerByte), "");
}

TEST(TempFolderTest, MadeBesideTheModule) {
  namespace fs = std::filesystem;
  const fs::path expected = fs::path(M7_BIN_DIR) / "Temp";
  const bool existed = fs::exists(expected);
  const std::string folder = EnsureTempFolder();
  EXPECT_EQ(fs::canonical(folder), fs::canonical(expected));
  EXPECT_TRUE(fs::is_directory(expected));
  // Removed only if this test made it, so that a folder already in use stays.
  if (!existed) fs::remove(expected);
}

}  // namespace
}  // namespace common
