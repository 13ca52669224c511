#pragma once
// The skin settings file "SysSkin.ini" (section "SysSkin"). Every read opens the file afresh, so a changed
// file takes effect at the next read. Only the host skin schemes "PQM2" and "97" use it.

#include <cstdint>
#include <string>

namespace controls {

// The folder of this module's file, with a trailing delimiter, unless tests pointed it elsewhere.
std::string GetSkinFolder();
// Points GetSkinFolder at folder; "" goes back to the module's folder.
void SetSkinFolder(const std::string& folder);
// The full path of "SysSkin.ini" in the skin folder.
std::string SkinFileName();

// Decimal or "$" hexadecimal; a missing file or key, a non-number or any read error gives 0.
int32_t ReadSkinColor(const std::string& key);
// The text of the key ("" when missing or unreadable); used for picture paths.
std::string ReadSkinString(const std::string& key);

// Whether the skin scheme uses the settings file.
bool IsSkinnedScheme(const std::string& scheme);
// The host platform manager's scheme code; "" when the host cannot be asked.
std::string CurrentSkinScheme();

}  // namespace controls
