/*
 * Remembers selected lines by index together with their text and object, so that the selection can
 * be found again after the list changes. Select and SelectOnly record entries, and Follow has to
 * run after each change to the list to place them anew. Entries stay sorted by index, which First
 * and Indexes rely on.
 */
#include "vcl/controls/item_selection.h"

#include <algorithm>

namespace vcl {

bool TItemSelection::IsSelected(int index) const {
  return std::any_of(entries_.begin(), entries_.end(), [index](const Entry& e) { return e.index == index; });
}

std::vector<int> TItemSelection::Indexes() const {
  std::vector<int> indexes;
  for (const Entry& e : entries_) indexes.push_back(e.index);
  return indexes;
}

void TItemSelection::Sort() {
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
}

void TItemSelection::Select(const rtl::StringList& items, int index, bool selected) {
  itemCount_ = items.Count();
  // Removing the old entry first prevents duplicates and refreshes the stored text when a line is
  // selected again.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [index](const Entry& e) { return e.index == index; }),
                 entries_.end());
  if (selected && index >= 0 && index < items.Count()) {
    entries_.push_back({index, items[index], items.Objects(index)});
    Sort();
  }
}

void TItemSelection::SelectOnly(const rtl::StringList& items, int index) {
  entries_.clear();
  Select(items, index, true);
}

bool TItemSelection::Matches(const rtl::StringList& items, int index, const Entry& entry) {
  return index >= 0 && index < items.Count() && items[index] == entry.text && items.Objects(index) == entry.object;
}

void TItemSelection::Follow(const rtl::StringList& items) {
  // Marks lines already claimed, so that two selected entries with equal text and object never end
  // on the same line.
  std::vector<bool> taken(static_cast<size_t>(items.Count()), false);
  std::vector<Entry> kept;
  auto keep = [&](Entry e, int index) {
    taken[static_cast<size_t>(index)] = true;
    e.index = index;
    e.text = items[index];
    e.object = items.Objects(index);
    kept.push_back(std::move(e));
  };
  std::vector<Entry> unplaced;
  // Entries that have not moved claim their lines first; otherwise a moved entry with the same
  // text could take one of them.
  for (const Entry& e : entries_) {
    if (Matches(items, e.index, e)) {
      keep(e, e.index);
    } else {
      unplaced.push_back(e);
    }
  }
  for (const Entry& e : unplaced) {
    int found = -1;
    for (int i = 0; i < items.Count() && found < 0; ++i) {
      if (!taken[static_cast<size_t>(i)] && Matches(items, i, e)) found = i;
    }
    // A line replaced in place leaves the list as long as it was.
    if (found < 0 && items.Count() == itemCount_ && e.index < items.Count() && !taken[static_cast<size_t>(e.index)]) {
      found = e.index;
    }
    if (found >= 0) keep(e, found);
  }
  entries_ = std::move(kept);
  itemCount_ = items.Count();
  Sort();
}

}  // namespace vcl
