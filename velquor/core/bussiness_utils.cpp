/*
 * Passes the function switch on to the system-configuration service, and copies a notice by value,
 * so clearing yxbz leaves the original as it was.
 */
#include "velquor/core/bussiness_utils.h"

#include "common/service_accessors.h"

namespace velquor {

bool TBussinessUtils::IsFunctionEnabled(const std::string& functionCode) {
  return common::GetISyspzxxIntf()->IsFunctionEnabled(functionCode);
}

common::TTzggEntity Clone(const common::TTzggEntity& notice) {
  common::TTzggEntity copy = notice;
  copy.yxbz.clear();
  return copy;
}

}  // namespace velquor
