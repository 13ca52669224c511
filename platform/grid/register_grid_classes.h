#pragma once
// Files the grid and the tree in a class registry, so that layout files can create them by name.

#include "rtl/class_registry.h"

namespace grid {

void RegisterGridClasses(rtl::ClassRegistry& registry = rtl::ClassRegistry::Global());

}  // namespace grid
