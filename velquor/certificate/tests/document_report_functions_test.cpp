// The report functions of the delivered documents: the right cut measured in GBK bytes, numbers read
// leniently, separators and capitals, replacement, and names looked up case-insensitively.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velquor/certificate/document_report_functions.h"

namespace velquor {
namespace {

TEST(DocumentReportFunctionsTest, RightCutComparesHalfTheCutsGbkLengthInCharacters) {
  struct Case {
    const char* s;
    const char* cut1;
    const char* cut2;
    const char* expected;
  };
  const Case cases[] = {
      {"壹佰元整", "元整", "整", "壹佰"},       // Chinese cut: as many characters as it has
      {"壹佰元", "元整", "元", "壹佰"},         // second cut when the first does not end s
      {" 壹佰元 ", "元整", "角", "壹佰元"},     // neither: trimmed
      {" 壹佰元 ", "", "元", " 壹佰元 "},       // empty cut1 ends every text: unchanged, not trimmed
      {"123.00", ".00", "", "123.00"},          // a 3-byte ASCII cut compares one character: no cut
      {"price x", "x", "", "price x"},          // a 1-byte cut compares nothing with "x": empty cut2 wins
      {"单位名称（盖章）", "（盖章）", "", "单位名称"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(RightCut(each.s, each.cut1, each.cut2), each.expected) << each.s << " / " << each.cut1;
    EXPECT_EQ(DocumentFunctionValue("frx_rightcut", {each.s, each.cut1, each.cut2}), each.expected) << each.s;
  }
}

TEST(DocumentReportFunctionsTest, NumbersAmountsAndReplacement) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {"FRX_STRTOFLOAT", {" 1,234.5 "}, "1234.5"},
      {"Frx_StrToFloat", {"abc"}, "0"},
      {"FRX_TOCOMMASTYLESTR", {" 1234567.891 "}, "1,234,567.89"},
      {"FRX_TOCOMMASTYLESTR", {"x"}, ""},
      {"FRX_TODXRMB", {"100"}, "壹佰元整"},
      {"FRX_TODXRMB", {"abc"}, "零"},
      {"FRX_STRINGREPLACE", {" a-b-A ", "a", "c"}, " c-b-A "},
      {"FRX_STRINGREPLACE", {"abc", "", "x"}, "abc"},
      {"FRX_UNKNOWN", {"1"}, ""},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(DocumentFunctionValue(each.name, each.args), each.expected) << each.name << " " << each.args[0];
  }
}

}  // namespace
}  // namespace velquor
