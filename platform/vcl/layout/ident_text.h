#pragma once
// Values that layout files write either as an identifier from a table ("clBtnFace", "crHandPoint",
// "GB2312_CHARSET") or as an integer.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vcl {

struct IdentEntry {
  int32_t value;
  std::string_view name;
};

// The identifier of value, else its decimal text.
std::string IdentOrIntegerText(int32_t value, std::span<const IdentEntry> table);
// An identifier of the table (ASCII case ignored) or an integer (decimal, $hex, 0x hex); rtl::EConvertError
// otherwise, or when the integer does not fit 32 bits.
int32_t IdentOrIntegerValue(std::string_view text, std::span<const IdentEntry> table);

}  // namespace vcl
