/*
 * Tests the new declaration password step by step and stops at the first failure, so that a single
 * refusal is shown and the focus lands in the edit concerned.
 */
#include "ostrane/identity/declaration_password_page.h"

#include "common/pwd_util.h"

namespace ostrane {

std::string TDeclarationPasswordPage::AcceptedNewPassword(const std::string& emptyMessage) {
  const std::string password = TypedPassword();
  std::string message;
  if (password.empty()) {
    Refuse(emptyMessage, *edtPassword);
  } else if (!common::TPwdUtil::CheckPassword(password, message)) {
    Refuse(message, *edtPassword);
  } else if (TypedRepetition() != password) {
    // The repetition is compared only once the password itself is acceptable.
    Refuse("您两次输入的申报密码不一致，请重新输入。", *edtRePassword);
  } else {
    return password;
  }
  return "";
}

}  // namespace ostrane
