#pragma once
// The title a notice row shows: whole up to 25 characters, otherwise its first 25 GBK bytes (one byte
// fewer when the 25th would split a double-byte character) followed by "...".

#include <string>

namespace ostrane {

inline constexpr size_t kNoticeTitleChars = 25;

std::string NoticeRowTitle(const std::string& title);

}  // namespace ostrane
