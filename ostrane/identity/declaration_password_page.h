#pragma once
// TDeclarationPasswordPage: the modify and set pages' new declaration password, typed twice and
// checked against the password rule.

#include <string>

#include "ostrane/core/two_password_page.h"

namespace ostrane {

class TDeclarationPasswordPage : public TTwoPasswordPage {
protected:
  using TTwoPasswordPage::TTwoPasswordPage;
  // The trimmed new password; "" after the refusal was shown and the focus put into its edit:
  // emptyMessage for none, the rule's message, or "您两次输入的申报密码不一致，请重新输入。".
  std::string AcceptedNewPassword(const std::string& emptyMessage);
};

}  // namespace ostrane
