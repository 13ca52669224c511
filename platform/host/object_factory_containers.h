/*
 * Builds the containers on TextIndex, except the string set, which needs no lookup by position.
 * The classes differ in how they treat a repeated text: the set refuses it, the keyed map replaces
 * the value, and the two lists can hold it again. Where values go with texts, they sit in a second
 * vector at the same index. No class removes single entries, so an index once given stays right
 * until a Clear.
 */
#pragma once
// The object factory's containers (object_factory_containers_intf.h). Each keeps its entries in the order
// added and finds an entry by a hash of its text.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/object_factory_containers_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

// Texts in the order added, duplicates kept, with the index of each text's first entry.
class TextIndex {
public:
  explicit TextIndex(size_t capacity);
  size_t Size() const { return texts_.size(); }
  bool At(int32_t index, std::string& text) const;
  int32_t Append(const std::string& text);
  int32_t Find(const std::string& text) const;
  void Clear();

private:
  std::vector<std::string> texts_;
  // Must be cleared together with texts_, or Find would return indexes of entries that are gone.
  std::unordered_map<std::string, int32_t> first_;
};

class StringSet : public rtl::InterfacedObject<IStringSet> {
public:
  explicit StringSet(size_t capacity) { indexes_.reserve(capacity); }
  bool Add(const std::string& text) override;
  int32_t Count() override { return static_cast<int32_t>(indexes_.size()); }
  int32_t IndexOf(const std::string& text) override;
  void Clear() override { indexes_.clear(); }

private:
  // Text to its index. The indexes run from 0 to size - 1 without gaps, because entries leave only
  // all at once; Add takes the next index from the size for that reason.
  std::unordered_map<std::string, int32_t> indexes_;
};

// Put is the one way in and looks the key up before appending, which keeps keys unique and keys_
// and values_ equally long.
class KeyedMap : public rtl::InterfacedObject<IKeyedMap> {
public:
  explicit KeyedMap(size_t capacity) : keys_(capacity) { values_.reserve(capacity); }
  int32_t Count() override { return static_cast<int32_t>(keys_.Size()); }
  bool KeyAt(int32_t index, std::string& key) override { return keys_.At(index, key); }
  bool ValueAt(int32_t index, rtl::ComPtr<rtl::IInterface>& value) override;
  int32_t IndexOfKey(const std::string& key) override { return keys_.Find(key); }
  int32_t Put(const std::string& key, rtl::IInterface* value) override;

private:
  TextIndex keys_;  // each key once
  // Runs parallel to keys_: values_[i] belongs to key i, and a null value still takes its place.
  std::vector<rtl::ComPtr<rtl::IInterface>> values_;
};

// AddName may repeat a name, while SetValue and IndexOfName reach only its first entry; later ones
// are read by index.
class NamedList : public rtl::InterfacedObject<INamedList> {
public:
  explicit NamedList(size_t capacity) : names_(capacity) { values_.reserve(capacity); }
  int32_t Count() override { return static_cast<int32_t>(names_.Size()); }
  bool NameAt(int32_t index, std::string& name) override { return names_.At(index, name); }
  bool ValueAt(int32_t index, std::string& value) override;
  int32_t SetValue(const std::string& name, const std::string& value) override;
  int32_t AddName(const std::string& name) override;
  int32_t IndexOfName(const std::string& name) override { return names_.Find(name); }

private:
  TextIndex names_;
  std::vector<std::string> values_;
};

class StringList : public rtl::InterfacedObject<IStringList> {
public:
  // Capacity 0 only means nothing is reserved; the list grows as texts are added.
  StringList() : texts_(0) {}
  int32_t Count() override { return static_cast<int32_t>(texts_.Size()); }
  bool Item(int32_t index, std::string& text) override { return texts_.At(index, text); }
  int32_t Add(const std::string& text) override { return texts_.Append(text); }
  void Clear() override { texts_.Clear(); }
  int32_t IndexOf(const std::string& text) override { return texts_.Find(text); }

private:
  TextIndex texts_;
};

}  // namespace host
