/*
 * Makes outside texts fit for file names: FileNamePart filters a single part by character,
 * FitFileName limits the length of the whole name.
 */
#include "velquor/core/file_names.h"

#include <cctype>

#include "rtl/utf8.h"

namespace velquor {

std::string FileNamePart(const std::string& text) {
  std::string kept;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const long code = rtl::DecodeUtf8(text, i);
    if (code < 0) {
      // Moves on one byte after malformed input, so the loop cannot stall there.
      ++i;
      continue;
    }
    const bool ascii = code < 0x80;
    // The ASCII test must come first, as isalnum is undefined for values beyond unsigned char.
    const bool keptAscii = ascii && (std::isalnum(static_cast<int>(code)) || code == '-' || code == '_');
    // C1 controls, and the marks that turn the direction of what follows (a name could show its
    // extension turned round).
    const bool control = (code >= 0x80 && code < 0xA0) || (code >= 0x200B && code <= 0x200F) ||
                         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
    if (keptAscii || (!ascii && !control)) kept.append(text, start, i - start);
  }
  return kept;
}

std::string FitFileName(const std::string& name) {
  if (name.size() <= kMaxFileNameBytes) return name;
  const size_t dot = name.rfind('.');
  // A tail of more than 16 bytes, dot included, is treated as stem and may be cut.
  const std::string extension = dot == std::string::npos || name.size() - dot > 16 ? "" : name.substr(dot);
  const std::string stem = name.substr(0, name.size() - extension.size());
  size_t end = 0;
  for (size_t i = 0; i < stem.size();) {
    const size_t next = i + rtl::Utf8CharLength(stem, i);
    // With ".xlsx" 250 bytes remain for the stem, which holds 83 three-byte characters; the 84th
    // would make 257 bytes.
    if (next + extension.size() > kMaxFileNameBytes) break;
    end = i = next;
  }
  return stem.substr(0, end) + extension;
}

}  // namespace velquor
