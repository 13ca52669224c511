/*
 * Walks the menu tree and writes the display state into the items themselves. SetItemVisible
 * settles the children before their parent, because a parent's visibility depends on theirs, and
 * calls SetShortCutInfo for visible items alone. Exceptions are caught and logged per item, so one
 * faulty item does not stop its siblings.
 */
#include "carravel/system/menu_refresh.h"

#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/log.h"
#include "rtl/json_member_text.h"

namespace carravel {

namespace {

bool NonEmptyArray(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_array() && !found->empty();
}

// Looks for the item's code among the "funcs" of the entries in file order; the first match
// supplies "Extend" and ends both loops. Without a match, the "default" entry gives its image and
// nothing else.
void SetShortCutInfo(nlohmann::json& item, const nlohmann::json* config) {
  try {
    if (config == nullptr || !config->is_object() || !NonEmptyArray(*config, "shortcut")) return;
    const std::string code = rtl::JsonStringMember(item, "CODE");
    std::optional<nlohmann::json> defaultEntry;
    for (const nlohmann::json& entry : (*config)["shortcut"]) {
      if (!entry.is_object()) continue;
      if (rtl::JsonStringMember(entry, "class") == "default") {
        // Kept aside and not applied yet, since a later entry may still name the code; of several
        // default entries the last one read counts.
        defaultEntry = entry;
        continue;
      }
      if (!NonEmptyArray(entry, "funcs")) continue;
      for (const nlohmann::json& func : entry["funcs"]) {
        if (!func.is_object() || rtl::JsonStringMember(func, "code") != code) continue;
        // A "notice" that is present but no boolean makes value() throw, which ends the lookup for
        // this item in the catch below.
        item["Extend"] = {{"image", rtl::JsonStringMember(entry, "image")},
                          {"notice", func.value("notice", false)},
                          {"param", rtl::JsonStringMember(func, "param")},
                          {"caption", rtl::JsonStringMember(func, "caption")}};
        break;
      }
      if (item.contains("Extend")) break;
    }
    if (!item.contains("Extend") && defaultEntry)
      item["Extend"] = {{"image", rtl::JsonStringMember(*defaultEntry, "image")}};
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.RefreshAllMenuItems.SetShortCutInfo]" + std::string(e.what()));
  }
}

void SetItemVisible(nlohmann::json& item, const FunctionEnabled& enabled, const std::string& shortcuts,
                    const nlohmann::json* config) {
  try {
    const std::string code = rtl::JsonStringMember(item, "CODE");
    const bool function = code.find("NONFUNCTION") == std::string::npos;
    const bool hasChildren = NonEmptyArray(item, "subList");
    bool anyChildVisible = false;
    if (hasChildren) {
      for (nlohmann::json& child : item["subList"]) {
        // Called before the || below, so each child is refreshed even after a visible one has been
        // found.
        SetItemVisible(child, enabled, shortcuts, config);
        anyChildVisible = anyChildVisible || child.value("visible", false);
      }
    }
    item["disable"] = !function;
    // A leaf depends on enabled alone. A parent shows when a child does, or when it is itself an
    // enabled function: a "NONFUNCTION" group with two hidden children is hidden, while a function
    // item with the same children still shows if enabled accepts its code.
    const bool visible = hasChildren ? anyChildVisible || (function && enabled(code)) : enabled(code);
    item["visible"] = visible;
    if (visible) {
      item["check"] = shortcuts.find(code + ";") != std::string::npos;
      SetShortCutInfo(item, config);
    } else {
      item["check"] = false;
    }
  } catch (const std::exception& e) {
    common::LogError("[TSyspzxxImpl.RefreshAllMenuItems.SetItemVisible]" + std::string(e.what()));
  }
}

}  // namespace

void RefreshMenuItems(nlohmann::json& tree, const FunctionEnabled& enabled, const std::string& shortcuts,
                      const nlohmann::json* config) {
  for (nlohmann::json& item : tree) SetItemVisible(item, enabled, shortcuts, config);
}

}  // namespace carravel
