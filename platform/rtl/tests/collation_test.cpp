#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "rtl/ascii_name.h"
#include "rtl/collation.h"

namespace rtl {
namespace {

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

TEST(CollationTest, OrdersAsAChineseWindows) {
  struct Case {
    const char* a;
    const char* b;
    int text;  // sign of AnsiCompareText
    int str;   // sign of AnsiCompareStr
  } cases[] = {
      {"陈", "李", -1, -1},     {"李", "王", -1, -1},   {"王", "张", -1, -1},  {"张", "赵", -1, -1},
      {"张三", "张", 1, 1},     {"zhao", "陈", -1, -1}, {"9", "a", -1, -1},    {"_", "a", -1, -1},
      {"a", "B", -1, -1},       {"abc", "ABC", 0, -1},  {"ABC", "abc", 0, 1},  {"Ab", "aB", 0, 1},
      {"中文", "中文", 0, 0},   {"", "a", -1, -1},      {"a", "", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.text) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(AnsiCompareStr(c.a, c.b)), c.str) << c.a << " / " << c.b;
  }
}

// Sorting by keys gives the order of the comparisons, texts the collation cannot tell apart included;
// only texts equal but for ASCII case (or not at all) compare equal.
TEST(CollationTest, KeysOrderAsTheComparisons) {
  const std::vector<std::string> texts{"赵", "b", "A", "a", "张三", "张", "", "\xff", "\xef\xbf\xbd", "a\x01",
                                       "B", "10", "9", "陈", "Ａ"};
  for (LetterCase letterCase : {LetterCase::Sensitive, LetterCase::Ignored}) {
    auto compare = letterCase == LetterCase::Sensitive ? AnsiCompareStr : AnsiCompareText;
    for (const std::string& a : texts) {
      for (const std::string& b : texts) {
        int byKeys = Sign(CollationKey(a, letterCase).compare(CollationKey(b, letterCase)));
        EXPECT_EQ(byKeys, Sign(compare(a, b))) << a << " / " << b;
        bool equal = letterCase == LetterCase::Sensitive ? a == b : AsciiNameKey(a) == AsciiNameKey(b);
        EXPECT_EQ(compare(a, b) == 0, equal) << a << " / " << b;
      }
    }
  }
}

// The wide comparison ignores the case of every letter, full-width, accented and Cyrillic ones too, and
// otherwise keeps the order of the collation.
TEST(CollationTest, WideTextIgnoresTheCaseOfEveryLetter) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"Ärger", "ärger", 0}, {"ａ", "Ａ", 0},   {"дД", "ДД", 0},   {"abc", "ABC", 0},
      {"陈", "李", -1},      {"张三", "张", 1}, {"ärger", "b", -1}, {"𠮷", "𠮷", 0},      {"", "ä", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(WideCompareText(c.a, c.b)), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(WideCompareText(c.b, c.a)), -c.sign) << c.a << " / " << c.b;
  }
}

TEST(CollationTest, EachThreadCollates) {
  std::vector<int> results(4, 0);
  std::vector<std::thread> threads;
  for (int& result : results) {
    threads.emplace_back([&result] {
      for (int i = 0; i < 1000; ++i) result += AnsiCompareText("陈", "赵") < 0 ? 1 : 0;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(results, std::vector<int>(4, 1000));
}

}  // namespace
}  // namespace rtl
