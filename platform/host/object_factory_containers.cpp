/*
 * Looks entries up by position and by text. TextIndex pairs a vector, read by index, with a hash
 * map from text to index; StringSet has the hash map alone. KeyedMap and NamedList put a values
 * vector beside a TextIndex, so each addition must grow both by one or names and values drift
 * apart.
 */
#include "host/object_factory_containers.h"

namespace host {

namespace {

bool ValidIndex(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

TextIndex::TextIndex(size_t capacity) {
  texts_.reserve(capacity);
  first_.reserve(capacity);
}

bool TextIndex::At(int32_t index, std::string& text) const {
  const bool found = ValidIndex(index, texts_.size());
  text = found ? texts_[static_cast<size_t>(index)] : std::string();
  return found;
}

int32_t TextIndex::Append(const std::string& text) {
  const auto index = static_cast<int32_t>(texts_.size());
  texts_.push_back(text);
  // try_emplace leaves an index already there: appending x, y, x returns 0, 1, 2, but Find of x
  // still gives 0.
  first_.try_emplace(text, index);
  return index;
}

int32_t TextIndex::Find(const std::string& text) const {
  const auto found = first_.find(text);
  return found == first_.end() ? -1 : found->second;
}

void TextIndex::Clear() {
  texts_.clear();
  first_.clear();
}

bool StringSet::Add(const std::string& text) {
  // The size is read before the insertion, so the first text gets 0 and the next new one 1; a
  // duplicate changes nothing.
  return indexes_.try_emplace(text, static_cast<int32_t>(indexes_.size())).second;
}

int32_t StringSet::IndexOf(const std::string& text) {
  const auto found = indexes_.find(text);
  return found == indexes_.end() ? -1 : found->second;
}

bool KeyedMap::ValueAt(int32_t index, rtl::ComPtr<rtl::IInterface>& value) {
  const bool found = ValidIndex(index, values_.size());
  value = found ? values_[static_cast<size_t>(index)] : nullptr;
  return found;
}

int32_t KeyedMap::Put(const std::string& key, rtl::IInterface* value) {
  int32_t index = keys_.Find(key);
  if (index >= 0) {
    // Only the value changes; the key keeps its index.
    values_[static_cast<size_t>(index)] = value;
    return index;
  }
  index = keys_.Append(key);
  values_.emplace_back(value);
  return index;
}

bool NamedList::ValueAt(int32_t index, std::string& value) {
  const bool found = ValidIndex(index, values_.size());
  value = found ? values_[static_cast<size_t>(index)] : std::string();
  return found;
}

int32_t NamedList::SetValue(const std::string& name, const std::string& value) {
  int32_t index = names_.Find(name);
  if (index < 0) index = AddName(name);
  values_[static_cast<size_t>(index)] = value;
  return index;
}

int32_t NamedList::AddName(const std::string& name) {
  // SetValue writes to this slot right after a new name is added.
  values_.emplace_back();
  return names_.Append(name);
}

}  // namespace host
