#pragma once
// What the user-account views and dialogs share: a users-and-rights call under a wait hint whose
// failure is told in an information box, and the role box filled from the service's role list.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/intf/user_rights_intf.h"
#include "vcl/controls/form.h"

namespace controls {
class TNuvComboBox;
}

namespace velquor {

// Shows hint, runs call, hides the hint; on false shows failurePrefix + the service's error message.
bool RunUserAccountCall(const std::string& hint, const std::string& failurePrefix, const std::function<bool()>& call);

// The service's error message.
std::string UserRightsErrorMessage();

// One item per role (text: the role's name, related item: its code). Chosen: the role with the code
// selectRole, none when no role has it; without selectRole the first role.
void FillRoleBox(controls::TNuvComboBox& box, const std::optional<std::string>& selectRole = std::nullopt);
// The chosen item's role code; "" when none is chosen.
std::string ChosenRole(const controls::TNuvComboBox& box);

// Shows a user dialog modally on the item; true when it closed with OK.
template <class Dialog>
bool ShowUserDialog(common::IuserRightsItem* user) {
  std::unique_ptr<Dialog, vcl::Freer> dialog(vcl::Create<Dialog>(nullptr));
  dialog->SetUser(user);
  return dialog->ShowModal() == vcl::mrOk;
}

}  // namespace velquor
