/*
 * Pins down the conversions between numbers and text in both directions, for integers, hexadecimal
 * and floating point. Most tests walk a table of literal cases. The parsers are checked in several
 * forms on the same text: the Try form reports success, the Def form falls back to a given value,
 * and the plain form throws EConvertError. Written floats are also compared with Format and
 * FormatFloat, which must give the same digits.
 */
#include "rtl/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/format_float.h"

namespace rtl {
namespace {

TEST(NumberTextTest, IntToStrCoversTheFullRanges) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-1), "-1");
  EXPECT_EQ(IntToStr(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(IntToStr(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
}

// The second argument is a minimum width and never cuts: 255 gives 00FF at 4 and FF at 1. Negative
// values show the two's complement of at least 32 bits, so an int16_t of -2 gives FFFFFFFE, and an
// int64_t of -1 gives sixteen digits.
TEST(NumberTextTest, IntToHexPadsAndShowsTwosComplement) {
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(255, 1), "FF");
  EXPECT_EQ(IntToHex(0, 0), "0");
  EXPECT_EQ(IntToHex(0x1234, 8), "00001234");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t{-1}, 1), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(int16_t{-2}, 1), "FFFFFFFE");
  EXPECT_EQ(IntToHex(uint32_t{0xDEADBEEF}, 8), "DEADBEEF");
  EXPECT_EQ(IntToHex(int64_t{0x123456789A}, 12), "00123456789A");
}

TEST(NumberTextTest, StrToIntAcceptsTheOriginalsForms) {
  struct Case {
    const char* text;
    int expected;
    int64_t expected64;  // hexadecimal takes the full width of the type
  };
  // Hexadecimal fills the bits of the target type while decimal must fit its signed range. So
  // $FFFFFFFF is -1 as int and 4294967295 as int64_t, though decimal 2147483648 is refused for an
  // int. A sign goes before the prefix, as in -$10.
  const Case cases[] = {
      {"0", 0, 0},
      {"123", 123, 123},
      {"  42", 42, 42},
      {"-17", -17, -17},
      {"+5", 5, 5},
      {"007", 7, 7},
      {"$FF", 255, 255},
      {"$ff", 255, 255},
      {"0x1f", 31, 31},
      {"0XFF", 255, 255},
      {"x10", 16, 16},
      {"-$10", -16, -16},
      {" -0x10", -16, -16},
      {"2147483647", 2147483647, 2147483647},
      {"-2147483648", -2147483647 - 1, -2147483648LL},
      {"$7FFFFFFF", 2147483647, 2147483647},
      {"$FFFFFFFF", -1, 4294967295LL},
      {"$80000000", -2147483647 - 1, 2147483648LL},
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_TRUE(TryStrToInt(c.text, value)) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
    EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
    EXPECT_EQ(StrToInt64(c.text), c.expected64) << c.text;
  }
}

TEST(NumberTextTest, StrToIntRejectsEverythingElse) {
  // Leading spaces are accepted elsewhere, but a trailing space, a tab, a sign after the prefix
  // and full-width digits are not. The range cases lie one past the limits: 2147483648,
  // -2147483649 and $100000000, which needs 33 bits.
  const char* cases[] = {"",  " ",   "abc", "12a",        "12 ",         "1 2",        "+",
                         "-", "$",   "0x",  "2147483648", "-2147483649", "$100000000", "1.5",
                         "\t1", "--1", "$-1", "1e3",      "0x-1",        "１２"};
  for (const char* text : cases) {
    int value = 0;
    EXPECT_FALSE(TryStrToInt(text, value)) << text;
    EXPECT_EQ(StrToIntDef(text, -7), -7) << text;
    EXPECT_THROW(StrToInt(text), EConvertError) << text;
  }
  try {
    StrToInt("abc");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

TEST(NumberTextTest, StrToInt64TakesSixtyFourBits) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(StrToInt64("2147483648"), int64_t{2147483648});
  // Sixteen F digits set all 64 bits, which is -1 in two's complement. The $1 with sixteen zeros
  // below needs a 65th bit and falls back to the default.
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt64Def("9223372036854775808", 3), 3);
  EXPECT_EQ(StrToInt64Def("-9223372036854775809", 3), 3);
  EXPECT_EQ(StrToInt64Def("$10000000000000000", 3), 3);
  EXPECT_THROW(StrToInt64("1x"), EConvertError);
}

// Expected texts computed with python3's decimal module: exact value, rounded half-even to 18 significant
// digits, then half-up to 15, trailing zeros dropped; fixed notation for decimal exponents -3..15.
TEST(NumberTextTest, FloatToStrGeneralFormat) {
  struct Case {
    double value;
    const char* expected;
  };
  // The decimal exponent is counted for a mantissa written as 0.d: 0.0001 is 0.1E-3 and stays
  // fixed, 0.00001 is 0.1E-4 and turns to 1E-5. At the other end 1e14 is 0.1E15 and stays fixed,
  // while 1e15 goes over the limit.
  const Case cases[] = {
      {0.1, "0.1"},
      {100.0, "100"},
      {1e20, "1E20"},
      {1.5e-7, "1.5E-7"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {1e14, "100000000000000"},
      {-0.5, "-0.5"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.000123456, "0.000123456"},
      {-2.5e-5, "-2.5E-5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {1234567890123445.0, "1.23456789012345E15"},  // a tie at the 16th digit rounds away from zero
      {1234567890123455.0, "1.23456789012346E15"},
      {999999999999999.9, "1E15"},
      {99999.99999999999, "100000"},
      {1.0000000000000002, "1"},
      {3.14159, "3.14159"},
      {-1234.5678, "-1234.5678"},
      {12345678901234.5, "12345678901234.5"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {5e-324, "5E-324"},
      {1e-300, "1E-300"},
      {0.0, "0"},
      {-0.0, "0"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStr(c.value), c.expected) << c.expected;
  }
}

// FloatToStr, Format and FormatFloat round from the same decimal digits, so they never differ in the
// 15th digit (they once did for about 1 value in 80).
TEST(NumberTextTest, FloatToStrAgreesWithFormatAndFormatFloat) {
  // The sixteenth digit is the 5 that decides the rounding, so 3405 at the end becomes 341.
  EXPECT_EQ(FloatToStr(-973862.7139763405), "-973862.713976341");
  // The fixed seed repeats the same values on every run, so a failing index can be looked up
  // again.
  std::mt19937_64 random(20240611);
  // Between 1 and a million the general format stays in fixed notation, the only form the mask
  // below can match. Its 18 optional places are more than 15 significant digits can need here.
  std::uniform_real_distribution<double> magnitudes(1.0, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double value = i % 2 == 0 ? magnitudes(random) : -magnitudes(random);
    const std::string text = FloatToStr(value);
    ASSERT_EQ(text, Format("%g", {value})) << i;
    ASSERT_EQ(text, FormatFloat("0.##################", value)) << i;
  }
}

TEST(NumberTextTest, FloatTextUsesTheSettingsDecimalSeparator) {
  FormatSettings comma;
  comma.decimalSeparator = ',';
  EXPECT_EQ(FloatToStr(1.5, comma), "1,5");
  EXPECT_EQ(FloatToStr(1.5e-7, comma), "1,5E-7");
  EXPECT_EQ(FloatToStr(0.001, comma), "0,001");
  EXPECT_EQ(StrToFloat("1,5", comma), 1.5);
  double value = 0;
  // The separator of the settings replaces the point and is not added to it, so "1.5" fails under
  // a comma.
  EXPECT_FALSE(TryStrToFloat("1.5", value, comma));
}

TEST(NumberTextTest, StrToFloatAcceptsTheOriginalsForms) {
  struct Case {
    const char* text;
    double expected;
  };
  // Spaces are allowed at both ends, unlike in StrToInt, and digits on one side of the point are
  // enough. A value too small becomes 0 instead of an error. The exponent is judged together with
  // the mantissa: 0.0000000001e310 is 1e300 and fits, though 1e310 alone would not.
  const Case cases[] = {
      {"1.5", 1.5},   {" -2.25 ", -2.25}, {"+3", 3},          {".5", 0.5},
      {"5.", 5},      {"1e3", 1000},      {"1E-3", 0.001},    {"1.5e+2", 150},
      {"0.1", 0.1},   {"00012", 12},      {"-.5e1", -5},      {"1e-400", 0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"0.0000000001e310", 1e300},   {"100000e-310", 1e-305},
  };
  for (const Case& c : cases) {
    // No case expects -99, so a result that was never written shows up.
    double value = -99;
    EXPECT_TRUE(TryStrToFloat(c.text, value)) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
    EXPECT_EQ(StrToFloat(c.text), c.expected) << c.text;
  }
  // -0.0 equals 0.0 in a comparison, so only the sign bit tells whether the minus survived.
  EXPECT_TRUE(std::signbit(StrToFloat("-0")));
}

TEST(NumberTextTest, StrToFloatRejectsEverythingElse) {
  // Thousands separators and hexadecimal are refused, and so are INF and NAN, although FloatToStr
  // writes them. Overflow, as in 1e400, is an error where underflow was not.
  const char* cases[] = {"",    " ",     "abc", "1,5",  "1.2.3", "1e",   "1e+",  "e5",  ".",
                         "-",   "1 000", "1.5x", "0x10", "1e400", "-1e400", "\t1", "INF", "NAN",
                         "1e5.5", "--1", "1,000.5"};
  for (const char* text : cases) {
    double value = 0;
    EXPECT_FALSE(TryStrToFloat(text, value)) << text;
    EXPECT_EQ(StrToFloatDef(text, -7.5), -7.5) << text;
    EXPECT_THROW(StrToFloat(text), EConvertError) << text;
  }
  try {
    StrToFloat("1.2.3");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'1.2.3' is not a valid floating point value");
  }
}

}  // namespace
}  // namespace rtl
