#include "controls/pinyin_index.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/encoding.h"
#include "rtl/text_split.h"

namespace controls {
namespace {

std::string IndexOf(const std::string& utf8) { return GetPinyinIndex(rtl::Utf8ToGbk(utf8)); }

std::vector<std::string> Combinations(const std::string& utf8) {
  return rtl::SplitDelimited(IndexOf(utf8), rtl::DelimitedFormat{});
}

TEST(PinyinIndexTest, CombinationsOfTexts) {
  struct Case {
    const char* text;
    const char* index;
  } cases[] = {
      {"中国银行", "zgyx,zgyh"},     // 行 reads xíng and háng
      {"阿", "a,e"},
      {"ABC银行", "ABCyx,ABCyh"},    // ASCII passes through, case kept
      {"、", "?"},                   // punctuation lies outside the tables
      {"a、b", "a?b"},
      {"社会保险", "shbx,skbx"},  // 会 reads huì and kuài
      {"a b", "\"a b\""},            // an item with a blank is quoted
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(IndexOf(c.text), c.index) << c.text;
}

TEST(PinyinIndexTest, LettersAreOuterAndCombinationsInner) {
  // 行 x/h, then 阿 a/e: every combination with a, then every one with e.
  EXPECT_EQ(IndexOf("行阿"), "xa,ha,xe,he");
}

TEST(PinyinIndexTest, AtMost257CombinationsWhateverTheText) {
  std::vector<std::string> eight = Combinations("行行行行行行行行");
  EXPECT_EQ(eight.size(), 256u);
  std::vector<std::string> nine = Combinations("行行行行行行行行行");
  ASSERT_EQ(nine.size(), 257u);
  EXPECT_EQ(nine.front(), "xxxxxxxxx");
  EXPECT_EQ(nine[256], "xxxxxxxxh");  // the first with the second letter; the rest did not fit
  EXPECT_EQ(Combinations("行行行行行行行行行行行行").size(), 257u);
}

TEST(PinyinIndexTest, FirstEntriesOfEachTable) {
  struct Case {
    unsigned char lead, trail;
    const char* initials;
  } cases[] = {
      {0xB0, 0xA1, "a"}, {0xB0, 0xA2, "ae"}, {0xB0, 0xA3, "a"}, {0xB0, 0xA4, "a"},  // GB2312 level 1
      {0xD8, 0xA1, "c"}, {0xD8, 0xA2, "j"},  {0xD8, 0xA3, "w"},                     // level 2
      {0x81, 0xA1, "r"}, {0x81, 0xA2, "j"},  {0x81, 0xA3, "c"},                     // GBK block A
      {0x81, 0x40, "k"}, {0x81, 0x41, "s"},  {0x81, 0x42, "x"},                     // block B
      {0xB0, 0x40, "l"}, {0xB0, 0x41, "l"},  {0xB0, 0x42, "x"},                     // block C
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPinyinInitials(c.lead, c.trail, false), c.initials) << std::hex << +c.lead << +c.trail;
  }
  EXPECT_EQ(GetPinyinInitials(0xB0, 0xA2, true), "a");
}

TEST(PinyinIndexTest, TrailBytesSkip7FAndLastColumnsMeet) {
  // 亊 (shì) is 81 7E and 亐 (yú) 81 80: neighbours in block B, as 7F is no trail byte.
  ASSERT_EQ(rtl::Utf8ToGbk("亊亐"), "\x81\x7E\x81\x80");
  EXPECT_EQ(GetPinyinInitials(0x81, 0x7E, false), "s");
  EXPECT_EQ(GetPinyinInitials(0x81, 0x80, false), "y");
  EXPECT_EQ(GetPinyinInitials(0x81, 0x7F, false), "?");
  EXPECT_EQ(GetPinyinInitials(0x81, 0xFF, false), "?");
  EXPECT_EQ(GetPinyinInitials(0xA1, 0xA2, false), "?");  // symbols
  EXPECT_EQ(GetPinyinInitials(0xAA, 0x40, false), "?");  // lead 170-175 below trail 161
  EXPECT_EQ(GetPinyinInitials(0xFE, 0x50, false), "?");
  EXPECT_EQ(GetPinyinInitials(0xF8, 0xA1, false), "?");  // user-defined area
}

TEST(PinyinIndexTest, BadInputGivesQuestionMarksAndReadsNothingPastTheText) {
  const std::string text = rtl::Utf8ToGbk("中国");
  // A lead byte at the end, its trail byte beyond the view's end.
  EXPECT_EQ(GetPinyinIndex(std::string_view(text.data(), 3)), "z?");
  EXPECT_EQ(GetPinyinIndex(rtl::Utf8ToGbkLossy("𠮷中")), "?z");  // outside GBK: "?" from the conversion
  EXPECT_EQ(GetPinyinIndex("\x80\x80"), "?");
}

}  // namespace
}  // namespace controls
