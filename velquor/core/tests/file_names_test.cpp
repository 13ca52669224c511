// Names offered in save dialogs from texts of outside: nothing leads the file out of its folder, and a
// long name is cut to what the file system takes, whole characters and the extension kept.

#include "velquor/core/file_names.h"

#include <gtest/gtest.h>

#include "rtl/encoding.h"

namespace velquor {
namespace {

TEST(FileNamePartTest, OnlyCharactersThatNameNoOtherPlaceStay) {
  const struct {
    std::string text, part;
  } cases[] = {
      {"张三", "张三"},
      {"344036-2409", "344036-2409"},
      {"../../../../../../../../../../tmp/m7", "tmpm7"},
      {"部门/张三", "部门张三"},
      {"C:\\Windows\\x", "CWindowsx"},
      {"..", ""},
      {"Mary Ann\t", "MaryAnn"},
      {"王\x01芳\xC2\x85", "王芳"},
      {"王\xFF芳", "王芳"},
      {"张三\xE2\x80\xAE" "fdp.exe", "张三fdpexe"},  // a direction mark would show the extension turned round
      {"国家税务总局（南山）", "国家税务总局（南山）"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNamePart(c.text), c.part) << c.text;
}

TEST(FileNamePartTest, ALongNameIsCutToWholeCharactersAndKeepsItsExtension) {
  std::string longName;
  for (int i = 0; i < 80; ++i) longName += "张";  // 240 bytes
  const std::string fitted = FitFileName(longName + "缴费记录.pdf");
  EXPECT_LE(fitted.size(), kMaxFileNameBytes);
  EXPECT_EQ(fitted, longName + "缴费记.pdf");
  EXPECT_TRUE(rtl::IsValidUtf8(fitted));
  EXPECT_EQ(FitFileName("张三缴费记录.pdf"), "张三缴费记录.pdf");
  const std::string ascii(300, 'a');
  EXPECT_EQ(FitFileName(ascii + ".xlsx"), std::string(kMaxFileNameBytes - 5, 'a') + ".xlsx");
}

}  // namespace
}  // namespace velquor
