#pragma once
// What the shortcut-setting dialog shows of the menu tree: each item visible or not, disabled when it
// is no function ("NONFUNCTION" in its code), checked when it is a shortcut already, and with the
// shortcut data ("Extend") of the home-page configuration.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace carravel {

using FunctionEnabled = std::function<bool(const std::string& code)>;

// shortcuts: codes each followed by ";"; config: the home-page configuration or null.
void RefreshMenuItems(nlohmann::json& tree, const FunctionEnabled& enabled, const std::string& shortcuts,
                      const nlohmann::json* config);

}  // namespace carravel
