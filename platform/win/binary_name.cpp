/*
 * Translates between Windows-style names of binaries and the names they have on disk here. Library
 * names gain a prefix and suffix, program names lose theirs, and names that fit neither pattern
 * come back unchanged.
 */
#include "win/binary_name.h"

#include "rtl/strings.h"

namespace win {

namespace {
bool HasExtension(const std::string& name) {
  // A dot at position 0 starts a name, not an extension, so ".abc" counts as having none.
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > 0;
}
}  // namespace

std::string LibraryFileName(const std::string& fileName) {
  if (fileName.empty() || rtl::EndsText(".so", fileName) || fileName.find(".so.") != std::string::npos) {
    return fileName;
  }
  std::string stem = fileName;
  if (rtl::EndsText(".dll", stem)) {
    stem.resize(stem.size() - 4);
  } else if (HasExtension(stem)) {
    return fileName;  // not a library name we know how to map
  }
  return "lib" + rtl::LowerCase(stem) + ".so";
}

std::string ProgramFileName(const std::string& fileName) {
  // The length must exceed 4, so a bare ".exe" is kept instead of becoming an empty name.
  if (fileName.size() > 4 && rtl::EndsText(".exe", fileName)) {
    return rtl::LowerCase(fileName.substr(0, fileName.size() - 4));
  }
  return fileName;
}

bool IsProgramName(const std::string& fileName, const std::string& windowsName) {
  return rtl::SameText(fileName, windowsName) || rtl::SameText(ProgramFileName(fileName), ProgramFileName(windowsName));
}

}  // namespace win
