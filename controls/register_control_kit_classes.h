#pragma once
// Makes the kit's controls creatable from form layout files.

#include "rtl/class_registry.h"

namespace controls {

void RegisterControlKitClasses(rtl::ClassRegistry& registry);

}  // namespace controls
