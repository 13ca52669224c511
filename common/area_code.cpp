/*
 * Accepts only two or four digits, so empty texts and path separators are turned down.
 */
#include "common/area_code.h"

#include <algorithm>
#include <cctype>

namespace common {

bool IsAreaCode(const std::string& areaCode) {
  return (areaCode.size() == 2 || areaCode.size() == 4) &&
         std::all_of(areaCode.begin(), areaCode.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace common
