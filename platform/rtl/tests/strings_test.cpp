/*
 * Checks the rtl string functions on UTF-8 text, where positions and lengths count characters from
 * 1, not bytes. Chinese characters, an emoji and malformed bytes stand beside plain ASCII, so that
 * a byte offset taken for a character position gives a wrong answer. The larger tests walk a table
 * of cases and stream the inputs into the failure message, which tells the failing row from the
 * others. The tests share no state and can run in any order.
 */
#include "rtl/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace rtl {
namespace {

// Expected values computed with python3 on str (code points), with the original's clipping rules.
TEST(StringsTest, CopyCountsCharactersAndClips) {
  struct Case {
    std::string s;
    int index;
    int count;
    std::string expected;
  };
  // An index below 1 is raised to 1 without shortening the count: -5 with count 3 still gives the
  // first three characters. The row with count 2147483647 starts at 2, so a plain int sum of index
  // and count would overflow. In the last row the two bytes of a cut character count as two, which
  // makes B8 the third character.
  const Case cases[] = {
      {"中文abc", 2, 2, "文a"},
      {"中文abc", 0, 2, "中文"},
      {"中文abc", -5, 3, "中文a"},
      {"中文abc", 4, 100, "bc"},
      {"中文abc", 6, 1, ""},
      {"中文abc", 1, 0, ""},
      {"中文abc", 2, -1, ""},
      {"abcdefghijklmnop", 3, 10, "cdefghijkl"},
      {"abcdefghijklmnopqrstuvwxyz", 20, 4, "tuvw"},
      {"abcdefghij中文klmnopqrst", 9, 5, "ij中文k"},
      {"😀a", 2, 1, "a"},
      {"", 1, 1, ""},
      {"abc", 2, 2147483647, "bc"},
      {"a\xff" "b", 2, 1, "\xff"},  // a malformed byte is one character
      {"a\xe4\xb8" "b", 3, 1, "\xb8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Copy(c.s, c.index, c.count), c.expected) << c.s << " " << c.index << " " << c.count;
  }
  // Without a count the copy runs to the end, and the start is clipped as before: -1 gives the
  // whole text, and 6, one past the five characters, gives nothing.
  EXPECT_EQ(Copy("中文abc", 2), "文abc");
  EXPECT_EQ(Copy("中文abc", -1), "中文abc");
  EXPECT_EQ(Copy("中文abc", 6), "");
}

TEST(StringsTest, LengthCountsCharacters) {
  EXPECT_EQ(Length(""), 0);
  EXPECT_EQ(Length("中文abc"), 5);
  EXPECT_EQ(Length("😀"), 1);
  EXPECT_EQ(Length("abcdefghijklmnopq"), 17);
  // 17 characters again, but 19 bytes, as the one in the middle takes three.
  EXPECT_EQ(Length("abcdefgh中ijklmnop"), 17);
  EXPECT_EQ(Length("a\xff" "b"), 3);
}

// The result counts from the start of the text, not from the offset: 中 in 中文中文 searched from 2 is
// found at 3. Zero means not found, and it is also the answer for an empty sub, an offset below 1
// and an offset past the end. In the row that starts at 18, the x at 17 must be passed over for
// the one at 24.
TEST(StringsTest, PosAndPosExFindCharacterPositions) {
  struct Case {
    std::string sub;
    std::string s;
    int offset;
    int expected;
  };
  const Case cases[] = {
      {"文", "中文中文", 1, 2},
      {"c", "abcabc", 1, 3},
      {"中", "abcdefghij中", 1, 11},
      {"x", "abc", 1, 0},
      {"", "abc", 1, 0},
      {"abcd", "abc", 1, 0},
      {"中", "中文中文", 2, 3},
      {"中", "中文中文", 3, 3},
      {"中", "中文中文", 4, 0},
      {"中", "中文中文", 0, 0},
      {"a", "aaa", -1, 0},
      {"a", "aaa", 3, 3},
      {"a", "aaa", 4, 0},
      {"x", "abcdefghijklmnopxrstuvwx", 18, 24},
      {"", "abc", 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PosEx(c.sub, c.s, c.offset), c.expected) << c.sub << " in " << c.s << " from " << c.offset;
    // Pos takes no offset and must agree with PosEx from 1, so only these rows apply to it.
    if (c.offset == 1) {
      EXPECT_EQ(Pos(c.sub, c.s), c.expected) << c.sub << " in " << c.s;
    }
  }
}

TEST(StringsTest, PosNeverMatchesInsideACharacter) {
  // "中" is E4 B8 AD; its trailing bytes are no character of their own.
  EXPECT_EQ(Pos("\xb8\xad", "中"), 0);
  // The byte AD that ends 中 must be passed over; the stray AD after the a is the third character.
  EXPECT_EQ(Pos("\xad", "中a\xad"), 3);
  EXPECT_EQ(Pos("\x80", "中\x80"), 2);
}

TEST(StringsTest, TrimDropsControlCharactersAndBlanksOnly) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft(" \t a b \r\n"), "a b \r\n");
  EXPECT_EQ(TrimRight(" \t a b \r\n"), " \t a b");
  EXPECT_EQ(Trim("\x01x\x1f"), "x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xe3\x80\x80中\xe3\x80\x80"), "\xe3\x80\x80中\xe3\x80\x80");  // U+3000 is no blank here
}

// The signs @, [, ` and { are the ASCII neighbours of the letter ranges, so a range one too wide
// would change them.
TEST(StringsTest, CaseChangesAsciiLettersOnly) {
  EXPECT_EQ(UpperCase("abcXYZ中文é@[`{"), "ABCXYZ中文é@[`{");
  EXPECT_EQ(LowerCase("ABCxyz中文É@[`{"), "abcxyz中文É@[`{");
}

TEST(StringsTest, ComparisonsOrderAndSign) {
  struct Case {
    std::string a;
    std::string b;
    int strSign;
    int textSign;
  };
  // "ab" against "ABC" shows the difference between the two orders: by bytes 'a' (61) comes after
  // 'A' (41), while without case AB is a prefix of ABC and comes first.
  const Case cases[] = {
      {"a", "b", -1, -1},
      {"b", "a", 1, 1},
      {"abc", "abc", 0, 0},
      {"a", "ab", -1, -1},
      {"ab", "ABC", 1, -1},
      {"A", "a", -1, 0},
      {"_", "a", -1, 1},  // text comparison upper-cases: '_' (5F) after 'A' (41)
      {"中", "z", 1, 1},
      {"中a", "中A", 1, 0},
  };
  // Reduces a result to -1, 0 or 1, so that the test does not depend on its size.
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(CompareStr(c.a, c.b)), c.strSign) << c.a << " vs " << c.b;
    EXPECT_EQ(sign(CompareText(c.a, c.b)), c.textSign) << c.a << " vs " << c.b;
    EXPECT_EQ(SameText(c.a, c.b), c.textSign == 0) << c.a << " vs " << c.b;
  }
}

// The prefix or suffix is the first argument, the text the second. An empty prefix matches, and
// one longer than the text does not.
TEST(StringsTest, StartsAndEndsText) {
  EXPECT_TRUE(StartsText("AB", "abc"));
  EXPECT_TRUE(StartsText("", "x"));
  EXPECT_FALSE(StartsText("abcd", "abc"));
  EXPECT_FALSE(StartsText("b", "abc"));
  EXPECT_TRUE(EndsText("文C", "中文c"));
  EXPECT_FALSE(EndsText("x", "abc"));
  EXPECT_FALSE(EndsText("中文c", "c"));
}

// Expected values computed with python3's re.sub (re.I for IgnoreCase, count=1 without ReplaceAll).
TEST(StringsTest, StringReplaceHonoursFlags) {
  struct Case {
    std::string s;
    std::string oldPattern;
    std::string newPattern;
    ReplaceFlags flags;
    std::string expected;
  };
  // Matches do not overlap, and replaced text is not searched again: "aa" in "aaa" is replaced
  // once, leaving "ba", and B to bb ignoring case gives two letters for each match instead of
  // growing without end. An empty pattern leaves the text as it is.
  const Case cases[] = {
      {"aXbXc", "X", "-", ReplaceFirst, "a-bXc"},
      {"aXbXc", "X", "-", ReplaceAll, "a-b-c"},
      {"axbXc", "X", "-", ReplaceAll | IgnoreCase, "a-b-c"},
      {"axbXc", "X", "-", IgnoreCase, "a-bXc"},
      {"axbXc", "X", "-", ReplaceAll, "axb-c"},
      {"aaa", "aa", "b", ReplaceAll, "ba"},
      {"中文中文", "文", "字", ReplaceAll, "中字中字"},
      {"abc", "abc", "", ReplaceAll, ""},
      {"ABC中abc", "B", "bb", ReplaceAll | IgnoreCase, "AbbC中abbc"},
      {"abc", "", "x", ReplaceAll, "abc"},
      {"abc", "z", "x", ReplaceAll, "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringReplace(c.s, c.oldPattern, c.newPattern, c.flags), c.expected)
        << c.s << " " << c.oldPattern << " -> " << c.newPattern;
  }
}

}  // namespace
}  // namespace rtl
