#pragma once
// The regional option "yzfs": the kinds of verification an area offers, as bits.

#include <string>

namespace common {

inline constexpr int kYzfsPassword = 1;  // the declaration password (or the operator's own)
inline constexpr int kYzfsCA = 2;
inline constexpr int kYzfsHall = 4;      // the online tax-hall password
inline constexpr int kYzfsIA = 8;

// "" or not a number: 1.
int ParseYzfs(const std::string& value);

}  // namespace common
