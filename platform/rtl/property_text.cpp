/*
 * Converts property values to text and back through paired functions that hold no state.
 * Enumerations and sets rely on a table of names passed by the caller, where the place in the
 * table is the ordinal or bit number, so both directions need the same table. Set parsing cuts its
 * list into names and resolves them through ToEnum.
 */
#include "rtl/property_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"
#include "rtl/invalid_text.h"
#include "rtl/number_text.h"

namespace rtl::property_text {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FromInteger(int64_t value) { return std::to_string(value); }

int64_t ToInteger(std::string_view text) { return StrToInt64(text); }

std::string FromFloat(double value) { return FloatToStr(value); }

double ToFloat(std::string_view text) {
  double value = 0;
  // Infinity and NaN are refused even if the parser takes them.
  if (!TryStrToFloat(text, value) || !std::isfinite(value)) ThrowInvalidText(text, "floating point");
  return value;
}

std::string FromBoolean(bool value) { return value ? "True" : "False"; }

bool ToBoolean(std::string_view text) {
  if (SameAsciiName(text, "True")) return true;
  if (SameAsciiName(text, "False")) return false;
  ThrowInvalidText(text, "boolean");
}

std::string FromEnum(int64_t ordinal, const std::vector<std::string>& names) {
  if (ordinal < 0 || static_cast<uint64_t>(ordinal) >= names.size()) {
    throw EConvertError("Ordinal " + std::to_string(ordinal) + " has no name");
  }
  return names[static_cast<size_t>(ordinal)];
}

int64_t ToEnum(std::string_view text, const std::vector<std::string>& names) {
  // If two names differ in ASCII case alone, the lower ordinal wins.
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
    // Named bits are cleared once written, so a remainder means a bit without a name: with names
    // a, b, c, bits 5 gives "[a,c]", while bits 8 stays 8 and throws.
    bits &= ~(uint64_t{1} << i);
  }
  if (bits != 0) throw EConvertError("Set value " + std::to_string(bits) + " has elements without a name");
  return text + "]";
}

uint64_t ToSet(std::string_view text, const std::vector<std::string>& names) {
  std::string_view rest = TrimBlanks(text);
  // Brackets come as a pair or not at all, so "[a" throws; a lone "[" fails here too, before the
  // substr below.
  if (rest.starts_with('[') != rest.ends_with(']')) ThrowInvalidText(text, "set");
  if (rest.starts_with('[')) rest = TrimBlanks(rest.substr(1, rest.size() - 2));
  uint64_t bits = 0;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view name = TrimBlanks(rest.substr(0, comma));
    if (name.empty()) ThrowInvalidText(text, "set");
    int64_t bit = ToEnum(name, names);
    // Tested before the shift, since shifting a 64-bit value by 64 or more is undefined.
    if (bit >= 64) ThrowOutOfRange(name);
    bits |= uint64_t{1} << bit;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
    // A comma must be followed by a name, so "a," throws instead of ending the loop quietly.
    if (TrimBlanks(rest).empty()) ThrowInvalidText(text, "set");
  }
  return bits;
}

void ThrowOutOfRange(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is out of range");
}

}  // namespace rtl::property_text
