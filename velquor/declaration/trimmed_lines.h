#pragma once
// The lines of a host text (one choice a line), each trimmed, the empty ones left out.

#include <string>
#include <vector>

#include "rtl/strings.h"
#include "rtl/text_split.h"

namespace velquor {

inline std::vector<std::string> TrimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : rtl::SplitLines(text)) {
    if (!rtl::Trim(line).empty()) lines.push_back(rtl::Trim(line));
  }
  return lines;
}

}  // namespace velquor
