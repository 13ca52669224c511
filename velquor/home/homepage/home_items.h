#pragma once
// The home page's to-do and exception-reminder lists: item messages {"funccode", "funcparam", "message",
// "action"} pushed by views, services and threads, keyed by funccode (compared exactly). A stored item is
// the message plus "isNew", "time" and "rowIdx". Lists keep the order in which items were last added.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

enum class ItemChange {
  Added,      // appended (a present item of that funccode was removed first)
  Deleted,    // the item of that funccode was removed
  Unchanged,  // delete of an absent funccode, or an action other than "add"/"delete"
};

// Applies the item message (UTF-8 JSON text) to the list; time is the local time text to store.
// rtl::Exception (without the message's content) when the text is not a JSON object or funccode or
// action is missing or not a text, or funcparam or message is present but not a text; the list is then
// unchanged.
ItemChange ApplyItemMessage(nlohmann::json& items, const std::string& text, const std::string& time);

// The item message as its producers write it (members in this order, compact).
std::string ItemMessageText(const std::string& funcCode, const std::string& funcParam, const std::string& message,
                            const std::string& action);

// Clears isNew of the item at rowIdx; false when rowIdx is outside the list.
bool ClearNewFlag(nlohmann::json& items, int rowIdx);

bool HasNewItem(const nlohmann::json& items);

// Whether either list holds an item of that funccode whose action is not "delete".
bool HasPendingItem(const nlohmann::json& todo, const nlohmann::json& reminders, const std::string& funcCode);

// The settings of the navigation item "Jex-DBMSGLIST": its icons show whether new items wait.
std::string NavMessageIconSettings(const std::string& appCode, bool newItems);

// The caption of a list line: (i + 1) + ". " + message.
std::string ItemCaptionPrefix(int index);

}  // namespace velquor
