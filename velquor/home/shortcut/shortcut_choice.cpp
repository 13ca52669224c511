/*
 * Flattens the visible part of a menu tree into a list and keeps a running count of its ticks as
 * clicks flip them. The nodes point into the caller's JSON, so that tree must outlive the choice
 * and its arrays must not be resized meanwhile.
 */
#include "velquor/home/shortcut/shortcut_choice.h"

#include "rtl/format.h"
#include "velquor/core/tree_level_indent.h"

namespace velquor {

namespace {

constexpr int kCheckLeft = 4;
constexpr int kCheckRight = 22;

// A flag that is not a boolean (missing, text, null) reads as false.
bool Flag(const nlohmann::json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

ShortcutChoice::ShortcutChoice(nlohmann::json& menuTree, int limit) : limit_(limit) { Add(menuTree, 0); }

void ShortcutChoice::Add(nlohmann::json& entries, int level) {
  if (!entries.is_array()) return;
  for (auto& entry : entries) {
    // Skipping the entry here also skips its subList, so a visible child of a hidden parent is not
    // reached.
    if (!entry.is_object() || !Flag(entry, "visible")) continue;
    // A disabled entry that arrives ticked counts too and uses up a place.
    if (Flag(entry, "check")) ++count_;
    nodes_.push_back({&entry, level});
    if (entry.contains("subList")) Add(entry["subList"], level + 1);
  }
}

ShortcutChoice::Click ShortcutChoice::ClickAt(size_t node, int x) {
  if (node >= nodes_.size()) return Click::Ignored;
  nlohmann::json& entry = *nodes_[node].entry;
  // Both edges are exclusive: at level 0 the image takes x from 5 to 21, and each level moves it
  // right by one indent.
  const int left = nodes_[node].level * kTreeLevelIndent;
  if (Flag(entry, "disable") || x <= left + kCheckLeft || x >= left + kCheckRight) return Click::Ignored;
  const bool checked = !Flag(entry, "check");
  entry["check"] = checked;
  count_ += checked ? 1 : -1;
  if (count_ <= limit_) return Click::Flipped;
  // With 3 ticks and a limit of 3, a new tick makes 4 and is undone, leaving 3.
  entry["check"] = false;
  --count_;
  return Click::OverLimit;
}

nlohmann::json ShortcutChoice::CheckedEntries() const {
  nlohmann::json checked = nlohmann::json::array();
  for (const ShortcutNode& node : nodes_) {
    if (Flag(*node.entry, "check")) checked.push_back(*node.entry);
  }
  return checked;
}

int ShortcutChoice::ImageIndex(const nlohmann::json& entry) {
  // Tested first, so a disabled entry shows its own image even when ticked.
  if (Flag(entry, "disable")) return 3;
  return Flag(entry, "check") ? 0 : 1;
}

std::string ShortcutChoice::LimitMessage(int limit) { return rtl::Format("最多可设置%d个快捷按钮功能。", {limit}); }

}  // namespace velquor
