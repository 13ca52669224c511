#pragma once
// Files the picture, image list, file dialog and web browser components in a class registry, so that
// layout files can create them by name.

#include "rtl/class_registry.h"

namespace vcl {

void RegisterPictureClasses(rtl::ClassRegistry& registry);

}  // namespace vcl
