#pragma once
// A typed wage as the amount parsers take it: without the blanks around it and without "," separators.

#include <string>

#include "rtl/strings.h"

namespace velquor {

inline std::string TypedWageText(const std::string& text) {
  return rtl::StringReplace(rtl::Trim(text), ",", "", rtl::ReplaceAll);
}

}  // namespace velquor
