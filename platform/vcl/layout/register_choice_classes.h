#pragma once
// The text and choice controls in the class registry, so that layouts can make them by class name.

#include "rtl/class_registry.h"

namespace vcl {

void RegisterChoiceClasses(rtl::ClassRegistry& registry);

}  // namespace vcl
