#pragma once
// The Quillon package's controls in the class registry, so that layouts can make them by class name.

#include "rtl/class_registry.h"

namespace vcl {

void RegisterQuilonClasses(rtl::ClassRegistry& registry);

}  // namespace vcl
