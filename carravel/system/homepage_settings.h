#pragma once
// The home page's shortcut layout: "homepage.xml" (the default) and "homepage-<djxh>-<user>.xml" (one
// company and user) in the regional folder, GBK text with CR LF lines; and "homepageConfig.json", the
// shortcut classes with their images and the number of shortcut places.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace carravel {

// The application folder + "AppComs\Difference".
std::string RegionalFolder();

// The layout file to read: the user's when defaultOnly is false and it exists, else the default.
std::string HomepageXmlFile(bool defaultOnly);

// The function code of every item of the layout file, each followed by ";" (the alternative named
// "area_" + the host's area before "default"; one with a "zjms" attribute only when it contains "0").
std::string ShortcutConfig(bool defaultOnly);
// The same over a layout text (UTF-8 XML).
std::string ShortcutCodes(const std::string& layout, const std::string& areaCode);

// "homepageConfig.json" when it exists and is strict JSON; nullopt otherwise.
std::optional<nlohmann::json> LoadHomepageConfig();

// 5 for the employer edition, else 8, unless the configuration's "total" is positive.
int32_t ShortcutCount(const nlohmann::json* config);

// The layout of the menu items that carry "Extend", in the file's text (UTF-8).
std::string HomepageLayout(const nlohmann::json& items);
// Writes the layout of the items as the user's file (GBK, replaced through a temporary file).
void SaveHomepageLayout(const nlohmann::json& items);

}  // namespace carravel
