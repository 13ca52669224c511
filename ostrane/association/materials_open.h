#pragma once
// Viewing a stored material file: its Base64 text decoded into a new file of the plug-in's temporary
// folder, which the shell opens. The copy of the previous view is removed first, so that at most one
// decoded picture lies about.

#include <string>

namespace ostrane {

// Shows "打开失败：" and the reason in an information box when the file cannot be opened.
void OpenMaterialFile(const std::string& path);

// The same, raising rtl::Exception with the reason instead; returns the decoded copy opened.
std::string OpenStoredMaterial(const std::string& path);

// The decoded copy of the last view; "" before any.
const std::string& LastOpenedMaterial();

}  // namespace ostrane
