#pragma once
// Classes filed in the class repository under plain ids (view ids, flow page ids): every plug-in's
// registrations meet there. Inside the regional-differences tool Harnwick nothing is filed or found.

#include <string>
#include <vector>

#include "rtl/class_ref.h"

namespace common {

// Whether the running program is Harnwick (its file name compared ignoring letter case); decided once.
bool IsHarnwickProcess();
// The same test on a program path.
bool IsHarnwickProgram(const std::string& programPath);

// Files the class under the id unless the process is Harnwick. When the class repository cannot be
// reached yet, the registration waits and is made by the next call that reaches it (RegisterViewClass
// or FindViewClass), so that a plug-in loaded before its services never fails to load.
void RegisterViewClass(const rtl::ClassRef* cls, const std::string& id);
// The class filed under the id; null when none (or inside Harnwick).
const rtl::ClassRef* FindViewClass(const std::string& id);
// Every id given to RegisterViewClass in this plug-in, filed or still waiting, in order: what the edition's
// menu file must offer.
const std::vector<std::string>& RegisteredViewIds();

}  // namespace common
