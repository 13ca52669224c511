#pragma once
// One bucket of the string hash table: (key, object) entries kept in byte order of their keys.
// Keys are compared as unsigned bytes, a prefix before any longer key, so letter case matters.
// The bucket never owns the objects stored with its keys.

#include <string>
#include <string_view>
#include <vector>

namespace common {

class TBucket {
public:
  // capacity > 0 reserves room for that many entries.
  explicit TBucket(int capacity = 0);

  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Key(int index) const;
  void* Object(int index) const;
  void SetObject(int index, void* object);

  bool Sorted() const { return sorted_; }
  // Turning sorting back on sorts the entries (equal keys keep their order).
  void SetSorted(bool sorted);

  // Position of the first entry with the key, -1 when there is none.
  int IndexOf(std::string_view key) const;
  // Replaces the object of an existing key (sorted bucket), or adds the key; the entry's position.
  int AddObject(std::string_view key, void* object);
  // Always a new entry: at its sorted place behind any equal keys, or at the end when unsorted.
  int InsertObject(std::string_view key, void* object);
  void Delete(int index);
  void Clear() { entries_.clear(); }

  // Byte order of two keys: negative, zero or positive.
  static int CompareKeys(std::string_view a, std::string_view b);

private:
  struct Entry {
    std::string key;
    void* object;
  };
  void CheckIndex(int index) const;

  std::vector<Entry> entries_;
  bool sorted_ = true;
};

}  // namespace common
