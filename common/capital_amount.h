#pragma once
// Amounts written in Chinese capital numerals for vouchers and certificates: 壹佰元整, 壹拾元零伍角整.

#include <cstdint>
#include <string>

namespace common {

// The capital form of a whole number: 10 is 壹拾, 1010 壹仟零壹拾, 10001000 壹仟万壹仟 (no 零 before a
// thousands place), 0 is 零, a negative number starts with 负.
std::string IntegerToCapital(int64_t n);

// The amount in capitals with 元, 角, 分 and 整, 负 in front of a negative one: 1.05 is 壹元零伍分, 0.30
// 叁角整. An amount below 0.01 in size is 零; one above 1e11 is written in figures instead
// ("100,000,000,000.01"), with "-" when negative.
std::string AmountToCapital(double x);

}  // namespace common
