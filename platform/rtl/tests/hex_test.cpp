/*
 * Checks that bytes become two hex digits each in either case, and that decoding reverses this and
 * refuses bad text.
 */
#include "rtl/hex.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/exception.h"

namespace rtl {
namespace {

// The length is given because the first byte is NUL and would otherwise end the string at once.
const std::string kBytes("\x00\x01\x7F\x80\xAB\xFF", 6);

TEST(HexTest, TwoDigitsAByteInTheCaseAsked) {
  EXPECT_EQ(HexLower(kBytes), "00017f80abff");
  EXPECT_EQ(HexUpper(kBytes), "00017F80ABFF");
  EXPECT_EQ(HexUpper(""), "");
}

TEST(HexTest, DecodeReadsEitherCaseAndSkipsBlanksBetweenPairs) {
  EXPECT_EQ(HexDecode("00017f80ABff"), kBytes);
  EXPECT_EQ(HexDecode(" 0001\r\n7F80\tABFF\n"), kBytes);
  EXPECT_EQ(HexDecode(""), "");
}

TEST(HexTest, DecodeRefusesForeignCharactersAndOddCounts) {
  // "0 1" fails because a blank may stand between pairs but not inside one.
  for (const char* bad : {"0G", "abc", "0 1", "0x01"}) EXPECT_THROW(HexDecode(bad), EConvertError) << bad;
}

}  // namespace
}  // namespace rtl
