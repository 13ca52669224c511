#pragma once
// Amounts written in Chinese capital numerals for vouchers and certificates: 壹佰元整, 壹拾元零伍角整.

#include <cstdint>
#include <string>

namespace common {

// The capital form of a whole number: 10 is 壹拾, 1010 壹仟零壹拾, 10001000 壹仟万壹仟 (no 零 before a
// thousands place), 0 is 零, a negative number starts with 负.
std::string IntegerToCapital(int64_t n);

}  // namespace common
