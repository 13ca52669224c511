#pragma once
// What an accessor raises when the service library cannot give its instance: the failure text, or
// "no failure" when it gave one.

#include <string>

#include "common/service_accessor.h"

namespace common::testing {

template <class Access>
std::string AccessFailure(const Access& access) {
  try {
    access();
  } catch (const EServiceAccessError& error) {
    return error.what();
  }
  return "no failure";
}

}  // namespace common::testing
