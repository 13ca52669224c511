/*
 * Checks the helpers that measure, cut and copy UTF-8 text by its length in GBK bytes. Text goes
 * in and comes out as UTF-8 and only the limits and positions count GBK bytes, so 中 counts two
 * although it holds three here. A character that a limit would split is dropped whole, and
 * malformed input raises EConvertError.
 */
#include "rtl/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/exception.h"

namespace rtl {
namespace {

// Byte counts from `printf '%s' TEXT | iconv -f UTF-8 -t CP936 | wc -c`.
TEST(GbkTextTest, ByteLengthMatchesTheGbkEncoding) {
  struct Case {
    std::string text;
    int bytes;
  };
  const Case cases[] = {
      {"", 0},     {"abc", 3}, {"中文", 4}, {"中a文b", 6}, {"€", 1},
      {"·", 2},    {"é", 2},   {"①", 2},   {"\xe3\x80\x80", 2},  // U+3000 ideographic space
      {"中文abc€·é①", 14},
      {"\uE000\uE765", 4},  // user-defined areas
      {"¥", 1},    {"😀", 1},  {"a😀中", 4},  {"\uE766", 1},  // no GBK form: one "?" each
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkByteLength(c.text), c.bytes) << c.text;
  }
}

TEST(GbkTextTest, CutKeepsWholeCharactersWithinTheLimit) {
  struct Case {
    std::string text;
    int maxBytes;
    std::string expected;
  };
  const Case cases[] = {
      {"中文abc", 3, "中"},    {"中文abc", 4, "中文"},      {"中文abc", 5, "中文a"},
      {"中文abc", 7, "中文abc"}, {"中文abc", 100, "中文abc"}, {"中文abc", 0, ""},
      {"中文abc", -1, ""},     {"a中", 2, "a"},             {"a中", 3, "a中"},
      {"€中", 2, "€"},         {"", 5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutAtGbkByteLimit(c.text, c.maxBytes), c.expected) << c.text << " " << c.maxBytes;
  }
}

// "中文abc" in GBK: 中 bytes 1-2, 文 3-4, a 5, b 6, c 7.
TEST(GbkTextTest, CopyByGbkBytesDropsHalfCharacters) {
  struct Case {
    int index;
    int count;
    std::string expected;
  };
  // Positions start at 1, and a lower index is moved up to 1 without shortening the count: {0, 4}
  // still gives both characters. {2, 3} covers bytes 2 to 4, so half of 中 is dropped and 文
  // remains.
  const Case cases[] = {
      {1, 2, "中"}, {1, 3, "中"},     {2, 3, "文"}, {3, 3, "文a"},   {0, 4, "中文"},   {-3, 2, "中"},
      {6, 10, "bc"}, {8, 1, ""},      {1, 0, ""},   {1, -2, ""},     {2, 1, ""},      {1, 7, "中文abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkCopy("中文abc", c.index, c.count), c.expected) << c.index << " " << c.count;
  }
}

TEST(GbkTextTest, MalformedUtf8IsAnError) {
  // A byte that UTF-8 does not use, a character cut short, and an overlong form.
  for (std::string bad : {"a\xff", "\xe4\xb8", "\xc0\xaf"}) {
    EXPECT_THROW(GbkByteLength(bad), EConvertError);
    EXPECT_THROW(CutAtGbkByteLimit(bad, 10), EConvertError);
    EXPECT_THROW(GbkCopy(bad, 1, 10), EConvertError);
  }
}

}  // namespace
}  // namespace rtl
