#pragma once
// Masking of displayed personal data: chosen characters become "*". Positions and counts are in
// characters (a Chinese name masks whole characters), 1-based; the input is not changed.

#include <string>

namespace ostrane {

class TCommonUtils {
public:
  // Up to count characters (at least one) from start onwards, never past the end; a start of 0 or below
  // counts as 1; a text shorter than start comes back unchanged.
  static std::string MaskRange(const std::string& text, int start, int count);
  // The last five characters (unit numbers).
  static std::string MaskTail(const std::string& text);
  // Characters 4 to 7 (telephone numbers).
  static std::string MaskMiddle(const std::string& text);
  // The second character (a person's name).
  static std::string MaskSecondChar(const std::string& text);
};

}  // namespace ostrane
