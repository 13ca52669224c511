#pragma once
// Which entries of an item list are selected, kept on the entries when the list changes: a selected
// entry that moves (an insertion before it, sorting) stays selected where it went; one whose line was
// replaced in place stays selected; one that went away is no longer selected. An entry is known by its
// text and object.

#include <string>
#include <vector>

#include "rtl/string_list.h"

namespace vcl {

class TItemSelection {
public:
  bool IsSelected(int index) const;
  // The selected indexes, ascending.
  std::vector<int> Indexes() const;
  int Count() const { return static_cast<int>(entries_.size()); }
  // The first selected index, or -1.
  int First() const { return entries_.empty() ? -1 : entries_.front().index; }

  void Select(const rtl::StringList& items, int index, bool selected);
  // Only index (or nothing for -1) selected.
  void SelectOnly(const rtl::StringList& items, int index);
  void Clear() { entries_.clear(); }
  // The list changed: each selection follows its entry.
  void Follow(const rtl::StringList& items);

private:
  struct Entry {
    int index;
    std::string text;
    void* object;
  };
  static bool Matches(const rtl::StringList& items, int index, const Entry& entry);
  void Sort();

  std::vector<Entry> entries_;
  int itemCount_ = 0;  // the list's size when the entries were last placed
};

}  // namespace vcl
