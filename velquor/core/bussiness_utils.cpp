#include "velquor/core/bussiness_utils.h"

#include "common/service_accessors.h"
#include "rtl/strings.h"

namespace velquor {

bool TBussinessUtils::IsFunctionEnabled(const std::string& functionCode) {
  return common::GetISyspzxxIntf()->IsFunctionEnabled(functionCode);
}

void GetPlatformParamValue(const TPlatformParams* params, const std::string& name, const std::string& defaultValue,
                           std::string& value) {
  value = defaultValue;
  if (params == nullptr) return;
  for (const TPlatformParam* entry : params->entries) {
    if (entry == nullptr || !rtl::SameText(entry->name, name)) continue;
    if (entry->value != nullptr) value = *entry->value;
    return;
  }
}

common::TTzggEntity Clone(const common::TTzggEntity& notice) {
  common::TTzggEntity copy = notice;
  copy.yxbz.clear();
  return copy;
}

}  // namespace velquor
