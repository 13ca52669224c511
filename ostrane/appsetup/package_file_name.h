#pragma once
// The name a package is stored under, taken from the last segment of its URL's path: only a plain name
// that stays in the download folder is accepted.

#include <string>

namespace ostrane::appsetup {

// The last part of the path with "/" read as "\"; "" when that part is not a plain file name (empty,
// "." or "..", holding ":" or a control character, longer than 255 bytes).
std::string PackageFileName(const std::string& urlPath);

}  // namespace ostrane::appsetup
