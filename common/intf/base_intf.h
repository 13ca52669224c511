#pragma once
// The two operations every error-carrying service interface starts with: the text of its last failure.
// A service sets the text before it answers a failure (false or an empty reference) and the caller
// reads it here; nothing clears it otherwise.
//
// The interface has no identifier of its own: nobody asks an object for it, it only fixes the first two
// positions of the interfaces that extend it.

#include <string>

#include "rtl/interface.h"

namespace common {

struct IBaseIntf : rtl::IInterface {
  virtual std::string GetErrorMsg() = 0;                    // 1
  virtual void SetErrorMsg(const std::string& message) = 0;  // 2
};

}  // namespace common
