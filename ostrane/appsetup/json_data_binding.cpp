/*
 * Implements the list binding, which reads and changes a JSON array through short-lived wrappers
 * around its elements. Searches go by key text or by the identity of the JSON object and give an
 * index or -1; the find, put and remove methods build on them. Since wrappers are made anew on
 * each access, two of them for one element differ, and the JSON behind them is what gets compared.
 */
#include "ostrane/appsetup/json_data_binding.h"

#include "rtl/strings.h"

namespace ostrane::appsetup {

BindingRef TJsonDataBinding::Create(const JsonRef& json) {
  return BindingRef(rtl::MakeCom<TJsonDataBinding>(json).Get());
}

// Same object, same pointer: two objects with equal contents still differ, and null gives null.
const void* JsonIdentity(const JsonRef& json) { return json ? static_cast<rtl::IInterface*>(json.Get()) : nullptr; }

TJsonDataBindingList::TJsonDataBindingList(JsonRef array, TJsonDataBindingClass itemClass)
    : JsonBindingOf(std::move(array)), itemClass_(itemClass ? std::move(itemClass) : &TJsonDataBinding::Create) {}

int32_t TJsonDataBindingList::Count() { return GetJson()->Length(); }

BindingRef TJsonDataBindingList::Wrap(const JsonRef& json) { return itemClass_(json); }

// A JSON null gives a null binding, so callers must test the result even for an index within
// Count.
BindingRef TJsonDataBindingList::Items(int32_t index) {
  const JsonRef element = GetJson()->GetItem(index);
  if (!element || element->DataType() == rtl::SuperType::kNull) return nullptr;
  return Wrap(element);
}

// Returns the first match, ignoring case: with ids "a1" and "b2", looking for "B2" gives 1.
int32_t TJsonDataBindingList::IndexOfKey(const std::string& key, const std::string& value) {
  const JsonRef array = GetJson();
  for (int32_t i = 0; i < array->Length(); ++i) {
    const JsonRef element = array->GetItem(i);
    // Null elements have no keys: they never match.
    if (element && element->DataType() == rtl::SuperType::kObject && rtl::SameText(element->GetS(key), value)) return i;
  }
  return -1;
}

BindingRef TJsonDataBindingList::FindByKey(const std::string& key, const std::string& value) {
  const int32_t index = IndexOfKey(key, value);
  return index < 0 ? nullptr : Items(index);
}

void TJsonDataBindingList::Put(int32_t index, const BindingRef& item) {
  // A null item is stored as JSON null, not removed, so the later elements keep their positions.
  GetJson()->PutItem(index, item ? item->GetJson() : rtl::SuperParse("null"));
}

void TJsonDataBindingList::PutByKey(const std::string& key, const std::string& value, const BindingRef& item) {
  const int32_t index = IndexOfKey(key, value);
  // Without a match nothing is stored or added.
  if (index >= 0) Put(index, item);
}

// The count is tested first, so an empty list gives null instead of asking for an element it
// lacks.
BindingRef TJsonDataBindingList::First() { return Count() == 0 ? nullptr : Items(0); }

BindingRef TJsonDataBindingList::Last() { return Count() == 0 ? nullptr : Items(Count() - 1); }

BindingRef TJsonDataBindingList::Add() {
  const JsonRef element = rtl::NewSuperObject();
  GetJson()->AddItem(element);
  // Wraps the very element just appended, so the caller can fill it in through the returned
  // binding.
  return Wrap(element);
}

BindingRef TJsonDataBindingList::Insert(int32_t index) {
  const JsonRef element = rtl::NewSuperObject();
  GetJson()->InsertItem(index, element);
  return Wrap(element);
}

void TJsonDataBindingList::Delete(int32_t index) { GetJson()->DeleteItem(index); }

int32_t TJsonDataBindingList::IndexOfJson(const JsonRef& json) {
  // Without this test a null argument would match an element that comes back as null, as both have
  // a null identity.
  if (!json) return -1;
  const JsonRef array = GetJson();
  for (int32_t i = 0; i < array->Length(); ++i) {
    if (JsonIdentity(array->GetItem(i)) == JsonIdentity(json)) return i;
  }
  return -1;
}

// Finds an item by its JSON, so a binding from an earlier Items call is still recognised.
int32_t TJsonDataBindingList::IndexOf(const BindingRef& item) { return item ? IndexOfJson(item->GetJson()) : -1; }

int32_t TJsonDataBindingList::Remove(const BindingRef& item) { return RemoveJson(item ? item->GetJson() : nullptr); }

int32_t TJsonDataBindingList::RemoveJson(const JsonRef& json) {
  const int32_t index = IndexOfJson(json);
  if (index >= 0) Delete(index);
  // The index is the one held before the deletion: removing 1 of three elements returns 1, and the
  // old element 2 moves there.
  return index;
}

// Removes the first match and leaves further ones in place; -1 means nothing was deleted.
int32_t TJsonDataBindingList::RemoveByKey(const std::string& key, const std::string& value) {
  const int32_t index = IndexOfKey(key, value);
  if (index >= 0) Delete(index);
  return index;
}

}  // namespace ostrane::appsetup
