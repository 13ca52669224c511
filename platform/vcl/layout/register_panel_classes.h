#pragma once
// Files the container, shape and bar controls, the timer and the application events in a class
// registry, so that layouts can create them by name.

#include "rtl/class_registry.h"

namespace vcl {

void RegisterPanelClasses(rtl::ClassRegistry& registry);

}  // namespace vcl
