#include "win/binary_name.h"

#include "win/ascii_case.h"

namespace win {

namespace {
bool HasExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > 0;
}
}  // namespace

std::string LibraryFileName(const std::string& fileName) {
  if (fileName.empty() || EndsWithAscii(fileName, ".so") || fileName.find(".so.") != std::string::npos) {
    return fileName;
  }
  std::string stem = fileName;
  if (EndsWithAscii(stem, ".dll")) {
    stem.resize(stem.size() - 4);
  } else if (HasExtension(stem)) {
    return fileName;  // not a library name we know how to map
  }
  return "lib" + LowerAscii(stem) + ".so";
}

std::string ProgramFileName(const std::string& fileName) {
  if (fileName.size() > 4 && EndsWithAscii(fileName, ".exe")) {
    return LowerAscii(fileName.substr(0, fileName.size() - 4));
  }
  return fileName;
}

bool IsProgramName(const std::string& fileName, const std::string& windowsName) {
  return SameTextAscii(fileName, windowsName) || SameTextAscii(ProgramFileName(fileName), ProgramFileName(windowsName));
}

}  // namespace win
