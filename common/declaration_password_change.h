#pragma once
// Changing the declaration password of the company-level login at the tax authority, or the client user's
// own password through the user-rights service (as MD5 digests), and the hint shown beside the change.

#include <string>

namespace common {

struct DeclarationPasswordChange {
  bool unitLogin = true;  // a company-level login, not a client user's
  std::string djxh;
  std::string nsrsbh;
  std::string oldPassword;
  std::string newPassword;
};

// False with the gateway's or the user-rights service's error text.
bool ChangeDeclarationPassword(const DeclarationPasswordChange& change, std::string& error);

// The hint of a company-level login: the rule value "sbmmcsh" (default "01") chooses the short or the
// two-point form.
std::string DeclarationPasswordHint();

}  // namespace common
