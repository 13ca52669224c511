#pragma once
// The original's string routines for our UTF-8 strings.
//
// Positions and counts are 1-based and count characters (Unicode code points), as the original's wide
// strings did: "中文abc" has length 5 and Copy("中文abc", 2, 2) is "文a". For ASCII text a character is a
// byte. Limits in GBK bytes (field widths of the 8-bit world) are the job of rtl/gbk_text.h.
// Malformed UTF-8 does not fail here: each malformed byte counts as one character.
//
// Case rules follow the original's non-"Ansi" routines: only the ASCII letters A-Z and a-z have case.

#include <string>
#include <string_view>

namespace rtl {

// Number of characters.
int Length(std::string_view s);

// count characters from the index-th; index < 1 counts from the first, a count past the end stops at the
// end, count <= 0 or an index past the end gives "".
std::string Copy(std::string_view s, int index, int count);
// From the index-th character to the end.
std::string Copy(std::string_view s, int index);

// Index of the first occurrence of sub in s, 0 when there is none or sub is empty.
int Pos(std::string_view sub, std::string_view s);
// As Pos, searching from the offset-th character; 0 when offset < 1 or past the end of s.
int PosEx(std::string_view sub, std::string_view s, int offset = 1);

// Without the characters <= ' ' (blanks and control characters) at both ends, the start or the end.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Byte-wise comparison: < 0, 0 or > 0 as a is before, equal to or after b (UTF-8 byte order is code point
// order). The value is the difference of the first differing bytes; when one is a prefix of the other,
// -1 or 1.
int CompareStr(std::string_view a, std::string_view b);
// As CompareStr with the ASCII letters upper-cased first ("_" sorts after "a", as in the original).
int CompareText(std::string_view a, std::string_view b);
// Equal ignoring the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);

// text starts (ends) with subText, ignoring the case of ASCII letters; an empty subText always matches.
bool StartsText(std::string_view subText, std::string_view text);
bool EndsText(std::string_view subText, std::string_view text);

// A set of options for StringReplace: ReplaceAll | IgnoreCase.
enum ReplaceFlags : unsigned {
  ReplaceFirst = 0,        // only the first occurrence, case-sensitive
  ReplaceAll = 1u << 0,    // every occurrence, left to right, without overlaps
  IgnoreCase = 1u << 1,    // match ignoring the case of ASCII letters
};
constexpr ReplaceFlags operator|(ReplaceFlags a, ReplaceFlags b) {
  return static_cast<ReplaceFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// s with oldPattern replaced by newPattern; s unchanged when oldPattern is empty.
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          ReplaceFlags flags = ReplaceFirst);

}  // namespace rtl
