#include "common/hash_bucket.h"

#include <algorithm>

#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/utf8.h"

namespace common {

namespace {

// The GBK bytes of the text, "?" for each character GBK cannot hold.
std::string GbkBytesOf(std::string_view text) {
  try {
    return rtl::Utf8ToGbk(text);
  } catch (const rtl::EConvertError&) {
  }
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    const size_t length = rtl::Utf8CharLength(text, i);
    try {
      bytes += rtl::Utf8ToGbk(text.substr(i, length));
    } catch (const rtl::EConvertError&) {
      bytes += '?';
    }
    i += length;
  }
  return bytes;
}

}  // namespace

HashKey::HashKey(std::string_view text) : text(text), bytes(GbkBytesOf(text)) {}

TBucket::TBucket(int capacity) {
  if (capacity > 0) entries_.reserve(static_cast<size_t>(capacity));
}

int TBucket::CompareKeys(const HashKey& a, const HashKey& b) {
  const int byBytes = rtl::CompareStr(a.bytes, b.bytes);
  return byBytes != 0 ? byBytes : rtl::CompareStr(a.text, b.text);
}

void TBucket::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw rtl::EOutOfRange("List index out of bounds (" + rtl::IntToStr(index) + ")");
  }
}

const std::string& TBucket::Key(int index) const {
  CheckIndex(index);
  return entries_[static_cast<size_t>(index)].key.text;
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

int TBucket::IndexOf(const HashKey& key) const {
  if (sorted_) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, const HashKey& k) { return CompareKeys(e.key, k) < 0; });
    if (it != entries_.end() && it->key.text == key.text) return static_cast<int>(it - entries_.begin());
    return -1;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& e) { return e.key.text == key.text; });
  return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

int TBucket::AddObject(const HashKey& key, void* object) {
  if (sorted_) {
    int index = IndexOf(key);
    if (index >= 0) {
      entries_[static_cast<size_t>(index)].object = object;
      return index;
    }
  }
  return InsertObject(key, object);
}

int TBucket::InsertObject(const HashKey& key, void* object) {
  auto place = entries_.end();
  if (sorted_) {
    place = std::upper_bound(entries_.begin(), entries_.end(), key,
                             [](const HashKey& k, const Entry& e) { return CompareKeys(k, e.key) < 0; });
  }
  place = entries_.insert(place, Entry{key, object});
  return static_cast<int>(place - entries_.begin());
}

void TBucket::Delete(int index) {
  CheckIndex(index);
  entries_.erase(entries_.begin() + index);
}

}  // namespace common
