/*
 * Flattens the menu tree that a plug-in service hands over: MenuTree fetches it, MenuFunctionsOf
 * walks it, and MenuFunctions joins the two, turning a null tree into an empty list.
 */
#include "menu_functions.h"

#include <nlohmann/json.hpp>

#include "common/intf/syspzxx_intf.h"
#include "host/main_frame.h"
#include "plugin_service.h"
#include "rtl/exception.h"

namespace m7host {

namespace {

void CollectFunctions(const nlohmann::json& items, std::vector<MenuFunction>& functions) {
  if (!items.is_array()) return;
  const std::string prefix = host::kMenuFunctionPrefix;
  for (const nlohmann::json& item : items) {
    const std::string code = item.value("CODE", "");
    // Searching back from position 0 can match only at the start, so a prefix further inside the
    // code does not count.
    if (code.rfind(prefix, 0) == 0 && code.find("NONFUNCTION") == std::string::npos) {
      functions.push_back({code.substr(prefix.size()), item.value("DISPLAYNAME", "")});
    }
    // Runs for entries that were not taken too, as groups hold functions below them; a parent that
    // was taken precedes its children.
    if (item.contains("subList")) CollectFunctions(item["subList"], functions);
  }
}

}  // namespace

std::vector<MenuFunction> MenuFunctionsOf(const nlohmann::json& tree) {
  std::vector<MenuFunction> functions;
  CollectFunctions(tree, functions);
  return functions;
}

const nlohmann::json* MenuTree(host::HostApplication& application) {
  rtl::ComPtr<common::ISyspzxxIntf> configuration =
      PluginService<common::ISyspzxxIntf>(application.Runtime().Library());
  if (configuration == nullptr) throw rtl::Exception("no plug-in gives the system configuration and its menu");
  nlohmann::json* tree = nullptr;
  configuration->GetMenuTree(tree);
  return tree;
}

std::vector<MenuFunction> MenuFunctions(host::HostApplication& application) {
  const nlohmann::json* tree = MenuTree(application);
  return tree == nullptr ? std::vector<MenuFunction>() : MenuFunctionsOf(*tree);
}

}  // namespace m7host
