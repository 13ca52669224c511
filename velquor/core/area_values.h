#pragma once
// What the views read of the running application through the platform manager: the company's area, its
// regional options, the settings file and the folder of the current application code.

#include <string>

namespace velquor {

std::string CurrentAreaCode();
// The area's regional option (regional differences service); "" when it has none.
std::string AreaDifferValue(const std::string& name);
// The settings file the platform manager names for the current application code.
std::string AppSettingsFile();
// The folder of the current application code.
std::string AppFolder();

}  // namespace velquor
