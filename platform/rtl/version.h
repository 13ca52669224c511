#pragma once
#include <string>

namespace rtl {
// Version of the runtime library, as built.
std::string Version();
}  // namespace rtl
