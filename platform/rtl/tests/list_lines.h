#pragma once
// Test support: the lines of a string list as a vector, for whole-list comparisons.

#include <string>
#include <vector>

#include "rtl/string_list.h"

namespace rtl::testing {

using Lines = std::vector<std::string>;

inline Lines LinesOf(const StringList& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) {
    lines.push_back(list[i]);
  }
  return lines;
}

}  // namespace rtl::testing
