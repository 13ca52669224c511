#pragma once
// The names of a kind's material files as the association row keeps them: joined by "|".

#include <string>
#include <vector>

namespace ostrane {

// The names between the "|" of the list, trimmed (blanks inside a name stay); names empty after trimming
// and names that would leave the material folder (IsSafeMaterialName) are left out.
std::vector<std::string> SplitFileList(const std::string& list);
std::string JoinFileList(const std::vector<std::string>& names);

// The name a picked picture is stored under: its blanks become full-width blanks ("　").
std::string StoredMaterialName(const std::string& pickedName);
// False for a name that is empty or holds a path delimiter, "..", or a control character.
bool IsSafeMaterialName(const std::string& name);

}  // namespace ostrane
