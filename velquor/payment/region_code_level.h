#pragma once
// The level of an administrative region code in the region pickers of the account dialogs.

#include <string>

#include "rtl/strings.h"

namespace velquor {

// 0 the province or the company's own area, 1 a city, 2 below.
inline int RegionCodeLevel(const std::string& code, const std::string& paddedArea) {
  if (rtl::Copy(code, 3, 4) == "0000" || code == paddedArea) return 0;
  if (rtl::Copy(code, 5, 2) == "00") return 1;
  return 2;
}

}  // namespace velquor
