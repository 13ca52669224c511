#pragma once
// Wide C strings (NUL-terminated UTF-16), wide-name file helpers, system error texts and string
// replacement for wide texts (held as UTF-8).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "win/types.h"

namespace controls {

// The terminating NUL of the string.
const char16_t* StrEndW(const char16_t* str);
// The number of UTF-16 units before the terminating NUL.
size_t StrLenW(const char16_t* str);
// Copies count units (the two may overlap); answers dest.
char16_t* StrMoveW(char16_t* dest, const char16_t* source, size_t count);
// A block for size units; its byte size (size * 2 + 4) is stored in the four bytes before the pointer.
// Freed with StrDisposeW.
char16_t* StrAllocW(size_t size);
// A copy of the string, its NUL included, in a block of StrAllocW; nullptr for nullptr.
char16_t* StrNewW(const char16_t* str);
// Frees a block of StrAllocW or StrNewW; nothing for nullptr.
void StrDisposeW(char16_t* str);

// Whether an open mode is one the framework takes: access (the two low bits) 0 to 2, and at most 79
// (sharing in bits 4-6 up to deny-none).
bool IsValidOpenModeW(uint16_t mode);
// Creates the file, or empties an existing one, for reading and writing, not shared; the handle, or
// INVALID_HANDLE_VALUE with the system's error.
win::HANDLE FileCreateW(const std::string& fileName);
// Opens an existing file with the access and sharing of the open mode (fmOpenRead ... fmShareDenyNone);
// INVALID_HANDLE_VALUE for an invalid mode or with the system's error.
win::HANDLE FileOpenW(const std::string& fileName, uint16_t mode);

constexpr unsigned rfReplaceAllW = 1;
constexpr unsigned rfIgnoreCaseW = 2;

// The system's message for the code, at most 256 wide characters, without trailing characters below 33
// and trailing full stops.
std::string SysErrorMessageW(win::DWORD code);

// The full path name, at most 520 characters.
std::string ExpandFileNameW(const std::string& fileName);

// Replaces the first occurrence, or every one with rfReplaceAllW, searching left to right; replaced pieces
// are not searched again. rfIgnoreCaseW ignores the case of every letter.
std::string WideStringReplace(std::string_view text, std::string_view oldPattern, std::string_view newPattern,
                              unsigned flags);

}  // namespace controls
