#pragma once
// Keys that "carravel.ini" beside the plug-in keeps as stored texts (tools/m7prep scramble-text).

#include <string>

namespace carravel {

// The plain key of the setting, decoded by the host's base functions; "" when the setting is missing.
std::string CarravelStoredKey(const char* section, const char* name);

}  // namespace carravel
