/*
 * Checks a new password and its repetition in order, stopping at the first fault so that the user
 * sees a single message.
 */
#include "ostrane/modules/password_setup/new_password_check.h"

#include "common/base_view_accessors.h"
#include "common/pwd_util.h"
#include "rtl/strings.h"
#include "vcl/controls/edit.h"

namespace ostrane {

namespace {

bool Refuse(const std::string& message, vcl::TCustomEdit& edit) {
  common::GetIUIService()->ShowInfo(message, 0);
  edit.SetFocus();
  return false;
}

}  // namespace

bool AcceptNewPassword(vcl::TCustomEdit& password, vcl::TCustomEdit& repetition, const NewPasswordTexts& texts) {
  const std::string text = rtl::Trim(password.Text());
  std::string message = text.empty() ? texts.empty : "";
  // An empty message means no fault so far; the password rule reports its own by filling it.
  if (message.empty()) common::TPwdUtil::CheckPassword(text, message);
  if (!message.empty()) return Refuse(message, password);
  // The focus goes to the repetition, as the password itself has passed.
  if (rtl::Trim(repetition.Text()) != text) return Refuse(texts.different, repetition);
  return true;
}

}  // namespace ostrane
