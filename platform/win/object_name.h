#pragma once
// Names of kernel objects and pipes turned into names that the file system accepts.

#include <string>
#include <string_view>

namespace win {

// Letters, digits, '_' and '-' stay; every other byte becomes %XX, so distinct names stay distinct.
std::string EscapeObjectName(std::string_view name);

}  // namespace win
