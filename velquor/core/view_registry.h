#pragma once
// The plug-in's view classes, filed in the class repository under their view ids ("mirex_view_" + menu
// code, "mirex_view_01-04-01-00") through common/view_class_registry.h. The view units register their
// classes when the plug-in loads; inside the regional-differences tool Harnwick nothing is registered.

#include <string>

#include "common/view_class_registry.h"

namespace velquor {

inline constexpr char kViewIdPrefix[] = "mirex_view_";

std::string ViewId(const std::string& menuCode);

using common::IsHarnwickProcess;
using common::IsHarnwickProgram;
using common::RegisterViewClass;

// The class filed under the menu code's view id; null when none (or inside Harnwick).
const rtl::ClassRef* FindViewClass(const std::string& menuCode);

}  // namespace velquor
