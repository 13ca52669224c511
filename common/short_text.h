#pragma once
// Small text helpers of the views: "null" from the gateway, joined keys, cut captions, identity numbers.

#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

// "" for "null" in any letter case, else the text.
std::string NullToEmpty(std::string_view text);

// The texts joined with "_": ("a", "b") gives "a_b"; a single empty text gives "_".
std::string JoinWithUnderscore(std::initializer_list<std::string_view> texts);

// The first n characters (a Chinese character counts as one), with "..." when characters were dropped.
std::string TruncateText(std::string_view text, int n);

// Resident identity cards (document type "201") are compared in upper case ("x" check digits); other
// numbers stay as entered.
std::string NormalizeIdNumber(std::string_view documentType, std::string_view number);

}  // namespace common
