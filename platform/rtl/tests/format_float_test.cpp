/*
 * Checks FormatFloat by tables: a test lists pictures, values and the exact text expected, and
 * ExpectAll sends the rows through with one set of settings. A failing row reports its picture and
 * value and the remaining rows still run. The tables go from digit placeholders through grouping,
 * rounding, sections, literals and exponents to values that leave the picture aside. Except for
 * the last test, the expected text relies on the default settings.
 */
#include "rtl/format_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace rtl {
namespace {

struct Case {
  const char* format;
  double value;
  const char* expected;
};

void ExpectAll(const std::vector<Case>& cases, const FormatSettings& settings = DefaultFormatSettings()) {
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.format, c.value, settings), c.expected) << "format " << c.format << " value " << c.value;
  }
}

// '#' prints only significant digits, so "#" of 0.0 is empty, while '0' forces one. A second point
// is ignored but its places still count: "0.0.0" gives 1.25.
TEST(FormatFloatTest, DigitPlaceholders) {
  ExpectAll({
      {"0.00", 1234.567, "1234.57"},
      {"#0.00", 0.5, "0.50"},
      {"0.####", 3.14159265, "3.1416"},
      {"0.####", 2.0, "2"},
      {"0.####", 2.5, "2.5"},
      {"0.0##", 2.0, "2.0"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"00000", 42.0, "00042"},
      {"#.##", 0.5, ".5"},
      {"#", 0.0, ""},
      {"#0", 0.0, "0"},
      {"0.00", 0.0, "0.00"},
      {"0.0.0", 1.25, "1.25"},
      {"000-0000", 1234567.0, "123-4567"},
      {"0.0", 12345.0, "12345.0"},
  });
}

TEST(FormatFloatTest, ThousandsGrouping) {
  ExpectAll({
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0.00", -1234.5, "-1,234.50"},
      {"#,##0.00", 999999.995, "1,000,000.00"},
      {"#,##0.00", 0.0, "0.00"},
      {"#,##0", 1234567.0, "1,234,567"},
      {"#,##0", 999.0, "999"},
      {"#,##0", 0.0, "0"},
      {"#,###", 0.0, ""},
      {"0,", 1234.0, "1,234"},
      {"#,##0.00", 1e15, "1,000,000,000,000,000.00"},
  });
}

// 0.145 * 100 is stored just under 14.5; rounding to 15 digits first restores 14.5, hence 15. '%'
// is plain text and does not multiply.
TEST(FormatFloatTest, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  // Expected values: python3 Decimal(repr(x)) rounded to 15 digits, then quantized, ROUND_HALF_UP.
  ExpectAll({
      {"0.00", 2.675, "2.68"},
      {"0.00", 1.005, "1.01"},
      {"0.00", 0.125, "0.13"},
      {"0.00", -0.125, "-0.13"},
      {"0.00", 9.995, "10.00"},
      {"0", 0.145 * 100, "15"},
      {"0.0", 0.05, "0.1"},
      {"0.0", 0.95, "1.0"},
      {"0.00", -0.001, "0.00"},
      {"0.00", -0.0, "0.00"},
      {"#0%", 12.5, "13%"},
      {"#0.0%", 45.678, "45.7%"},
  });
}

// The rounded value picks the section: 0.001 prints as zero under "0.00" and so takes the third
// one. An empty negative section falls back on the first with a minus.
TEST(FormatFloatTest, Sections) {
  ExpectAll({
      {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
      {"#,##0.00;(#,##0.00)", 1234.5, "1,234.50"},
      {"0.00;-0.00;'零'", 0.0, "零"},
      {"0.00;-0.00;'零'", 0.001, "零"},
      {"0.00;-0.00;'零'", -0.001, "零"},
      {"0.00;(0.00)", -0.001, "0.00"},
      {"0.00;;'zero'", -5.0, "-5.00"},
      {"0.00;;'zero'", 0.0, "zero"},
      {"0;'minus' 0", -7.0, "minus 7"},
      {"0;-0;'nil';ignored", 0.0, "nil"},
      {"';' 0", 3.0, "; 3"},
  });
}

TEST(FormatFloatTest, LiteralText) {
  ExpectAll({
      {"'¥'#,##0.00", 1234.5, "¥1,234.50"},
      {"\"Total: \"0", 7.0, "Total: 7"},
      {"0.00'元'", 3.0, "3.00元"},
      {"0.00元", 3.0, "3.00元"},
      {"[0]", 5.0, "[5]"},
      {"'#0'0", 5.0, "#05"},
      {"0 'unclosed", 5.0, "5 unclosed"},
      {"'¥'0.00", -2.0, "-¥2.00"},
  });
}

// The integer placeholders set the digits before the point: "00.0E+0" turns 1234.5 into 12.3E+2.
TEST(FormatFloatTest, Scientific) {
  ExpectAll({
      {"0.00E+00", 1234.5, "1.23E+03"},
      {"0.00E+00", 0.00012345, "1.23E-04"},
      {"0.00E-00", 1234.5, "1.23E03"},
      {"0.00e-00", 0.00012345, "1.23e-04"},
      {"00.0E+0", 1234.5, "12.3E+2"},
      {"0.00E+00", 0.0, "0.00E+00"},
      {"0.###E+0000", 1500.0, "1.5E+0003"},
      {"0.00E+00", -1234.5, "-1.23E+03"},
      {"0.0E+00", 9.96, "1.0E+01"},
      {"#,##0.0E+0", 12345.0, "1234.5E+1"},
      {"0E", 5.0, "5E"},
  });
}

// From 1e18 on the picture is dropped for the general form.
TEST(FormatFloatTest, GeneralFormForEmptyPicturesAndHugeValues) {
  ExpectAll({
      {"", 1234.5, "1234.5"},
      {"", 0.1 + 0.2, "0.3"},
      {"", 1e20, "1E20"},
      {"", -2.5e-7, "-2.5E-7"},
      {";0", 0.3, "0.3"},
      {"0", 1e19, "1E19"},
      {"0", 999999999999999999.0, "1E18"},
      {"0", 123456789012345678.0, "123456789012346000"},
  });
}

TEST(FormatFloatTest, NonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity();
  ExpectAll({{"0.00", inf, "INF"}, {"0.00", -inf, "-INF"}, {"0.00", std::nan(""), "NAN"}});
}

TEST(FormatFloatTest, SettingsChangeSeparators) {
  FormatSettings settings;
  settings.decimalSeparator = ',';
  settings.thousandSeparator = '.';
  ExpectAll({{"#,##0.00", 1234567.891, "1.234.567,89"}, {"0.0E+00", 1500.0, "1,5E+03"}, {"", 2.5, "2,5"}},
            settings);
}

}  // namespace
}  // namespace rtl
