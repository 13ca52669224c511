#pragma once
// Errors of datasets and their fields: a wrong state, an unknown field, a value a field cannot take.

#include "rtl/exception.h"

namespace vcl {

class EDatabaseError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

}  // namespace vcl
