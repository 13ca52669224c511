#pragma once
// The regional-differences service: the value of a named switch for an area, taken from the regional
// file "AppComs\Difference\Differ.json" of the sub-application. A switch can be set for a province, a
// city or a district: the service walks from the full area code up to its parent areas.

#include <string>

#include "rtl/interface.h"

namespace common {

struct ISysDifferService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A22D6A37-4373-4FF5-BE98-035B6498551F}");

  // The switch's value for the area (the host's current area when areaCode is empty); the switch's
  // default when no level of the area is listed; "" for a switch the file does not name (names are
  // matched with case).
  virtual void GetDifferValue(const std::string& name, const std::string& areaCode, std::string& value) = 0;  // 1
};

}  // namespace common
