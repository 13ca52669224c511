#pragma once
// One bucket of the string hash table: (key, object) entries kept in byte order of their keys' GBK bytes.
// Keys are compared as unsigned bytes, a prefix before any longer key, so letter case matters.
// The bucket never owns the objects stored with its keys.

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
  int IndexOf(const HashKey& key) const;
  // Replaces the object of an existing key (sorted bucket), or adds the key; the entry's position.
  int AddObject(const HashKey& key, void* object);
  // Always a new entry: at its sorted place behind any equal keys, or at the end when unsorted.
  int InsertObject(const HashKey& key, void* object);
  void Delete(int index);
  void Clear() { entries_.clear(); }

  // Byte order of two keys' GBK bytes (then of their texts, for keys GBK cannot tell apart): negative,
  // zero or positive.
  static int CompareKeys(const HashKey& a, const HashKey& b);

private:
  struct Entry {
    HashKey key;
    void* object;
  };
  void CheckIndex(int index) const;

  std::vector<Entry> entries_;
  bool sorted_ = true;
};

}  // namespace common
