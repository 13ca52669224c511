#pragma once
// The plug-in's view classes, filed in the class repository under their view ids ("mirex_view_" + menu
// code, "mirex_view_01-04-01-00"). The view units register their classes when the plug-in loads; inside
// the regional-differences tool Harnwick nothing is registered.

#include <string>

#include "rtl/class_ref.h"

namespace velquor {

inline constexpr char kViewIdPrefix[] = "mirex_view_";

std::string ViewId(const std::string& menuCode);

// Whether the running program is Harnwick (its file name compared ignoring letter case); decided once.
bool IsHarnwickProcess();
// The same test on a program path.
bool IsHarnwickProgram(const std::string& programPath);

// Files the class under the id unless the process is Harnwick. When the class repository cannot be
// reached yet, the registration waits and is made by the next call that reaches it (RegisterViewClass
// or FindViewClass), so that a plug-in loaded before its services never fails to load.
void RegisterViewClass(const rtl::ClassRef* cls, const std::string& viewId);
// The class filed under the menu code's view id; null when none (or inside Harnwick).
const rtl::ClassRef* FindViewClass(const std::string& menuCode);

}  // namespace velquor
