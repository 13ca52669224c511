#include "rtl/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "rtl/exception.h"

namespace rtl {
namespace {

// GBK bytes from `printf '%s' TEXT | iconv -f UTF-8 -t CP936 | xxd -p`.
TEST(EncodingTest, KnownGbkBytes) {
  struct Case {
    std::string utf8;
    std::string gbk;
  };
  const Case cases[] = {
      {"中", "\xD6\xD0"},
      {"文", "\xCE\xC4"},
      {"abc", "abc"},
      {"€", "\x80"},
      {"·", "\xA1\xA4"},
      {"—", "\xA1\xAA"},
      {"é", "\xA8\xA6"},
      {"\xe3\x80\x80", "\xA1\xA1"},
      {"丂", "\x81\x40"},
      {"中文abc€·é①", "\xD6\xD0\xCE\xC4" "abc\x80\xA1\xA4\xA8\xA6\xA2\xD9"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
  }
}

// The user-defined areas map to private-use characters as code page 936 does; the characters from
// python3: bytes.fromhex('AAA1').decode('gb18030') and so on (its table agrees there).
TEST(EncodingTest, UserDefinedAreasMapToPrivateUseCharacters) {
  struct Case {
    std::string gbk;
    std::string utf8;
  };
  const Case cases[] = {
      {"\xAA\xA1", "\uE000"}, {"\xAA\xFE", "\uE05D"}, {"\xAB\xA1", "\uE05E"}, {"\xAF\xFE", "\uE233"},
      {"\xF8\xA1", "\uE234"}, {"\xFE\xFE", "\uE4C5"}, {"\xA1\x40", "\uE4C6"}, {"\xA1\x7E", "\uE504"},
      {"\xA1\x80", "\uE505"}, {"\xA1\xA0", "\uE525"}, {"\xA2\x40", "\uE526"}, {"\xA7\xA0", "\uE765"},
      {"a\xD6\xD0\xAA\xA1\xCE\xC4\xA1\x40z", "a中\uE000文\uE4C6z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << ::testing::PrintToString(c.gbk);
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << ::testing::PrintToString(c.gbk);
  }
  // Private-use characters outside the areas have no GBK form; errors name the byte in the whole text.
  EXPECT_THROW(Utf8ToGbk("\uE766"), EConvertError);
  try {
    GbkToUtf8("a\xAA\xA1\xD6");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "invalid GBK text at byte 3");
  }
}

TEST(EncodingTest, GbkToUtf8GrowsItsBufferWhenTextExpands) {
  // One byte in GBK, three in UTF-8.
  std::string euros(5000, '\x80');
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    expected += "€";
  }
  EXPECT_EQ(GbkToUtf8(euros), expected);
  EXPECT_EQ(Utf8ToGbk(expected), euros);
  // A user-defined character after euro signs that filled the result to its last bytes or past them.
  for (int count = 0; count <= 24; ++count) {
    const std::string gbk = std::string(count, '\x80') + "\xAA\xA1";
    std::string utf8;
    for (int i = 0; i < count; ++i) utf8 += "€";
    utf8 += "\uE000";
    EXPECT_EQ(GbkToUtf8(gbk), utf8) << count;
    EXPECT_EQ(Utf8ToGbk(utf8), gbk) << count;
  }
}

// UTF-16 units from python3: 'a中😀'.encode('utf-16-be').hex() == '00614e2dd83dde00'.
TEST(EncodingTest, Utf16RoundTripWithSurrogatePairs) {
  const std::string utf8 = "a中😀";
  const std::u16string utf16 = {0x0061, 0x4E2D, 0xD83D, 0xDE00};
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  EXPECT_EQ(Utf16ToUtf8(u""), "");
}

TEST(EncodingTest, MalformedUtf8IsRejectedEverywhere) {
  const std::string cases[] = {
      "\xff",               // never a UTF-8 byte
      "a\x80",              // stray trail byte
      "\xc0\xaf",           // overlong "/"
      "\xe0\x80\xaf",       // overlong "/"
      "\xed\xa0\x80",       // encoded surrogate
      "\xe4\xb8",           // truncated "中"
      "\xe4\xb8x",          // bad trail byte
      "\xf4\x90\x80\x80",   // above U+10FFFF
  };
  for (const std::string& bad : cases) {
    EXPECT_FALSE(IsValidUtf8(bad)) << ::testing::PrintToString(bad);
    EXPECT_THROW(Utf8ToUtf16(bad), EConvertError) << ::testing::PrintToString(bad);
    EXPECT_THROW(Utf8ToGbk(bad), EConvertError) << ::testing::PrintToString(bad);
  }
  EXPECT_TRUE(IsValidUtf8("a中😀\xf4\x8f\xbf\xbf"));
}

TEST(EncodingTest, CharactersWithoutGbkFormAreNamed) {
  try {
    Utf8ToGbk("ab😀");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "character U+1F600 at byte 2 has no GBK form");
  }
  EXPECT_THROW(Utf8ToGbk("¥"), EConvertError);
  // Far into a long text, past what the converter writes at once, the byte is still counted from the start.
  const std::string longText = std::string(40000, 'a') + "中\uE000" + std::string(30000, 'b') + "😀";
  try {
    Utf8ToGbk(longText);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "character U+1F600 at byte 70006 has no GBK form");
  }
}

TEST(EncodingTest, MalformedGbkAndUtf16AreRejected) {
  for (const std::string bad : {"\xD6", "a\xFF", "\xD6\x30", "\x80\xFF"}) {
    EXPECT_THROW(GbkToUtf8(bad), EConvertError) << ::testing::PrintToString(bad);
  }
  for (const std::u16string bad : {u"\xD800", u"\xDC00" u"a", u"a\xD83D", u"\xDE00\xD83D"}) {
    EXPECT_THROW(Utf16ToUtf8(bad), EConvertError);
  }
}

TEST(EncodingTest, ConvertersWorkOnManyThreadsAtOnce) {
  std::string utf8;
  for (int i = 0; i < 2000; ++i) {
    utf8 += "中文abc";
  }
  std::string gbk;
  for (int i = 0; i < 2000; ++i) {
    gbk += "\xD6\xD0\xCE\xC4" "abc";
  }
  std::vector<int> failures(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        failures[t] += Utf8ToGbk(utf8) != gbk || GbkToUtf8(gbk) != utf8;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(failures, std::vector<int>(8, 0));
}

// What a thread's objects do as they go (the main thread's statics at exit go after its own objects, the
// kept converters among them) still converts, both ways.
TEST(EncodingTest, TextStillConvertsAfterTheThreadsConvertersWent) {
  struct ConvertsAtItsEnd {
    std::string& gbk;
    std::string& utf8;
    ~ConvertsAtItsEnd() {
      gbk = Utf8ToGbk("中文");
      utf8 = GbkToUtf8("\xD6\xD0\xCE\xC4");
    }
  };
  std::string gbk;
  std::string utf8;
  std::thread([&] {
    thread_local ConvertsAtItsEnd atEnd{gbk, utf8};
    // The converters are made after it, so they go before it.
    EXPECT_EQ(Utf8ToGbk("abc"), "abc");
    EXPECT_EQ(GbkToUtf8("abc"), "abc");
  }).join();
  EXPECT_EQ(gbk, "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(utf8, "中文");
}

}  // namespace
}  // namespace rtl
