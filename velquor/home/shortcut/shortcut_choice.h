#pragma once
// The ticks of the shortcut settings dialog: the visible menu entries in tree order (parents before their
// children), how many of them are tiles, and the limit of tiles. The entries stay the service's own objects,
// so a tick changes the service's menu tree and a save reads the ticks back from it.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

struct ShortcutNode {
  nlohmann::json* entry;
  int level;  // 0 for a top-level entry
};

class ShortcutChoice {
public:
  enum class Click { Ignored, Flipped, OverLimit };

  // menuTree: the array of menu entries with their "subList" children; invisible entries and everything
  // under them are left out.
  ShortcutChoice(nlohmann::json& menuTree, int limit);

  const std::vector<ShortcutNode>& Nodes() const { return nodes_; }
  int Count() const { return count_; }
  int Limit() const { return limit_; }

  // A click at x (pixels from the tree's left edge) on the node: only inside the node's check image, and
  // only on an entry that is not disabled, flips its tick. A tick past the limit is taken back (OverLimit).
  Click ClickAt(size_t node, int x);
  // Copies of the ticked entries in tree order; what the layout file is saved from.
  nlohmann::json CheckedEntries() const;

  // The check image of an entry: 3 disabled, 0 ticked, 1 not ticked.
  static int ImageIndex(const nlohmann::json& entry);
  static std::string LimitMessage(int limit);

private:
  void Add(nlohmann::json& entries, int level);

  std::vector<ShortcutNode> nodes_;
  int count_ = 0;
  int limit_;
};

}  // namespace velquor
