#pragma once
// The message of the users-and-rights service's last error.

#include <string>

namespace ostrane {

std::string UserRightsError();

}  // namespace ostrane
