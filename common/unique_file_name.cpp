/*
 * Probes the disk for a free name, counting up from 1; nothing is created, so the name is not
 * reserved for the caller.
 */
#include "common/common_utils.h"

#include "rtl/number_text.h"
#include "win/path.h"

namespace common {

std::string TCommonUtils::UniqueFileName(const std::string& path) {
  if (!win::FileExists(path)) return path;
  const std::string extension = win::ExtractFileExt(path);
  // Only the extension is cut off, so the number lands before it and the folder stays in the stem.
  const std::string stem = path.substr(0, path.size() - extension.size());
  for (int n = 1;; ++n) {
    std::string candidate = stem + "(" + rtl::IntToStr(n) + ")" + extension;
    if (!win::FileExists(candidate)) return candidate;
  }
}

}  // namespace common
