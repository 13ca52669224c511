#pragma once
// The message of the users-and-rights service's last error.

#include <string>

namespace common {

std::string UserRightsError();

}  // namespace common
