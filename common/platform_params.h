#pragma once
// The host's main-frame parameter list, as the company-account service hands it out, and the look-up of a
// named value in it.

#include <cstdint>
#include <string>
#include <vector>

namespace common {

// One entry of the company-account service's parameter list: a name and a reference to its value.
struct TPlatformParam {
  std::string name;
  const std::string* value = nullptr;
};

// The parameter list as the company-account service hands it out; its entries are what the helpers read.
struct TPlatformParams {
  int32_t count = 0;
  std::vector<const TPlatformParam*> entries;
};

// value := the value of the first entry named name (letter case ignored), else defaultValue; an entry
// that cannot be read leaves the default.
void GetPlatformParamValue(const TPlatformParams* params, const std::string& name, const std::string& defaultValue,
                           std::string& value);

}  // namespace common
