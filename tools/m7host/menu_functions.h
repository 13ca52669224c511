#pragma once
// The functions of the edition's menu file, as the system-configuration service reads it: every entry
// that opens a view (group entries carry "NONFUNCTION"), in the menu's order, with the name it shows.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/host_application.h"

namespace m7host {

struct MenuFunction {
  std::string code;  // "01-04-01-06", without the sub-application's prefix
  std::string name;  // "社保费确认申报"
};

// The function entries of a menu tree (items with "CODE", "DISPLAYNAME" and "subList"), depth first.
std::vector<MenuFunction> MenuFunctionsOf(const nlohmann::json& tree);

// The system configuration's menu tree (null when it has none); rtl::Exception when no loaded plug-in gives
// the system configuration.
const nlohmann::json* MenuTree(host::HostApplication& application);

// rtl::Exception when no loaded plug-in gives the system configuration.
std::vector<MenuFunction> MenuFunctions(host::HostApplication& application);

}  // namespace m7host
