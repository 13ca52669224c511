#pragma once
// The host's plain message boxes, with no owner window, as every plug-in shows them.

#include <string>

namespace common {

void Warn(const std::string& text);
void Inform(const std::string& text);
// True when the user answers yes.
bool Ask(const std::string& text);

}  // namespace common
