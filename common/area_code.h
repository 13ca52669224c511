#pragma once
// Area codes that may become part of a path (a regional folder, a driver's name).

#include <string>

namespace common {

// Whether the area code is 2 or 4 digits, the only forms that may become part of a path.
bool IsAreaCode(const std::string& areaCode);

}  // namespace common
