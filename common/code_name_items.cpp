/*
 * Implements the code/name pair and its list on top of the generic item list. The list stores
 * plain items, so the typed methods fetch each one through GetCodeNameItem, which asks it for the
 * pair interface, and they allow for null entries. Clone builds new pairs, whereas the Assign
 * methods overwrite the pairs already held.
 */
#include "common/code_name_items.h"

#include "rtl/exception.h"

namespace common {

rtl::ComPtr<ICode_Name_Item> TCode_Name_Item::Clone() {
  return rtl::MakeCom<TCode_Name_Item>(code_, name_);
}

void TCode_Name_Item::AssignCodeName(ICode_Name_Item* source) {
  if (source == nullptr) return;
  code_ = source->GetCode();
  name_ = source->GetCodeName();
}

rtl::ComPtr<ICode_Name_Item> TCode_Name_Items::FindByCode(const std::string& code) {
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<ICode_Name_Item> item = GetCodeNameItem(i);
    // The comparison is exact, letter case included, and the first match wins when a code occurs
    // twice.
    if (item != nullptr && item->GetCode() == code) return item;
  }
  return nullptr;
}

rtl::ComPtr<ICode_Name_Item> TCode_Name_Items::GetCodeNameItem(int32_t index) {
  return GetItem(index).As<ICode_Name_Item>();
}

void TCode_Name_Items::SetItem(int32_t index, ICode_Name_Item* item) { TItems::SetItem(index, item); }

void TCode_Name_Items::AddCodeName(const std::string& code, const std::string& name) {
  rtl::ComPtr<ICode_Name_Item> item = rtl::MakeCom<TCode_Name_Item>(code, name);
  Add(item.Get());
}

std::string TCode_Name_Items::GetNameOfCode(const std::string& code) {
  rtl::ComPtr<ICode_Name_Item> item = FindByCode(code);
  // An unknown code and a pair with an empty name give the same answer; use FindByCode to tell
  // them apart.
  return item != nullptr ? item->GetCodeName() : std::string();
}

rtl::ComPtr<ICode_Name_Items> TCode_Name_Items::Clone() {
  rtl::ComPtr<ICode_Name_Items> copy = rtl::MakeCom<TCode_Name_Items>();
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<ICode_Name_Item> item = GetCodeNameItem(i);
    // A null entry is copied as null so that positions match the original. The temporary clone
    // lives until Add has returned.
    copy->Add(item != nullptr ? item->Clone().Get() : nullptr);
  }
  return copy;
}

void TCode_Name_Items::AssignCodeNames(ICode_Name_Items* source) {
  if (source == nullptr) return;
  // Checked before the loop, so a source that is too short changes nothing. Surplus source entries
  // are ignored.
  if (source->GetCount() < GetCount()) {
    throw rtl::EOutOfRange("The source list holds fewer code/name items than this list");
  }
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<ICode_Name_Item> target = GetCodeNameItem(i);
    rtl::ComPtr<ICode_Name_Item> from = source->GetCodeNameItem(i);
    if (target != nullptr) target->AssignCodeName(from.Get());
  }
}

rtl::ComPtr<ICode_Name_Item> NewCodeNameItem() { return rtl::MakeCom<TCode_Name_Item>(); }

rtl::ComPtr<ICode_Name_Items> NewCodeNameItems() { return rtl::MakeCom<TCode_Name_Items>(); }

}  // namespace common
