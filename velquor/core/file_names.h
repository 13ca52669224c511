#pragma once
// File names the views offer in a save dialog, built from texts of outside (a person's name, a slip
// number, an office's name): such a text can neither lead the file into another folder nor make a name
// the file system refuses.

#include <string>

namespace velquor {

// The text as a part of a file name: letters, digits, "-" and "_" of ASCII and every other character
// but control characters and direction marks; no folder separator, dot, blank or other ASCII sign
// survives, and malformed UTF-8 is dropped.
std::string FileNamePart(const std::string& text);

// The longest a file name may be, in bytes, on the file systems the client writes to.
inline constexpr size_t kMaxFileNameBytes = 255;

// The name cut to kMaxFileNameBytes: characters are dropped whole from the end of its stem, its
// extension stays.
std::string FitFileName(const std::string& name);

}  // namespace velquor
