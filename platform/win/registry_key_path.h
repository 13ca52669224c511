#pragma once
// Registry key paths: "HKEY_CURRENT_USER\Software\Maker", components separated by '\'. The one place
// that takes key paths apart and puts them together.

#include <string>
#include <string_view>
#include <vector>

namespace win {

// base followed by each component of subKey; empty components ("a\\b", a leading '\') are skipped.
std::string JoinKeyPath(std::string_view base, std::string_view subKey);
// A path of one component: a root such as "HKEY_CURRENT_USER".
bool IsRootKeyPath(std::string_view path);
// What the paths of the keys below path start with.
std::string SubKeyPrefix(std::string_view path);
// True when path is a key right below the key whose SubKeyPrefix is prefix.
bool IsDirectSubKey(std::string_view path, std::string_view prefix);
// The root, each key on the way and path itself: "a\b\c" -> "a", "a\b", "a\b\c".
std::vector<std::string> KeyPathAndAncestors(std::string_view path);

}  // namespace win
