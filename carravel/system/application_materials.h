#pragma once
// The material files of an association application as the "0123" message carries them.

#include <string>
#include <vector>

namespace carravel {

// Appends the four lines of each material named in the "|"-separated list (names trimmed, empty ones
// skipped), read from folder + name. A file that is missing, a name that would leave the folder (a path
// separator or "..") and content that is no Base64 text raise rtl::Exception with the reason.
void AppendMaterialLines(const std::string& folder, const std::string& list, std::vector<std::string>& lines);

}  // namespace carravel
