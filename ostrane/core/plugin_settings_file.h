#pragma once
// The name of the plug-in's own settings file, kept in the plug-in's module folder.

namespace ostrane {

inline constexpr char kPluginSettingsFile[] = "ostrane.ini";

}  // namespace ostrane
