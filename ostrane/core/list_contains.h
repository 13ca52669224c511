#pragma once
// Whether a list of texts holds a text.

#include <algorithm>
#include <string>
#include <vector>

namespace ostrane {

inline bool ListContains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace ostrane
