/*
 * Keeps the entries in one vector, where an index is simply a position, behind one mutex. Each
 * public method holds the lock for its whole body and reaches entries through EntryAt or the
 * vector, not through another public method, because std::mutex is not recursive. A removal moves
 * later entries down, so an index found earlier may then name another entry.
 */
#include "host/named_class_list.h"

#include <algorithm>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"

namespace host {

NamedClassList::Entry& NamedClassList::EntryAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    throw rtl::EOutOfRange("Class list index out of bounds (" + std::to_string(index) + ")");
  }
  return entries_[static_cast<size_t>(index)];
}

const rtl::ClassRef* NamedClassList::ClassAt(int32_t index) {
  std::lock_guard lock(mutex_);
  return EntryAt(index).cls;
}

void NamedClassList::ReplaceClass(int32_t index, const rtl::ClassRef* cls) {
  std::lock_guard lock(mutex_);
  EntryAt(index).cls = cls;
}

int32_t NamedClassList::Add(const std::string& name, const rtl::ClassRef* cls) {
  std::lock_guard lock(mutex_);
  entries_.push_back({name, cls});
  return static_cast<int32_t>(entries_.size() - 1);
}

int32_t NamedClassList::IndexOf(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& entry) { return rtl::SameAsciiName(entry.name, name); });
  return found == entries_.end() ? -1 : static_cast<int32_t>(found - entries_.begin());
}

void NamedClassList::Delete(int32_t index) {
  std::lock_guard lock(mutex_);
  // Called only for its bounds check; erasing at an index outside the vector would be undefined
  // behaviour.
  EntryAt(index);
  entries_.erase(entries_.begin() + index);
}

int32_t NamedClassList::Count() {
  std::lock_guard lock(mutex_);
  return static_cast<int32_t>(entries_.size());
}

std::string NamedClassList::NameAt(int32_t index) {
  std::lock_guard lock(mutex_);
  return EntryAt(index).name;
}

// The predicate runs under the lock, so it must not call back into this list.
int NamedClassList::RemoveClassesIf(const std::function<bool(const rtl::ClassRef*)>& matches) {
  std::lock_guard lock(mutex_);
  auto removed = std::erase_if(entries_, [&](const Entry& entry) { return matches(entry.cls); });
  return static_cast<int>(removed);
}

}  // namespace host
