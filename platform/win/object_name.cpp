/*
 * Copies a name byte by byte and puts '%' and two hex digits in place of whatever is not plain;
 * '%' itself is escaped, so "a%b" becomes "a%25b".
 */
#include "win/object_name.h"

#include <string>

#include "rtl/hex.h"

namespace win {

std::string EscapeObjectName(std::string_view name) {
  std::string escaped;
  escaped.reserve(name.size());
  for (unsigned char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      escaped += static_cast<char>(c);
    } else {
      escaped += '%' + rtl::HexUpper(std::string(1, static_cast<char>(c)));
    }
  }
  return escaped;
}

}  // namespace win
