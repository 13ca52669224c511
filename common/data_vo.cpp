/*
 * Keeps named values in a vector of entries, each owning one value record. Every setter builds a
 * fresh record and passes it to Store, which replaces the record of a matching name or appends an
 * entry; the getters go through Find and read one field of the record. Scalars of all types share
 * the same eight bytes, copied in and out by StoreScalar and ReadScalar. The kind is stored beside
 * the record and is reported only by GetKind.
 */
#include "common/data_vo.h"

#include <cstring>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"
#include "rtl/gbk_text.h"

namespace common {

// A linear search, so the first match wins. The pointer stays good while other entries are added,
// since records are held by pointer, but not after this name is set again or deleted.
const TDataVO::Value* TDataVO::Find(const std::string& name) const {
  for (const Entry& entry : entries_) {
    if (rtl::SameAsciiName(entry.name, name)) return entry.value.get();
  }
  return nullptr;
}

void TDataVO::Store(const std::string& name, DataKind kind, std::unique_ptr<Value> value) {
  for (Entry& entry : entries_) {
    if (rtl::SameAsciiName(entry.name, name)) {
      // The entry keeps its position and the spelling of its first setting; the old record is
      // freed here.
      entry.kind = kind;
      entry.value = std::move(value);
      return;
    }
  }
  entries_.push_back(Entry{rtl::CutAtGbkByteLimit(name, kDataNameMaxBytes), kind, std::move(value)});
}

template <class T>
void TDataVO::StoreScalar(const std::string& name, DataKind kind, T value) {
  // A larger type would write past the scalar field.
  static_assert(sizeof(T) <= 8);
  auto record = std::make_unique<Value>();
  // Copies raw bytes; those beyond the size of T stay zero from the record's initializer.
  std::memcpy(record->scalar.data(), &value, sizeof(T));
  Store(name, kind, std::move(record));
}

template <class T>
T TDataVO::ReadScalar(const std::string& name, T defaultValue) const {
  const Value* value = Find(name);
  // The default serves only for a missing name. An entry of another kind is read as it lies: a
  // text gives 0, and a Boolean true read as an integer gives 1 on a little-endian machine.
  if (value == nullptr) return defaultValue;
  T result;
  std::memcpy(&result, value->scalar.data(), sizeof(T));
  return result;
}

std::string TDataVO::GetString(const std::string& name, const std::string& defaultValue) const {
  const Value* value = Find(name);
  return value != nullptr ? value->text : defaultValue;
}

int32_t TDataVO::GetInteger(const std::string& name, int32_t defaultValue) const {
  return ReadScalar(name, defaultValue);
}
int32_t TDataVO::GetInteger2(const std::string& name, int32_t defaultValue) const {
  return ReadScalar(name, defaultValue);
}
double TDataVO::GetFloat(const std::string& name, double defaultValue) const { return ReadScalar(name, defaultValue); }
double TDataVO::GetFloat2(const std::string& name, double defaultValue) const {
  return ReadScalar(name, defaultValue);
}
bool TDataVO::GetBoolean(const std::string& name, bool defaultValue) const {
  // Read as a byte, because another kind may have left a value there that is not valid for a bool.
  return ReadScalar<unsigned char>(name, defaultValue ? 1 : 0) != 0;
}
void* TDataVO::GetRef(const std::string& name, void* defaultValue) const { return ReadScalar(name, defaultValue); }
void* TDataVO::GetRef2(const std::string& name, void* defaultValue) const { return ReadScalar(name, defaultValue); }

DataVariant TDataVO::GetVariant(const std::string& name) const {
  const Value* value = Find(name);
  // An entry of another kind gives the empty monostate, not this 0.
  return value != nullptr ? value->variant : DataVariant(int64_t{0});
}

void TDataVO::SetString(const std::string& name, const std::string& value) {
  auto record = std::make_unique<Value>();
  record->text = value;
  Store(name, DataKind::String, std::move(record));
}

void TDataVO::SetInteger(const std::string& name, int32_t value) { StoreScalar(name, DataKind::Integer, value); }
// Stored exactly like SetInteger's value; only the kind differs, so either integer getter reads
// both.
void TDataVO::SetInteger2(const std::string& name, int32_t value) { StoreScalar(name, DataKind::Integer2, value); }
void TDataVO::SetFloat(const std::string& name, double value) { StoreScalar(name, DataKind::Float, value); }
void TDataVO::SetFloat2(const std::string& name, double value) { StoreScalar(name, DataKind::Float2, value); }
void TDataVO::SetBoolean(const std::string& name, bool value) {
  StoreScalar<unsigned char>(name, DataKind::Boolean, value ? 1 : 0);
}
void TDataVO::SetRef(const std::string& name, void* value) { StoreScalar(name, DataKind::Ref, value); }
void TDataVO::SetRef2(const std::string& name, void* value) { StoreScalar(name, DataKind::Ref2, value); }

void TDataVO::SetVariant(const std::string& name, const DataVariant& value) {
  auto record = std::make_unique<Value>();
  record->variant = value;
  Store(name, DataKind::Variant, std::move(record));
}

void TDataVO::Delete(const std::string& name) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (rtl::SameAsciiName(entry->name, name)) {
      // Later entries move down by one index. The erase invalidates the iterator, so the loop must
      // end here.
      entries_.erase(entry);
      return;
    }
  }
}

std::string TDataVO::GetName(int32_t index) const {
  if (index < 0) throw rtl::EOutOfRange("List index out of bounds (" + std::to_string(index) + ")");
  return index < GetCount() ? entries_[static_cast<size_t>(index)].name : std::string();
}

// The caller's kind is left untouched when the name is not found.
bool TDataVO::GetKind(const std::string& name, DataKind& kind) const {
  for (const Entry& entry : entries_) {
    if (rtl::SameAsciiName(entry.name, name)) {
      kind = entry.kind;
      return true;
    }
  }
  return false;
}

}  // namespace common
