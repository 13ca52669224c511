#pragma once
// Failures of late binding: no class for a program id, no member of a name, a value of the wrong kind.

#include "rtl/exception.h"

namespace ole {

class EOleError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

}  // namespace ole
