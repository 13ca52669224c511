#pragma once
// Small helpers of the identity pages.

#include <string>

namespace common {

// The file of a path written from the sub-application's folder ("Images\error.jpg").
std::string SubAppFile(const std::string& relativePath);
// The message of the company service's last error; "" when it has none.
std::string KjywrLastError();

}  // namespace common
