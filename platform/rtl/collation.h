#pragma once
// The locale-aware text order of the original's platform, as a Chinese Windows sorts: Chinese characters
// by their pinyin (陈 李 王 张 赵), after punctuation, digits, Latin and other letters; a lower-case
// letter just before its upper case. One collation serves string lists and grids.
//
// Two texts compare equal only when they are byte for byte equal (AnsiCompareStr) or equal but for the
// case of ASCII letters (AnsiCompareText) or of any letter (WideCompareText), as CompareStr and SameText
// (and WideUpperCase for the wide texts) decide equality; texts the collation cannot tell apart are
// ordered by their bytes. So hashing and equality checks by those routines stay consistent with this order.

#include <string>
#include <string_view>

namespace rtl {

// < 0, 0 or > 0 as a sorts before, equal to or after b; letter case counts.
int AnsiCompareStr(std::string_view a, std::string_view b);
// As AnsiCompareStr, ignoring the case of ASCII letters.
int AnsiCompareText(std::string_view a, std::string_view b);
// As AnsiCompareStr, ignoring the case of every letter, as the wide routines do: equal only when the
// texts are equal upper-cased (WideUpperCase).
int WideCompareText(std::string_view a, std::string_view b);

enum class LetterCase { Sensitive, Ignored };

// A key whose byte order (std::string's operator<) is the order of AnsiCompareStr (Sensitive) or
// AnsiCompareText (Ignored): sorting many texts by keys made once is cheaper than comparing them.
std::string CollationKey(std::string_view s, LetterCase letterCase);

}  // namespace rtl
