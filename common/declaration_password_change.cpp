/*
 * Changes the declaration password along one of two paths and supplies the hint shown with it. A
 * unit login goes straight to the tax service with the passwords as entered; otherwise
 * ChangeUserPassword turns both into digests and submits them with the current user's name to the
 * user-rights service. Both paths report failure as false with an error text.
 */
#include "common/declaration_password_change.h"

#include <optional>

#include "common/intf/kjywr_service_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/password_digest.h"
#include "common/service_accessors.h"
#include "common/base_view_accessors.h"
#include "common/user_rights_error.h"

namespace common {

namespace {

constexpr char kKeepItHint[] =
    "该密码每次登录、切换单位及缴费的时候都要使用，请牢记并保管好该密码，如忘记密码请去税务部门办税大厅重置密码。";

bool ChangeUserPassword(const DeclarationPasswordChange& change, std::string& error) {
  const std::optional<std::string> oldDigest = common::PasswordDigest(change.oldPassword);
  const std::optional<std::string> newDigest = common::PasswordDigest(change.newPassword);
  // Both digests are checked before the service is contacted, so a refused character in either
  // password changes nothing.
  if (!oldDigest || !newDigest) {
    error = common::kPasswordCharacterRefused;
    return false;
  }
  auto rights = common::GetIUserRightsService();
  rtl::ComPtr<common::IuserRightsItem> user;
  rights->NewUserItem(user);
  std::string name;
  rights->GetUserName(name);
  user->SetUsername(name);
  user->SetPassword(*oldDigest);
  user->SetNewPassword(*newDigest);
  if (rights->synModifyUser(change.djxh, "1", nullptr, user.Get())) return true;
  // Fetched directly after the failed call, before another use of the service.
  error = UserRightsError();
  return false;
}

}  // namespace

bool ChangeDeclarationPassword(const DeclarationPasswordChange& change, std::string& error) {
  if (!change.unitLogin) return ChangeUserPassword(change, error);
  return common::GetIKjywrService()->modifySBPwd(change.djxh, change.nsrsbh, change.oldPassword, change.newPassword,
                                                 error);
}

std::string DeclarationPasswordHint() {
  std::string rule;
  // Any value other than "01", including a rule left empty by the call, selects the longer
  // two-point hint.
  GetICskzGzService()->GetCskzValue("sbmmcsh", "01", rule);
  if (rule == "01") return kKeepItHint;
  // The explicit std::string is needed because two character pointers cannot be joined with +.
  return std::string("1.修改后的申报密码仅用于本客户端，不再与扣缴客户端共用。\r\n2.") + kKeepItHint;
}

}  // namespace common
