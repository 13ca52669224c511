#pragma once
// An interface operation that only holds its position: the other side of the interface has an operation
// there that this system never calls. Implementations need not provide it; a call raises.

#include <string>

#include "rtl/exception.h"

namespace common {

[[noreturn]] inline void RaiseUnusedPosition(const char* interfaceName, int position) {
  throw rtl::Exception(std::string(interfaceName) + ": the operation at position " + std::to_string(position) +
                       " is not provided");
}

}  // namespace common
