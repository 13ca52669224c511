/*
 * Checks Format and its number helpers FormatThousands and AppendFixed against exact text. Most
 * tests are tables that ExpectAllFormatted feeds to Format as a span of arguments, with default
 * settings unless a test passes its own. One test instead compares two ways of printing a fixed
 * number over many values, and the last ones expect EConvertError for directives that do not fit
 * their arguments. Rows are independent, so their order does not matter.
 */
#include "rtl/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iomanip>
#include <random>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "rtl/exception.h"
#include "rtl/float_text.h"

namespace rtl {
namespace {

// The arguments sit in a vector because their number differs from row to row. The tests that
// expect an exception leave the expected text empty and do not read it.
struct FormatTextCase {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

void ExpectAllFormatted(const std::vector<FormatTextCase>& cases, const FormatSettings& settings = DefaultFormatSettings()) {
  for (const FormatTextCase& c : cases) {
    EXPECT_EQ(Format(c.format, std::span<const FormatArg>(c.args), settings), c.expected) << "format " << c.format;
  }
}

// At namespace scope, so that a view into it stays valid for the whole test run.
const std::string kText = "abcdef";

// The original had no boolean argument; one must not slip in as an integer.
static_assert(!std::is_constructible_v<FormatArg, bool>);

TEST(FormatTest, LiteralTextAndPercent) {
  ExpectAllFormatted({
      {"", {}, ""},
      {"plain text", {}, "plain text"},
      {"100%%", {}, "100%"},
      {"%%d%%", {}, "%d%"},
      {"社保%d元", {42}, "社保42元"},
  });
}

// The argument keeps its own width: -1 under %u wraps to 32 bits, 4294967295, but -1LL to 64 bits.
// Precision is a minimum count of digits without the sign, so "%.5d" of -12 gives -00012. Hex
// digits are upper case for both %x and %X.
TEST(FormatTest, Integers) {
  ExpectAllFormatted({
      {"%d", {0}, "0"},
      {"%d", {-42}, "-42"},
      {"%D", {42}, "42"},
      {"%d", {INT_MIN}, "-2147483648"},
      {"%d", {LLONG_MIN}, "-9223372036854775808"},
      {"%d", {ULLONG_MAX}, "18446744073709551615"},
      {"%d", {4000000000u}, "4000000000"},
      {"%.5d", {-12}, "-00012"},
      {"%.3d", {99}, "099"},
      {"%.2d", {12345}, "12345"},
      {"%u", {-1}, "4294967295"},
      {"%u", {-1LL}, "18446744073709551615"},
      {"%u", {7}, "7"},
      {"%x", {255}, "FF"},
      {"%X", {48879}, "BEEF"},
      {"%.4x", {255}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x", {-1LL}, "FFFFFFFFFFFFFFFF"},
      {"%d", {static_cast<short>(-7)}, "-7"},
  });
}

// Without a precision two decimals are printed, and a precision above 18 is cut to 18, as "%.20f"
// shows. A value that rounds to zero loses its minus. 1e20 is too large for fixed form and comes
// out as 1E20.
TEST(FormatTest, FixedRoundsHalfAwayFromZeroOnTheDecimalValue) {
  // Expected values: python3 Decimal(repr(x)) rounded to 15 digits, then quantized, ROUND_HALF_UP.
  ExpectAllFormatted({
      {"%f", {3.14159}, "3.14"},
      {"%F", {2.0}, "2.00"},
      {"%.2f", {2.675}, "2.68"},
      {"%.2f", {1.005}, "1.01"},
      {"%.2f", {0.125}, "0.13"},
      {"%.2f", {-0.125}, "-0.13"},
      {"%.0f", {-2.5}, "-3"},
      {"%.0f", {0.5}, "1"},
      {"%.0f", {0.145 * 100}, "15"},
      {"%.2f", {-0.001}, "0.00"},
      {"%.2f", {-0.0}, "0.00"},
      {"%.3f", {3.14159}, "3.142"},
      {"%.2f", {0.1 + 0.2}, "0.30"},
      {"%.2f", {9.995}, "10.00"},
      {"%.2f", {1e15}, "1000000000000000.00"},
      {"%.2f", {123456789.125}, "123456789.13"},
      {"%.4f", {0.00005}, "0.0001"},
      {"%.4f", {0.00004}, "0.0000"},
      {"%.20f", {0.5}, "0.500000000000000000"},
      {"%f", {1e20}, "1E20"},
      {"%f", {2.5f}, "2.50"},
  });
}

// Groups are formed from the rounded digits: 999.995 becomes 1000.00 first and only then gets its
// separator.
TEST(FormatTest, NumberGroupsThousands) {
  ExpectAllFormatted({
      {"%.2n", {1234567.891}, "1,234,567.89"},
      {"%n", {-1234.5}, "-1,234.50"},
      {"%n", {999.995}, "1,000.00"},
      {"%n", {999999.995}, "1,000,000.00"},
      {"%n", {0.0}, "0.00"},
      {"%.0n", {100.0}, "100"},
      {"%.0n", {1000.0}, "1,000"},
      {"%.2n", {123456789012.345}, "123,456,789,012.35"},
      {"%.2n", {1e15}, "1,000,000,000,000,000.00"},
  });
}

TEST(FormatTest, FormatThousandsPrintsAsTheNumberDirective) {
  // Each row holds value, decimals and expected text. The last two rows pin the clamping of
  // decimals: -3 counts as 0, so 0.5 rounds up to 1, and 40 counts as 18.
  const std::tuple<double, int, const char*> cases[] = {
      {1234567.891, 2, "1,234,567.89"}, {-1234.5, 2, "-1,234.50"}, {999.995, 2, "1,000.00"},
      {-0.004, 2, "0.00"},              {1000.0, 0, "1,000"},      {2.675, 2, "2.68"},
      {1e20, 2, "1E20"},                {-1e20, 2, "-1E20"},       {std::nan(""), 2, "NAN"},
      {-INFINITY, 2, "-INF"},           {0.5, -3, "1"},            {1.25, 40, "1.250000000000000000"}};
  for (const auto& [value, decimals, expected] : cases) {
    EXPECT_EQ(rtl::FormatThousands(value, decimals), expected) << value << " " << decimals;
  }
  rtl::FormatSettings settings;
  settings.thousandSeparator = ' ';
  settings.decimalSeparator = ',';
  EXPECT_EQ(rtl::FormatThousands(-1234567.5, 1, settings), "-1 234 567,5");
}

// Amounts in whole cents take a shortcut past their decimal digits; it must print what the digits print,
// near the limits of the shortcut too.
TEST(FormatTest, FixedShortcutPrintsAsTheDecimalDigits) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(20261215);
  // Hand-picked edges: both zeros, amounts a cent below a power of ten, decimal ties such as 2.675
  // whose stored value is not exact, a tiny number, and 4503599627370495.5, the last half below
  // 2^52, from where doubles have no fraction left.
  std::vector<double> values = {0.0, -0.0, 0.05, -0.05, 0.5, 9.99, 1e13 - 0.01, 1e13, 9.99e12, 1e15 / 100 - 0.01,
                                -99999999999.99, 123456789012.34, 2.675, 1.005, 0.125, 1e-300, 4503599627370495.5};
  std::uniform_int_distribution<long long> cents(-10'000'000'000'000LL, 10'000'000'000'000LL);
  std::uniform_real_distribution<double> anywhere(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    // Shifting by 0 to 39 bits spreads the sizes: the range of 10^13 cents shrinks to fewer than
    // 20 cents at the largest shift, so small amounts are covered as well as large ones.
    values.push_back(static_cast<double>(cents(random) >> (i % 40)) / 100);
    // Such values seldom are whole cents, so they cover the numbers that do not fit the shortcut.
    values.push_back(anywhere(random));
    // The product is rounded in binary and may miss the double nearest to the whole-cent amount by
    // a last bit, as computed amounts do.
    values.push_back(160.08 * (i % 3000));
  }
  for (double value : values) {
    // Runs past two on purpose: fewer decimals force a rounding of the cents, more need zeros
    // after them.
    for (int decimals = 0; decimals <= 5; ++decimals) {
      std::string shortcut, digits;
      rtl::AppendFixed(shortcut, value, decimals, '.', ',');
      rtl::AppendFixedByDigits(digits, value, decimals, '.', ',');
      // Stops at the first mismatch, since about 360,000 comparisons could otherwise flood the
      // log. Seventeen significant digits identify the double exactly.
      ASSERT_EQ(shortcut, digits) << std::setprecision(17) << value << " with " << decimals << " decimals";
    }
  }
}

// The sign is decided after rounding, so -0.001 takes the positive form. With the default settings
// the minus stands between symbol and amount.
TEST(FormatTest, MoneyFollowsTheCurrencySettings) {
  ExpectAllFormatted({
      {"%m", {1234.5}, "¥1,234.50"},
      {"%m", {-1234.5}, "¥-1,234.50"},
      {"%.0m", {1234.5}, "¥1,235"},
      {"%m", {-0.001}, "¥0.00"},
  });
  FormatSettings settings;
  settings.currencyString = "EUR";
  // Amount, blank, symbol: "1.234,6 EUR".
  settings.currencyFormat = 3;
  // The same layout for negative amounts, with a leading minus.
  settings.negCurrFormat = 8;
  settings.currencyDecimals = 1;
  settings.decimalSeparator = ',';
  settings.thousandSeparator = '.';
  ExpectAllFormatted({{"%m", {1234.56}, "1.234,6 EUR"}, {"%m", {-1234.56}, "-1.234,6 EUR"}}, settings);
  // Negative form 4 uses parentheses in place of the minus and puts the symbol right after the
  // amount.
  settings.negCurrFormat = 4;
  settings.currencyFormat = 1;
  ExpectAllFormatted({{"%m", {-5.0}, "(5,0EUR)"}, {"%m", {5.0}, "5,0EUR"}}, settings);
  // Form 14 keeps the parentheses but puts the symbol first, followed by a blank.
  settings.negCurrFormat = 14;
  ExpectAllFormatted({{"%m", {-5.0}, "(EUR 5,0)"}}, settings);
}

// Precision counts significant digits, not decimals: "%.3e" of 1234.5 gives 1.23E+003. With %g the
// exponent appears once the integer part needs more digits than the precision, so sixteen digits
// against the default fifteen give E015, and also for small values: 0.00001 stays plain while
// 0.000001 becomes 1E-006.
TEST(FormatTest, ScientificAndGeneral) {
  ExpectAllFormatted({
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {1234.5}, "1.23E+003"},
      {"%.4E", {1234.5}, "1.235E+003"},
      {"%e", {0.0}, "0.00000000000000E+000"},
      {"%.2e", {-0.00012345}, "-1.2E-004"},
      {"%.1e", {1e-300}, "1E-300"},
      {"%.2e", {9.96}, "1.0E+001"},
      {"%.1e", {2.5}, "3E+000"},
      {"%g", {123.456}, "123.456"},
      {"%g", {-2.5}, "-2.5"},
      {"%g", {100.0}, "100"},
      {"%g", {0.0}, "0"},
      {"%g", {0.1 + 0.2}, "0.3"},
      {"%g", {0.00001}, "0.00001"},
      {"%g", {0.000001}, "1E-006"},
      {"%g", {123456789012345.0}, "123456789012345"},
      {"%g", {1234567890123456.0}, "1.23456789012346E015"},
      {"%.2g", {123456789.123456789}, "1.2E008"},
      {"%.6G", {123456789.123456789}, "1.23457E008"},
  });
}

// The picture of digits no longer applies, but the width does: "INF" is still padded to five.
TEST(FormatTest, NonFiniteFloats) {
  const double inf = std::numeric_limits<double>::infinity();
  ExpectAllFormatted({
      {"%f", {inf}, "INF"},
      {"%n", {-inf}, "-INF"},
      {"%e", {std::nan("")}, "NAN"},
      {"[%5g]", {inf}, "[  INF]"},
  });
}

TEST(FormatTest, TextPointersAndCharacters) {
  const std::string owned = "owned";
  // The view ends inside kText with no terminator after it, so reading on to the end of the string
  // would print "bcdef" instead of "bcd".
  const std::string_view view = std::string_view(kText).substr(1, 3);
  // A null text pointer prints as empty text, not as an error.
  const char* none = nullptr;
  // The temporary string in the list lives until this whole call ends, so its row holds however
  // FormatArg keeps its text.
  ExpectAllFormatted({
      {"%s", {"abc"}, "abc"},
      {"%S", {owned}, "owned"},
      {"%s", {view}, "bcd"},
      {"%s", {std::string("temp")}, "temp"},
      {"%s%s", {'x', 'y'}, "xy"},
      {"[%s]", {none}, "[]"},
      {"%.2s", {"abcdef"}, "ab"},
      {"%.0s", {"abc"}, ""},
      {"%.9s", {"abc"}, "abc"},
      {"%p", {reinterpret_cast<const void*>(0x12AB)}, "00000000000012AB"},
      {"%p", {nullptr}, "0000000000000000"},
  });
}

// 社保 is six bytes in UTF-8 but two characters, so a width of 6 adds four blanks. "%05d" shows that
// a leading zero is just part of the width and pads with blanks; zeros come from the precision, as
// in "%8.3d".
TEST(FormatTest, WidthAndPrecisionCountCharactersNotBytes) {
  ExpectAllFormatted({
      {"[%5s]", {"ab"}, "[   ab]"},
      {"[%-5s]", {"ab"}, "[ab   ]"},
      {"[%1s]", {"abc"}, "[abc]"},
      {"[%6s]", {"社保"}, "[    社保]"},
      {"[%-6s]", {"社保"}, "[社保    ]"},
      {"[%.2s]", {"社会保险"}, "[社会]"},
      {"[%5.3s]", {"社会保险费"}, "[  社会保]"},
      {"[%.3s]", {"a社b会"}, "[a社b]"},
      {"[%5d]", {-12}, "[  -12]"},
      {"[%-5d]", {-12}, "[-12  ]"},
      {"[%05d]", {7}, "[    7]"},
      {"[%8.3d]", {7}, "[     007]"},
      {"[%10.2f]", {3.14159}, "[      3.14]"},
      {"[%-10.2n]", {1234.5}, "[1,234.50  ]"},
      {"[%8m]", {5.0}, "[   ¥5.00]"},
  });
}

// An index moves the position, and later directives go on from there: "%1:s %s" prints arguments 1
// and 2. Going back to an argument already used is allowed.
TEST(FormatTest, IndexMovesTheArgumentPointer) {
  ExpectAllFormatted({
      {"%2:s %1:s %0:s", {"1st", "2nd", "3rd"}, "3rd 2nd 1st"},
      {"%1:s %s", {"a", "b", "c"}, "b c"},
      {"%0:s-%0:s-%s", {"a", "b"}, "a-a-b"},
      {"%1:-4d|", {1, 2}, "2   |"},
      {"%1:5.1f", {"x", 2.25}, "  2.3"},
  });
}

// Each star takes the next argument before the value itself: {8, 2, 3.14159} are width, precision
// and value. A negative width means left-justified. As an index, the star reads argument 0 and
// then jumps to the argument that it names.
TEST(FormatTest, StarTakesWidthPrecisionAndIndexFromTheArguments) {
  ExpectAllFormatted({
      {"[%*d]", {5, 42}, "[   42]"},
      {"[%-*d]", {5, 42}, "[42   ]"},
      {"[%*d]", {-5, 42}, "[42   ]"},
      {"%.*f", {3, 3.14159}, "3.142"},
      {"[%*.*f]", {8, 2, 3.14159}, "[    3.14]"},
      {"%*:s", {1, "b"}, "b"},
      {"[%*.*s]", {4, 1u, "社保"}, "[   社]"},
  });
}

TEST(FormatTest, SettingsChangeSeparators) {
  FormatSettings settings;
  settings.decimalSeparator = ',';
  settings.thousandSeparator = '.';
  ExpectAllFormatted({{"%.2n", {1234567.891}, "1.234.567,89"}, {"%f", {0.5}, "0,50"}, {"%.3e", {1234.5}, "1,23E+003"}},
            settings);
  // A zero character as separator turns grouping off instead of writing a NUL into the text.
  settings.thousandSeparator = '\0';
  ExpectAllFormatted({{"%n", {1234567.891}, "1234567,89"}}, settings);
}

// The list is built at run time, the case in which a braced argument list cannot be used.
TEST(FormatTest, DynamicArgumentList) {
  std::vector<FormatArg> args;
  args.emplace_back(3);
  args.emplace_back("items");
  EXPECT_EQ(Format("%d %s", std::span<const FormatArg>(args)), "3 items");
}

TEST(FormatTest, MismatchedOrMalformedDirectivesRaise) {
  // No argument is converted to suit a directive: %f refuses the integer 1 and %d refuses 1.5.
  // Also refused are directives that end too early, an unknown letter, a huge width, a negative
  // index, and star values that are not integers or are too large, such as 1LL << 40.
  const std::vector<FormatTextCase> cases = {
      {"%d", {"x"}, ""},      {"%d", {1.5}, ""},       {"%x", {'a'}, ""},     {"%u", {2.0}, ""},
      {"%f", {1}, ""},        {"%e", {1LL}, ""},       {"%n", {"1"}, ""},     {"%m", {2u}, ""},
      {"%g", {nullptr}, ""},  {"%s", {1}, ""},         {"%s", {1.0}, ""},     {"%p", {1}, ""},
      {"%p", {"x"}, ""},      {"%", {1}, ""},          {"abc%", {}, ""},      {"%5", {1}, ""},
      {"%-", {1}, ""},        {"%.", {1}, ""},         {"%z", {1}, ""},       {"%1:", {1}, ""},
      {"%*d", {"5", 1}, ""},  {"%.*f", {1.0, 2.0}, ""}, {"%99999999d", {1}, ""}, {"%.*d", {1LL << 40, 1}, ""},
      {"%*:d", {-1, 1}, ""},  {"%*d", {ULLONG_MAX, 1}, ""},
  };
  for (const FormatTextCase& c : cases) {
    EXPECT_THROW(Format(c.format, std::span<const FormatArg>(c.args)), EConvertError) << "format " << c.format;
  }
}

TEST(FormatTest, MissingArgumentsRaise) {
  // A star uses up an argument: "%.*f" with {2} has its precision but no value left to print.
  const std::vector<FormatTextCase> cases = {
      {"%d", {}, ""}, {"%d %d", {1}, ""}, {"%1:d", {1}, ""}, {"%*d", {}, ""}, {"%.*f", {2}, ""}, {"%5:s", {"a"}, ""},
  };
  for (const FormatTextCase& c : cases) {
    EXPECT_THROW(Format(c.format, std::span<const FormatArg>(c.args)), EConvertError) << "format " << c.format;
  }
}

// The two messages separate an argument of the wrong type from one that is absent, and both quote
// the whole format so that the caller can find it.
TEST(FormatTest, ErrorMessagesQuoteTheFormat) {
  try {
    Format("Total %d", {"x"});
    // Reached only if Format returned. Another exception type passes the handler by and fails the
    // test too.
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Format 'Total %d' invalid or incompatible with argument");
  }
  try {
    Format("%s and %s", {"one"});
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "No argument for format '%s and %s'");
  }
}

}  // namespace
}  // namespace rtl
