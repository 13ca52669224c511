#pragma once
// The main frame's navigation made from the menu tree of the system configuration (menu_functions.h): a
// top-level function is an entry of its own, a group holds the functions below it in menu order.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/host_application.h"
#include "host/navigation_pane.h"

namespace m7host {

// Groups without a function are left out.
std::vector<host::NavigationEntry> NavigationOf(const nlohmann::json& tree);

// rtl::Exception when no loaded plug-in gives the system configuration.
std::vector<host::NavigationEntry> Navigation(host::HostApplication& application);

}  // namespace m7host
