#pragma once
// The host's text signing, asked from the base functions' object.

#include "host/text_signing_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// Raises EServiceAccessError with the base functions' failure text when the object is missing or does not
// sign.
rtl::ComPtr<host::ITextSigning> GetITextSigning();

}  // namespace common
