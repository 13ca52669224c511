/*
 * Wraps calls to the user rights service for the account views, and fills and reads the role box.
 * The box keeps role names as items and role codes as related items at the same index, which is
 * how ChosenRole gets from selection to code.
 */
#include "velquor/core/user_account_calls.h"

#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "rtl/string_list.h"
#include "common/wait_hint.h"

namespace velquor {

std::string UserRightsErrorMessage() {
  rtl::ComPtr<common::IErrorInfo> error;
  common::GetIUserRightsService()->GetErrorInfo(error);
  return error != nullptr ? error->GetMessage() : std::string();
}

bool RunUserAccountCall(const std::string& hint, const std::string& failurePrefix, const std::function<bool()>& call) {
  bool succeeded = false;
  {
    // The inner block ends the hint before the information box appears.
    common::TWaitHint wait(hint);
    succeeded = call();
  }
  if (!succeeded) common::GetIUIService()->ShowInfo(failurePrefix + UserRightsErrorMessage(), 0);
  return succeeded;
}

void FillRoleBox(controls::TNuvComboBox& box, const std::optional<std::string>& selectRole) {
  rtl::ComPtr<common::IuserRolePzItems> roles;
  common::GetIUserRightsService()->GetRoleList(roles);
  box.Items().Clear();
  rtl::StringList codes;
  int selected = -1;
  // Without a role list the box ends up empty with nothing selected.
  const int count = roles != nullptr ? roles->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    rtl::ComPtr<common::IuserRolePzItem> role = roles->GetRoleItem(i);
    box.Items().Add(role->GetRole_mc());
    codes.Add(role->GetRole());
    // The first match wins. Without selectRole that is index 0.
    if (selected < 0 && (!selectRole || role->GetRole() == *selectRole)) selected = i;
  }
  box.SetRelateItems(codes);
  box.SetItemIndex(selected);
}

std::string ChosenRole(const controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  // Covers both no selection and an item that has no related code.
  if (index < 0 || index >= box.RelateItems().Count()) return "";
  return box.RelateItems()[index];
}

}  // namespace velquor
