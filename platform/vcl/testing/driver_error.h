#pragma once
// What the test driver raises when it cannot do as asked: a control that is not there or cannot be
// reached, a modal dialog nobody answers. Tests see it as an exception with the reason.

#include "rtl/exception.h"

namespace vcl::driver {

class EDriverError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

}  // namespace vcl::driver
