#pragma once
// Makes the kit's controls creatable from form layout files.

#include "rtl/class_registry.h"

namespace controls {

// The kit's controls, and its grid editors in the grid library.
void RegisterControlKitClasses(rtl::ClassRegistry& registry);
// The kit's controls alone, for a module that must leave the grid library as it found it.
void RegisterControlKitControls(rtl::ClassRegistry& registry);

}  // namespace controls
