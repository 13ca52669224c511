#pragma once
// Errors of layout files: malformed text, a layout that cannot be found or merged. The message starts
// with the file and line, "Main.lay(12): expected '=' after property name", so that it leads straight
// to the place.

#include <string>

#include "rtl/exception.h"

namespace vcl {

class ELayoutError : public rtl::Exception {
public:
  // line 0: the error concerns the whole file.
  ELayoutError(const std::string& fileName, int line, const std::string& reason)
      : rtl::Exception(Where(fileName, line) + ": " + reason), fileName_(fileName), line_(line) {}

  const std::string& FileName() const { return fileName_; }
  int Line() const { return line_; }

private:
  static std::string Where(const std::string& fileName, int line) {
    return line > 0 ? fileName + "(" + std::to_string(line) + ")" : fileName;
  }

  std::string fileName_;
  int line_;
};

// No layout file for the class asked for.
class ELayoutNotFound : public ELayoutError {
public:
  using ELayoutError::ELayoutError;
};

}  // namespace vcl
