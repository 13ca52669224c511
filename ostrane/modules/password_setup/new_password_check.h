#pragma once
// The check of a new password typed twice, shared by the password set-up forms: not empty, the local
// password rule, the repetition equal (all trimmed). A failed check informs the user and focuses the field.

#include <string>

namespace vcl {
class TCustomEdit;
}

namespace ostrane {

struct NewPasswordTexts {
  const char* empty;
  const char* different;
};

// True when the new password passes; otherwise false after the message.
bool AcceptNewPassword(vcl::TCustomEdit& password, vcl::TCustomEdit& repetition, const NewPasswordTexts& texts);

}  // namespace ostrane
