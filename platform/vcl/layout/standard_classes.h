#pragma once
// Files the classes of this library that layout files may name (TForm, TFrame, TPaintBox ...) in a
// class registry, so that a layout can create them by name.

#include "rtl/class_registry.h"

namespace vcl {

void RegisterStandardClasses(rtl::ClassRegistry& registry = rtl::ClassRegistry::Global());

}  // namespace vcl
