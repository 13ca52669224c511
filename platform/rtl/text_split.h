#pragma once
// Splitting and joining the two list texts of the original: delimited items with quoting (CommaText,
// DelimitedText) and line-broken text.

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

struct DelimitedFormat {
  char delimiter = ',';
  char quote = '"';
  // When false, blanks and control characters (1..32) also end an unquoted item and force quoting.
  bool strict = false;
};

// Items joined by the delimiter. An item holding the delimiter, the quote or (unless strict) a blank is
// quoted with inner quotes doubled; a single empty item gives two quotes, so that it survives a split.
std::string JoinDelimited(const std::vector<std::string>& items, const DelimitedFormat& format);

// The reverse of JoinDelimited. Unless strict, blanks around items are skipped and a blank also ends an
// unquoted item; a delimiter at the very end gives a last empty item; a quote left open runs to the end.
std::vector<std::string> SplitDelimited(std::string_view text, const DelimitedFormat& format);

// Lines split at CR LF, LF or CR; a break at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace rtl
