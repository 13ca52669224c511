#include "rtl/property_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"

namespace rtl::property_text {

namespace {

[[noreturn]] void ThrowInvalid(std::string_view text, std::string_view what) {
  throw EConvertError("'" + std::string(text) + "' is not a valid " + std::string(what) + " value");
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Parses all of digits (no sign) in base; false when any character is left over or the value overflows.
bool ParseMagnitude(std::string_view digits, int base, uint64_t& magnitude) {
  if (digits.empty()) return false;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::string FromInteger(int64_t value) { return std::to_string(value); }

int64_t ToInteger(std::string_view text) {
  std::string_view rest = text;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  int base = 10;
  if (rest.starts_with('$')) {
    base = 16;
    rest.remove_prefix(1);
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    rest.remove_prefix(2);
  }
  uint64_t magnitude = 0;
  if (!ParseMagnitude(rest, base, magnitude)) ThrowInvalid(text, "integer");
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (magnitude > kMaxPositive + (negative ? 1 : 0)) ThrowOutOfRange(text);
  if (negative) return magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                                     : -static_cast<int64_t>(magnitude);
  return static_cast<int64_t>(magnitude);
}

std::string FromFloat(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  // "1.5E+20" -> "1.5E20", "1E-05" -> "1E-5": the exponent without '+' or leading zeros.
  std::string text = buffer;
  size_t e = text.find('E');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e + 1);
  int exponent = std::stoi(text.substr(e + 1));
  return mantissa + std::to_string(exponent);
}

double ToFloat(std::string_view text) {
  std::string_view rest = text.starts_with('+') ? text.substr(1) : text;
  double value = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (rest.empty() || error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(value)) {
    ThrowInvalid(text, "floating point");
  }
  return value;
}

std::string FromBoolean(bool value) { return value ? "True" : "False"; }

bool ToBoolean(std::string_view text) {
  if (SameAsciiName(text, "True")) return true;
  if (SameAsciiName(text, "False")) return false;
  ThrowInvalid(text, "boolean");
}

std::string FromEnum(int64_t ordinal, const std::vector<std::string>& names) {
  if (ordinal < 0 || static_cast<uint64_t>(ordinal) >= names.size()) {
    throw EConvertError("Ordinal " + std::to_string(ordinal) + " has no name");
  }
  return names[static_cast<size_t>(ordinal)];
}

int64_t ToEnum(std::string_view text, const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameAsciiName(names[i], text)) return static_cast<int64_t>(i);
  }
  throw EConvertError("Invalid property element: " + std::string(text));
}

std::string FromSet(uint64_t bits, const std::vector<std::string>& names) {
  std::string text = "[";
  for (size_t i = 0; i < names.size() && i < 64; ++i) {
    if ((bits >> i & 1) == 0) continue;
    if (text.size() > 1) text += ',';
    text += names[i];
    bits &= ~(uint64_t{1} << i);
  }
  if (bits != 0) throw EConvertError("Set value " + std::to_string(bits) + " has elements without a name");
  return text + "]";
}

uint64_t ToSet(std::string_view text, const std::vector<std::string>& names) {
  std::string_view rest = TrimBlanks(text);
  if (rest.starts_with('[') != rest.ends_with(']')) ThrowInvalid(text, "set");
  if (rest.starts_with('[')) rest = TrimBlanks(rest.substr(1, rest.size() - 2));
  uint64_t bits = 0;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view name = TrimBlanks(rest.substr(0, comma));
    if (name.empty()) ThrowInvalid(text, "set");
    int64_t bit = ToEnum(name, names);
    if (bit >= 64) ThrowOutOfRange(name);
    bits |= uint64_t{1} << bit;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
    if (TrimBlanks(rest).empty()) ThrowInvalid(text, "set");
  }
  return bits;
}

void ThrowOutOfRange(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is out of range");
}

}  // namespace rtl::property_text
