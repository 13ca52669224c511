#include "velquor/refund/refund_handler_checks.h"

#include <algorithm>

namespace velquor {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool IsValidIdCardNumber(const std::string& number) {
  // Bytes stand for characters here: a non-ASCII character fails either way.
  if (number.size() == 15) return std::all_of(number.begin(), number.end(), IsAsciiDigit);
  if (number.size() == 18) return std::all_of(number.begin(), number.end(), IsAsciiAlnum);
  return false;
}

}  // namespace velquor
