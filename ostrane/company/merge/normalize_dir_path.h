#pragma once

#include <string>

namespace ostrane {

// Every run of "/" or "\" becomes one "\", and the folder ends with "\".
std::string NormalizeDirPath(const std::string& folder);

}  // namespace ostrane
