#pragma once
// The machine's part of HKEY_CLASSES_ROOT that the registry answers beside the user's store: one key per
// file extension (".pdf") with the value "Content Type", taken from the system's media-type table
// (/etc/mime.types, package media-types). Keys of the store come first; these are read-only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

constexpr const char* kContentTypeValue = "Content Type";

// The content type of a full key path "HKEY_CLASSES_ROOT\.ext" (extension in any case), or nullopt.
std::optional<std::string> ClassesRootContentType(std::string_view keyPath);
// The extension keys (".ext", lower case), in the order the registry lists subkeys.
std::shared_ptr<const std::vector<std::string>> ClassesRootExtensionKeys();

// The table's file; "" restores /etc/mime.types. Read again on the next look-up.
void SetMediaTypesFile(const std::string& path);

}  // namespace win
