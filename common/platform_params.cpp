/*
 * Walks the list in order, with the default already in place before the search.
 */
#include "common/platform_params.h"

#include "rtl/strings.h"

namespace common {

void GetPlatformParamValue(const TPlatformParams* params, const std::string& name, const std::string& defaultValue,
                           std::string& value) {
  value = defaultValue;
  if (params == nullptr) return;
  for (const TPlatformParam* entry : params->entries) {
    if (entry == nullptr || !rtl::SameText(entry->name, name)) continue;
    if (entry->value != nullptr) value = *entry->value;
    // The first match ends the search even when its value is null; later entries of that name are
    // not consulted.
    return;
  }
}

}  // namespace common
