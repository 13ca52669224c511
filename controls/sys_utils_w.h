#pragma once
// Wide-name file helpers, system error texts and string replacement for wide texts (held as UTF-8).

#include <cstdint>
#include <string>
#include <string_view>

#include "win/types.h"

namespace controls {

constexpr unsigned rfReplaceAllW = 1;
constexpr unsigned rfIgnoreCaseW = 2;

// The system's message for the code, at most 256 wide characters, without trailing characters below 33
// and trailing full stops.
std::string SysErrorMessageW(win::DWORD code);

// The full path name, at most 520 characters.
std::string ExpandFileNameW(const std::string& fileName);

// Replaces the first occurrence, or every one with rfReplaceAllW, searching left to right; replaced pieces
// are not searched again. rfIgnoreCaseW ignores the case of ASCII letters.
std::string WideStringReplace(std::string_view text, std::string_view oldPattern, std::string_view newPattern,
                              unsigned flags);

}  // namespace controls
