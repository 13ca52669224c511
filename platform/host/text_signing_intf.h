#pragma once
// The host's signing transform of short texts, asked from the object that serves IBaseFuncs (it is one of
// the base functions; kept apart so that the interface most files include stays as it is).
// The transform: HMAC-SHA-256 of the text's bytes under the key of host.ini [Secrets] SigningKey; the
// signature is the 32 raw digest bytes, which callers encode as they need (the vouchers use Base64).

#include <string>

#include "rtl/interface.h"

namespace host {

struct ITextSigning : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6A1E3C07-52B9-4F1D-8E64-0D97B2C5A318}");

  // The longest text signed, in bytes; callers cut their 8-bit text to it.
  static constexpr std::size_t kMaxTextBytes = 255;

  // Raises rtl::EConvertError when the text is longer than kMaxTextBytes, rtl::Exception when the host
  // has no signing key.
  virtual void SignText(const std::string& text, std::string& signature) = 0;
};

}  // namespace host
