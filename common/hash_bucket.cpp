#include "common/hash_bucket.h"

#include <algorithm>

#include "rtl/exception.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace common {

TBucket::TBucket(int capacity) {
  if (capacity > 0) entries_.reserve(static_cast<size_t>(capacity));
}

int TBucket::CompareKeys(std::string_view a, std::string_view b) { return rtl::CompareStr(a, b); }

void TBucket::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw rtl::EOutOfRange("List index out of bounds (" + rtl::IntToStr(index) + ")");
  }
}

const std::string& TBucket::Key(int index) const {
  CheckIndex(index);
  return entries_[static_cast<size_t>(index)].key;
}

void* TBucket::Object(int index) const {
  CheckIndex(index);
  return entries_[static_cast<size_t>(index)].object;
}

void TBucket::SetObject(int index, void* object) {
  CheckIndex(index);
  entries_[static_cast<size_t>(index)].object = object;
}

void TBucket::SetSorted(bool sorted) {
  if (sorted && !sorted_) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return CompareKeys(a.key, b.key) < 0; });
  }
  sorted_ = sorted;
}

int TBucket::IndexOf(std::string_view key) const {
  if (sorted_) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, std::string_view k) { return CompareKeys(e.key, k) < 0; });
    if (it != entries_.end() && it->key == key) return static_cast<int>(it - entries_.begin());
    return -1;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
  return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

int TBucket::AddObject(std::string_view key, void* object) {
  if (sorted_) {
    int index = IndexOf(key);
    if (index >= 0) {
      entries_[static_cast<size_t>(index)].object = object;
      return index;
    }
  }
  return InsertObject(key, object);
}

int TBucket::InsertObject(std::string_view key, void* object) {
  auto place = entries_.end();
  if (sorted_) {
    place = std::upper_bound(entries_.begin(), entries_.end(), key,
                             [](std::string_view k, const Entry& e) { return CompareKeys(k, e.key) < 0; });
  }
  place = entries_.insert(place, Entry{std::string(key), object});
  return static_cast<int>(place - entries_.begin());
}

void TBucket::Delete(int index) {
  CheckIndex(index);
  entries_.erase(entries_.begin() + index);
}

}  // namespace common
