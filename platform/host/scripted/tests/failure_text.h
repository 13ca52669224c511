#pragma once
// The text of the rtl::Exception an action raises; "no failure" when it raises none.

#include <functional>
#include <string>

#include "rtl/exception.h"

namespace host::testing {

inline std::string FailureText(const std::function<void()>& action) {
  try {
    action();
  } catch (const rtl::Exception& failure) {
    return failure.what();
  }
  return "no failure";
}

}  // namespace host::testing
