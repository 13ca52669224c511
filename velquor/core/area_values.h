#pragma once
// What the views read of the running application through the platform manager: the company's area, its
// regional options, the application code, its settings file and its folder.

#include <string>

namespace velquor {

std::string CurrentAreaCode();
// The code of the running application.
std::string CurrentAppCode();
// The area's regional option (regional differences service); "" when it has none.
std::string AreaDifferValue(const std::string& name);
// The settings file the platform manager names for the current application code.
std::string AppSettingsFile();
// The folder of the current application code.
std::string AppFolder();

}  // namespace velquor
