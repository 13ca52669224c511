#pragma once
// The EConvertError raised for a text that does not read as a value of its kind.

#include <string>
#include <string_view>

#include "rtl/exception.h"

namespace rtl {

// Raises "'text' is not a valid <kind> value".
[[noreturn]] inline void ThrowInvalidText(std::string_view text, std::string_view kind) {
  throw EConvertError("'" + std::string(text) + "' is not a valid " + std::string(kind) + " value");
}

}  // namespace rtl
