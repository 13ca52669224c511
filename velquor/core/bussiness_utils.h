#pragma once
// Small business helpers of the views: the function switch and the copy of a notice.

#include <string>
#include <vector>

#include "common/intf/tzgg_intf.h"

namespace velquor {

class TBussinessUtils {
public:
  // Whether the system-configuration service has the function ("NONFUNCTION003", say) enabled.
  static bool IsFunctionEnabled(const std::string& functionCode);
};

// A new notice with every field copied but yxbz, which stays empty.
common::TTzggEntity Clone(const common::TTzggEntity& notice);

}  // namespace velquor
