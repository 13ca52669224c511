/*
 * Gives each role item a menu list of its own at construction, and finds a role by a linear scan
 * in which null entries are skipped and the first match wins.
 */
#include "common/user_rights_items.h"

#include "common/code_name_items.h"

namespace common {

TuserRolePzItem::TuserRolePzItem() : menuList_(NewCodeNameItems()) {}

rtl::ComPtr<IuserRolePzItem> TuserRolePzItems::FindByRole(const std::string& role) {
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<IuserRolePzItem> item = GetRoleItem(i);
    if (item != nullptr && item->GetRole() == role) return item;
  }
  return nullptr;
}

}  // namespace common
