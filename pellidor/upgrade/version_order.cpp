/*
 * Takes one part off the front of each version per round and stops at the first pair that differs;
 * the last round only decides which side still has parts.
 */
#include "pellidor/upgrade/version_order.h"

#include <algorithm>

#include "rtl/strings.h"

namespace pellidor {

namespace {

bool IsNumber(std::string_view part) {
  return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Numbers of any length: leading zeros dropped, then the longer is the larger.
int CompareNumbers(std::string_view a, std::string_view b) {
  // A number of zeros alone gives npos, which min cuts to the size, so "000" becomes empty and
  // equals "0".
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

int CompareParts(std::string_view a, std::string_view b) {
  if (IsNumber(a) && IsNumber(b)) return CompareNumbers(a, b);
  return rtl::CompareText(a, b);
}

std::string_view NextPart(std::string_view& rest) {
  const size_t dot = rest.find('.');
  std::string_view part = rest.substr(0, dot);
  rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  return part;
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
  bool aLeft = !a.empty();
  bool bLeft = !b.empty();
  while (aLeft && bLeft) {
    // Looked up before NextPart removes the dot. For "1.0" against "1" the first parts tie, a
    // still has "0", and the result is 1.
    aLeft = a.find('.') != std::string_view::npos;
    bLeft = b.find('.') != std::string_view::npos;
    if (const int order = CompareParts(NextPart(a), NextPart(b)); order != 0) return order < 0 ? -1 : 1;
  }
  if (aLeft == bLeft) return 0;
  return aLeft ? 1 : -1;
}

}  // namespace pellidor
