#pragma once
// Writes a layout tree back as layout text that ParseLayout reads to the same tree: two blanks of indent
// per level, strings in quotes with control characters as #n codes and other text as UTF-8, long binary
// data split into lines of 32 bytes. The original's float suffixes (s, c, d) are not written.

#include <filesystem>
#include <string>

#include "vcl/layout/layout_object.h"

namespace vcl {

// Raises rtl::EConvertError for a value that has no text form (a float that is not finite).
std::string WriteLayout(const LayoutObject& root);

// Writes the text to a file; rtl::EFileError when it cannot be written.
void SaveLayoutFile(const LayoutObject& root, const std::filesystem::path& path);

}  // namespace vcl
