/*
 * Checks the conversion of property values to and from text: integers, floats, enums and sets.
 * Accepted spellings are compared with exact values, while malformed or out-of-range text has to
 * raise EConvertError rather than give a nearby value. For enums and sets, a name's index in the
 * list is both its enum value and its bit number.
 */
#include "rtl/property_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "rtl/exception.h"

namespace rtl::property_text {
namespace {

TEST(PropertyTextTest, Integers) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"0", 0},
      {"+17", 17},
      {"-17", -17},
      {"$ff", 255},
      {"-$10", -16},
      {"0X7fffffffffffffff", std::numeric_limits<int64_t>::max()},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(ToInteger(c.text), c.value) << c.text;
  // The sign comes before the hex prefix, so "-$10" is -16 but "$-1" is refused. The two long
  // numbers lie just one beyond either end of int64_t.
  for (const char* bad : {"", "-", "+", "$", "0x", "9223372036854775808", "-9223372036854775809", "12a", "1 ",
                          "--1", "$-1", "1e3"}) {
    EXPECT_THROW(ToInteger(bad), EConvertError) << bad;
  }
  EXPECT_EQ(FromInteger(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(PropertyTextTest, FloatsWithFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},          {100, "100"},         {0.1, "0.1"},   {-0.0001, "-0.0001"}, {0.00001, "1E-5"},
      {1e15, "1E15"},    {1.5e300, "1.5E300"}, {2.0 / 3, "0.666666666666667"},
      {99999999999999.9, "99999999999999.9"},
  };
  // Fifteen digits turn 2.0 / 3 into 0.666666666666667. The exponent form starts at 1E15 and is
  // already used for 1E-5, while -0.0001 is still written out.
  for (const Case& c : cases) EXPECT_EQ(FromFloat(c.value), c.text) << c.text;
  EXPECT_EQ(ToFloat("1.5E300"), 1.5e300);
  EXPECT_EQ(ToFloat("+.5"), 0.5);
  for (const char* bad : {"", ".", "1.2.3", "inf", "-nan", "1e999", "0x10", "1,5"}) {
    EXPECT_THROW(ToFloat(bad), EConvertError) << bad;
  }
}

TEST(PropertyTextTest, EnumsAndSets) {
  const std::vector<std::string> names = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
  EXPECT_EQ(ToEnum("FSITALIC", names), 1);
  EXPECT_EQ(FromEnum(3, names), "fsStrikeOut");
  EXPECT_THROW(FromEnum(4, names), EConvertError);
  EXPECT_THROW(FromEnum(-1, names), EConvertError);
  // Bits 1 and 3 are set, so names[1] and names[3] are listed, in bit order.
  EXPECT_EQ(FromSet(0b1010, names), "[fsItalic,fsStrikeOut]");
  EXPECT_THROW(FromSet(0b10000, names), EConvertError);  // a bit with no name
  EXPECT_EQ(ToSet(" [ fsStrikeOut ,fsbold ] ", names), 0b1001u);
  EXPECT_EQ(ToSet("fsBold,fsBold", names), 1u);
  EXPECT_EQ(ToSet("", names), 0u);
  for (const char* bad : {"[", "]", "[,]", "[fsBold,,fsItalic]", ",fsBold", "[fsBold]x", "[fsBold fsItalic]"}) {
    EXPECT_THROW(ToSet(bad, names), EConvertError) << bad;
  }
}

}  // namespace
}  // namespace rtl::property_text
