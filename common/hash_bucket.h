#pragma once
// One bucket of the string hash table: (key, object) entries kept in byte order of their keys' GBK bytes.
// Keys are compared as unsigned bytes, a prefix before any longer key, so letter case matters.
// The bucket owns the objects stored with its keys: an object goes with its entry or when replaced.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// A key as the hash table sees it: the text, and its bytes in GBK (its 8-bit text), which decide the
// key's bucket and its order. A character GBK cannot hold is "?" there, as the code-page conversion
// makes it; the text still tells such keys apart.
struct HashKey {
  explicit HashKey(std::string_view text);
  std::string text;
  std::string bytes;
};

// Byte order of two keys' GBK bytes (then of their texts, for keys GBK cannot tell apart): negative,
// zero or positive.
int CompareHashKeys(const HashKey& a, const HashKey& b);

// Raises rtl::EOutOfRange unless 0 <= index < count.
void CheckBucketIndex(int index, int count);

template <typename T>
class TBucket {
public:
  // capacity > 0 reserves room for that many entries.
  explicit TBucket(int capacity = 0) {
    if (capacity > 0) entries_.reserve(static_cast<size_t>(capacity));
  }

  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Key(int index) const { return At(index).key.text; }
  T* Object(int index) const { return At(index).object.get(); }
  // The entry's object, destroying the one it held.
  void SetObject(int index, std::unique_ptr<T> object) { At(index).object = std::move(object); }
  // Hands the entry's object over; the entry is left with none.
  std::unique_ptr<T> TakeObject(int index) { return std::move(At(index).object); }

  bool Sorted() const { return sorted_; }
  // Turning sorting back on sorts the entries (equal keys keep their order).
  void SetSorted(bool sorted);

  // Position of the first entry with the key, -1 when there is none.
  int IndexOf(const HashKey& key) const;
  // Replaces the object of an existing key (sorted bucket), or adds the key; the entry's position.
  int AddObject(const HashKey& key, std::unique_ptr<T> object);
  // Always a new entry: at its sorted place behind any equal keys, or at the end when unsorted.
  int InsertObject(const HashKey& key, std::unique_ptr<T> object);
  void Delete(int index) { entries_.erase(entries_.begin() + Checked(index)); }
  void Clear() { entries_.clear(); }

private:
  struct Entry {
    HashKey key;
    std::unique_ptr<T> object;
  };
  static bool KeyBefore(const HashKey& a, const HashKey& b) { return CompareHashKeys(a, b) < 0; }
  int Checked(int index) const {
    CheckBucketIndex(index, Count());
    return index;
  }
  Entry& At(int index) { return entries_[static_cast<size_t>(Checked(index))]; }
  const Entry& At(int index) const { return entries_[static_cast<size_t>(Checked(index))]; }

  std::vector<Entry> entries_;
  bool sorted_ = true;
};

template <typename T>
void TBucket<T>::SetSorted(bool sorted) {
  if (sorted && !sorted_) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return KeyBefore(a.key, b.key); });
  }
  sorted_ = sorted;
}

template <typename T>
int TBucket<T>::IndexOf(const HashKey& key) const {
  if (sorted_) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, const HashKey& k) { return KeyBefore(e.key, k); });
    if (it != entries_.end() && it->key.text == key.text) return static_cast<int>(it - entries_.begin());
    return -1;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& e) { return e.key.text == key.text; });
  return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

template <typename T>
int TBucket<T>::AddObject(const HashKey& key, std::unique_ptr<T> object) {
  if (sorted_) {
    const int index = IndexOf(key);
    if (index >= 0) {
      SetObject(index, std::move(object));
      return index;
    }
  }
  return InsertObject(key, std::move(object));
}

template <typename T>
int TBucket<T>::InsertObject(const HashKey& key, std::unique_ptr<T> object) {
  auto place = entries_.end();
  if (sorted_) {
    place = std::upper_bound(entries_.begin(), entries_.end(), key,
                             [](const HashKey& k, const Entry& e) { return KeyBefore(k, e.key); });
  }
  place = entries_.insert(place, Entry{key, std::move(object)});
  return static_cast<int>(place - entries_.begin());
}

}  // namespace common
