/*
 * Converts numbers to text and back. One integer parser checks the range for 32 or 64 bits and
 * yields raw bits, which the Try functions cast to signed. Floating-point text is split and
 * checked by hand, because the decimal separator comes from the settings, and then rebuilt with a
 * point for std::from_chars. On failure the Try functions leave value untouched, the plain ones
 * raise through ThrowInvalidText, and the Def ones return the default.
 */
#include "rtl/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "rtl/exception.h"
#include "rtl/float_text.h"
#include "rtl/invalid_text.h"

namespace rtl {

namespace {

// The value of a digit in base 10 or 16, or -1. The 99 lies above both bases, so characters that
// are no digits fail the same test as "A" in base 10.
int DigitValue(char c, int base) {
  int value = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                     : 99;
  return value < base ? value : -1;
}

// Reads integer text into the two's complement bits of a value of the given width (32 or 64).
bool ParseIntegerBits(std::string_view s, int bits, uint64_t& result) {
  size_t i = 0;
  // Leading blanks are skipped, but a trailing one fails later as a bad digit.
  while (i < s.size() && s[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  int base = 10;
  // The prefix follows the sign, so "-$10" reads as -16; a bare "x1F" is hexadecimal too.
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    i += 1;
  } else if (s.size() - i >= 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // No digits are left: the text was empty, blank, or just a sign or prefix.
  if (i == s.size()) {
    return false;
  }
  // 64 bits are handled apart because shifting a 64-bit value by 64 is undefined.
  const uint64_t widthMask = bits == 64 ? ~0ull : (1ull << bits) - 1;
  const uint64_t signedMax = widthMask >> 1;
  // Hexadecimal may fill every bit, so "$FFFFFFFF" is accepted at 32 bits and becomes -1. Decimal
  // stops at 2147483647, or one more after a minus sign.
  const uint64_t limit = base == 16 ? widthMask : signedMax + (negative ? 1 : 0);
  uint64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    int digit = DigitValue(s[i], base);
    // Tests before multiplying, so magnitude cannot overflow. At 32 bits, after 214748364 the
    // digit 7 passes, since (2147483647 - 7) / 10 is 214748364; the digit 8 gives 214748363 and is
    // refused.
    if (digit < 0 || magnitude > (limit - digit) / base) {
      return false;
    }
    magnitude = magnitude * base + digit;
  }
  // Negates in unsigned arithmetic, which is defined even for the lowest value; the mask cuts the
  // result to the width.
  result = (negative ? 0 - magnitude : magnitude) & widthMask;
  return true;
}

// The parts of floating-point text, checked; digits keep their order with the separator dropped.
struct FloatText {
  bool negative = false;
  std::string mantissa;     // integer digits, ".", fraction digits
  std::string_view exponent;  // optional sign and digits
};

// Checks the whole text and fills parts, with "." in the mantissa whatever the separator was. The
// exponent is a view into s, so parts must not outlive the caller's text.
bool SplitFloatText(std::string_view s, char decimalSeparator, FloatText& parts) {
  size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) {
    return false;
  }
  // Blanks are dropped at both ends, unlike in integer text. At least one character remains, so
  // s[0] below exists.
  s = s.substr(begin, s.find_last_not_of(' ') + 1 - begin);
  size_t i = 0;
  auto digitsFrom = [&](size_t from) {
    size_t k = from;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
      ++k;
    }
    return k;
  };
  if (s[i] == '+' || s[i] == '-') {
    parts.negative = s[i] == '-';
    ++i;
  }
  size_t integerEnd = digitsFrom(i);
  parts.mantissa.assign(s.substr(i, integerEnd - i));
  i = integerEnd;
  if (i < s.size() && s[i] == decimalSeparator) {
    size_t fractionEnd = digitsFrom(i + 1);
    parts.mantissa += '.';
    parts.mantissa.append(s.substr(i + 1, fractionEnd - i - 1));
    i = fractionEnd;
  }
  // Digits may be missing on one side of the separator, but not on both.
  if (parts.mantissa.empty() || parts.mantissa == ".") {
    return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t exponentBegin = ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      ++i;
    }
    size_t exponentEnd = digitsFrom(i);
    // An "E" needs at least one digit after its optional sign: "1E" and "1E+" fail.
    if (exponentEnd == i) {
      return false;
    }
    parts.exponent = s.substr(exponentBegin, exponentEnd - exponentBegin);
    i = exponentEnd;
  }
  // Anything left over, such as the second separator in "1.2.3", makes the text invalid.
  return i == s.size();
}

// True when text whose value is out of a double's range is too large rather than too small.
bool IsLargeMagnitude(const FloatText& parts) {
  // Locates the first nonzero digit, since leading zeros say nothing about size. In "0.05E-400" it
  // is at index 3 with one integer digit, so leadingPower is -1, the sum is -401, and the value
  // counts as too small.
  size_t firstSignificant = parts.mantissa.find_first_of("123456789");
  if (firstSignificant == std::string::npos) {
    return false;
  }
  size_t point = parts.mantissa.find('.');
  long integerDigits = static_cast<long>(point == std::string::npos ? parts.mantissa.size() : point);
  long first = static_cast<long>(firstSignificant);
  // The power of ten of the first significant digit, plus one.
  long leadingPower = first < integerDigits ? integerDigits - first : integerDigits - first + 1;
  long exponent = 0;
  for (char c : parts.exponent) {
    // Further digits are ignored once the exponent has reached a billion, so a long run of them
    // cannot keep growing it.
    if (c >= '0' && c <= '9' && exponent < 1'000'000'000) {
      exponent = exponent * 10 + (c - '0');
    }
  }
  if (!parts.exponent.empty() && parts.exponent[0] == '-') {
    exponent = -exponent;
  }
  return leadingPower + exponent > 0;
}

}  // namespace

namespace detail {

std::string SignedToStr(int64_t value) {
  // The longest 64-bit value takes 20 characters, sign included, so the buffer always suffices and
  // the error code needs no check.
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string UnsignedToStr(uint64_t value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string BitsToHex(uint64_t bits, int digits) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string out;
  // Runs at least once, so 0 gives "0". Digits come out lowest first and are put in front.
  do {
    out.insert(out.begin(), kHexDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  // digits is a minimum width: 0x1F with 4 gives "001F", while longer results are not cut.
  if (digits > static_cast<int>(out.size())) {
    out.insert(0, digits - out.size(), '0');
  }
  return out;
}

}  // namespace detail

bool TryStrToInt(std::string_view s, int& value) {
  uint64_t bits;
  if (!ParseIntegerBits(s, 32, bits)) {
    return false;
  }
  value = static_cast<int32_t>(static_cast<uint32_t>(bits));
  return true;
}

bool TryStrToInt64(std::string_view s, int64_t& value) {
  uint64_t bits;
  if (!ParseIntegerBits(s, 64, bits)) {
    return false;
  }
  value = static_cast<int64_t>(bits);
  return true;
}

int StrToInt(std::string_view s) {
  int value;
  if (!TryStrToInt(s, value)) {
    ThrowInvalidText(s, "integer");
  }
  return value;
}

int64_t StrToInt64(std::string_view s) {
  int64_t value;
  if (!TryStrToInt64(s, value)) {
    ThrowInvalidText(s, "integer");
  }
  return value;
}

int StrToIntDef(std::string_view s, int defaultValue) {
  int value;
  return TryStrToInt(s, value) ? value : defaultValue;
}

int64_t StrToInt64Def(std::string_view s, int64_t defaultValue) {
  int64_t value;
  return TryStrToInt64(s, value) ? value : defaultValue;
}

std::string FloatToStr(double value, const FormatSettings& settings) {
  std::string text;
  AppendGeneral(text, value, kDoubleSignificantDigits, 0, settings.decimalSeparator, kFloatToStrLowestFixedExponent);
  return text;
}

bool TryStrToFloat(std::string_view s, double& value, const FormatSettings& settings) {
  FloatText parts;
  if (!SplitFloatText(s, settings.decimalSeparator, parts)) {
    return false;
  }
  // Puts a digit on both sides of the point: ".5" becomes "0.5" and "5." becomes "5.0".
  std::string canonical = parts.mantissa.front() == '.' ? "0" : "";
  canonical += parts.mantissa;
  if (canonical.back() == '.') {
    canonical += '0';
  }
  if (!parts.exponent.empty()) {
    canonical += 'e';
    canonical.append(parts.exponent[0] == '+' ? parts.exponent.substr(1) : parts.exponent);
  }
  double magnitude = 0;
  auto parsed = std::from_chars(canonical.data(), canonical.data() + canonical.size(), magnitude);
  // from_chars reports too large and too small alike. "1E400" is refused, while "1E-400" is taken
  // as 0.
  if (parsed.ec == std::errc::result_out_of_range) {
    if (IsLargeMagnitude(parts)) {
      return false;
    }
    magnitude = 0;
  } else if (parsed.ec != std::errc() || parsed.ptr != canonical.data() + canonical.size()) {
    return false;
  }
  // The sign was split off earlier, so it is applied here; "-0" gives negative zero.
  value = parts.negative ? -magnitude : magnitude;
  return true;
}

double StrToFloat(std::string_view s, const FormatSettings& settings) {
  double value;
  if (!TryStrToFloat(s, value, settings)) {
    ThrowInvalidText(s, "floating point");
  }
  return value;
}

double StrToFloatDef(std::string_view s, double defaultValue, const FormatSettings& settings) {
  double value;
  return TryStrToFloat(s, value, settings) ? value : defaultValue;
}

}  // namespace rtl
