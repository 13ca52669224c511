/*
 * Maintains JSON lists of item messages and answers questions about them. A message is parsed and
 * checked in full before any entry is touched, then replaces, removes or ignores the entry with
 * the same funccode. Whether an entry is new is decided here and not by the sender, and the flag
 * outlives a repeated add.
 */
#include "velquor/home/homepage/home_items.h"

#include "rtl/exception.h"
#include "rtl/json_parse.h"

namespace velquor {

namespace {

const std::string& RequiredText(const nlohmann::json& item, const char* key) {
  auto found = item.find(key);
  if (found == item.end() || !found->is_string()) {
    // The error names the key but not the message's content. The returned reference points into
    // item and lasts only as long as it does.
    throw rtl::Exception(std::string("item message: \"") + key + "\" missing or not a text");
  }
  return found->get_ref<const std::string&>();
}

void CheckOptionalText(nlohmann::json& item, const char* key) {
  auto found = item.find(key);
  // An absent key is filled with an empty text, so a stored item has it; a key present as null is
  // refused.
  if (found == item.end()) item[key] = "";
  else if (!found->is_string()) throw rtl::Exception(std::string("item message: \"") + key + "\" not a text");
}

nlohmann::json ParseItem(const std::string& text) {
  nlohmann::json item = rtl::ParseJsonOrDiscarded(text);
  if (item.is_discarded()) throw rtl::Exception("item message: not JSON");
  if (!item.is_object()) throw rtl::Exception("item message: not a JSON object");
  RequiredText(item, "funccode");
  RequiredText(item, "action");
  CheckOptionalText(item, "funcparam");
  CheckOptionalText(item, "message");
  return item;
}

bool IsNew(const nlohmann::json& item) {
  auto found = item.find("isNew");
  // A missing or non-boolean flag counts as not new, and so does an entry that is not an object.
  return found != item.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

ItemChange ApplyItemMessage(nlohmann::json& items, const std::string& text, const std::string& time) {
  if (!items.is_array()) items = nlohmann::json::array();
  nlohmann::json item = ParseItem(text);
  const std::string funcCode = item["funccode"].get<std::string>();
  const std::string action = item["action"].get<std::string>();
  // Both members overwrite whatever the sender put there.
  item["isNew"] = true;
  item["time"] = time;
  int matched = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    const nlohmann::json& stored = items[i];
    if (stored.is_object() && stored.value("funccode", std::string()) == funcCode) {
      matched = static_cast<int>(i);
      // An item already read stays read when it is added again: adding A to [A, B] with A's flag
      // false gives [B, A], still false.
      item["isNew"] = IsNew(stored);  // the last match counts
    }
  }
  if (action == "delete") {
    if (matched < 0) return ItemChange::Unchanged;
    items.erase(items.begin() + matched);
    return ItemChange::Deleted;
  }
  if (action != "add") return ItemChange::Unchanged;
  if (matched >= 0) items.erase(items.begin() + matched);
  // The replaced entry was erased first, so the item moves to the end of the list.
  items.push_back(std::move(item));
  return ItemChange::Added;
}

std::string ItemMessageText(const std::string& funcCode, const std::string& funcParam, const std::string& message,
                            const std::string& action) {
  nlohmann::ordered_json item;
  item["funccode"] = funcCode;
  item["funcparam"] = funcParam;
  item["message"] = message;
  item["action"] = action;
  // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. The
  // ordered type keeps the members as inserted instead of sorting them.
  return item.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool ClearNewFlag(nlohmann::json& items, int rowIdx) {
  // The range is checked first because indexing a JSON array past its end through a non-const
  // reference would grow it with nulls.
  if (!items.is_array() || rowIdx < 0 || rowIdx >= static_cast<int>(items.size())) return false;
  items[rowIdx]["isNew"] = false;
  return true;
}

bool HasNewItem(const nlohmann::json& items) {
  if (!items.is_array()) return false;
  for (const auto& item : items) {
    if (IsNew(item)) return true;
  }
  return false;
}

bool HasPendingItem(const nlohmann::json& todo, const nlohmann::json& reminders, const std::string& funcCode) {
  for (const nlohmann::json* list : {&todo, &reminders}) {
    if (!list->is_array()) continue;
    for (const auto& item : *list) {
      // An entry without an action counts as pending, since the default "" differs from "delete".
      if (item.is_object() && item.value("funccode", std::string()) == funcCode &&
          item.value("action", std::string()) != "delete") {
        return true;
      }
    }
  }
  return false;
}

std::string NavMessageIconSettings(const std::string& appCode, bool newItems) {
  // The semicolon is part of the icon text, so each setting is closed when the pieces are joined.
  const std::string icon = newItems ? "\\Images\\Navbar\\top_dbsx2.png;" : "\\Images\\Navbar\\top_dbsx1.png;";
  return "AppCode=" + appCode + ";" + "NormalIcoImg=" + icon + "FocusedIcoImg=" + icon + "SelectedIcoImg=" + icon;
}

std::string ItemCaptionPrefix(int index) { return std::to_string(index + 1) + ". "; }

}  // namespace velquor
