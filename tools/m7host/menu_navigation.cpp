/*
 * Builds the navigation entries in two levels at most, using the flat function list of
 * MenuFunctionsOf for both single items and whole groups.
 */
#include "menu_navigation.h"

#include <nlohmann/json.hpp>

#include "host/main_frame.h"
#include "menu_functions.h"

namespace m7host {

namespace {

std::vector<host::NavigationEntry> FunctionEntries(const nlohmann::json& items) {
  std::vector<host::NavigationEntry> entries;
  for (const MenuFunction& function : MenuFunctionsOf(items)) {
    // MenuFunctionsOf cut the prefix off, so it is put back here to give the full code again.
    entries.push_back({host::kMenuFunctionPrefix + function.code, function.name, {}});
  }
  return entries;
}

}  // namespace

std::vector<host::NavigationEntry> NavigationOf(const nlohmann::json& tree) {
  std::vector<host::NavigationEntry> menu;
  if (!tree.is_array()) return menu;
  for (const nlohmann::json& item : tree) {
    const std::string code = item.value("CODE", "");
    if (code.find("NONFUNCTION") == std::string::npos) {
      // The collector ignores anything but an array, hence the wrapping. Functions nested under
      // this item become top-level entries too.
      for (host::NavigationEntry& function : FunctionEntries(nlohmann::json::array({item}))) {
        menu.push_back(std::move(function));
      }
      continue;
    }
    // Groups inside this group are dissolved: their functions land directly in its entries.
    host::NavigationEntry group{code, item.value("DISPLAYNAME", ""),
                                FunctionEntries(item.value("subList", nlohmann::json::array()))};
    if (!group.entries.empty()) menu.push_back(std::move(group));
  }
  return menu;
}

std::vector<host::NavigationEntry> Navigation(host::HostApplication& application) {
  const nlohmann::json* tree = MenuTree(application);
  return tree == nullptr ? std::vector<host::NavigationEntry>() : NavigationOf(*tree);
}

}  // namespace m7host
