#include "rtl/wide_case.h"

#include <gtest/gtest.h>

namespace rtl {
namespace {

// Every letter has case; each keeps its UTF-16 length. U+017F (ſ) and U+0131 (ı) upper-case to one-byte
// ASCII letters, so UTF-8 lengths change; ß has no single upper-case letter and stays.
TEST(WideCaseTest, UpperCaseKeepsEveryCharactersLength) {
  EXPECT_EQ(WideUpperCase(u"aäſıдａ𠮷ß中"), u"AÄSIДＡ𠮷ß中");
  const std::u16string lone(1, u'\xD800');  // a lone surrogate stays as it is
  EXPECT_EQ(WideUpperCase(lone + u"a"), lone + u"A");
  EXPECT_EQ(WideUpperCaseUtf8("ſab"), "SAB");
  EXPECT_EQ(WideUpperCaseUtf8(""), "");
}

}  // namespace
}  // namespace rtl
