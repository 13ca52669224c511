/*
 * Answers lookups from two hash tables, whole line to index and name to index, which any change
 * discards and the next lookup rebuilds.
 */
#include "rtl/hashed_string_list.h"

#include "rtl/ascii_name.h"

namespace rtl {

void HashedStringList::Changed() {
  // The tables must be emptied too, since BuildIndexes only adds and would keep stale indexes.
  valid_ = false;
  lines_.clear();
  names_.clear();
  StringList::Changed();
}

// Under the list's case rule two texts are equal exactly when their keys are.
std::string HashedStringList::Key(std::string_view text) const {
  return CaseSensitive() ? std::string(text) : AsciiNameKey(text);
}

void HashedStringList::BuildIndexes() const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& line = Strings(i);
    // emplace leaves an existing key alone, so the first of several equal lines wins: "a", "b",
    // "a" gives 0 for "a".
    lines_.emplace(Key(line), i);
    size_t at = line.find(NameValueSeparator());
    if (at != std::string::npos) {
      names_.emplace(Key(std::string_view(line).substr(0, at)), i);
    }
  }
  valid_ = true;
}

int HashedStringList::IndexOf(std::string_view s) const {
  if (!valid_) {
    BuildIndexes();
  }
  auto found = lines_.find(Key(s));
  return found == lines_.end() ? -1 : found->second;
}

int HashedStringList::IndexOfName(std::string_view name) const {
  if (!valid_) {
    BuildIndexes();
  }
  auto found = names_.find(Key(name));
  return found == names_.end() ? -1 : found->second;
}

}  // namespace rtl
