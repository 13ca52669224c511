#pragma once
// Plain message boxes through the host's UI service, with no owner window.

#include <string>

#include "ostrane/bootstrap/ostrane_accessors.h"

namespace ostrane {

inline void Inform(const std::string& text) { GetIUIService()->ShowInfo(text, 0); }
inline void Warn(const std::string& text) { GetIUIService()->ShowWarning(text, 0); }

}  // namespace ostrane
