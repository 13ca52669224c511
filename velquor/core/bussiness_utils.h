#pragma once
// Small business helpers of the views: the function switch, a named value of the company-account
// service's parameter list, and the copy of a notice.

#include <string>
#include <vector>

#include "common/intf/tzgg_intf.h"

namespace velquor {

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

class TBussinessUtils {
public:
  // Whether the system-configuration service has the function ("NONFUNCTION003", say) enabled.
  static bool IsFunctionEnabled(const std::string& functionCode);
};

// value := the value of the first entry named name (letter case ignored), else defaultValue; an entry
// that cannot be read leaves the default.
void GetPlatformParamValue(const TPlatformParams* params, const std::string& name, const std::string& defaultValue,
                           std::string& value);

// A new notice with every field copied but yxbz, which stays empty.
common::TTzggEntity Clone(const common::TTzggEntity& notice);

}  // namespace velquor
