#pragma once
// The offset texts of a declaration item (抵缴金额, 实际应缴纳费额) as numbers: read locale-free, 0 when
// empty or not an amount.

#include <string_view>

namespace velquor {

double AmountOfText(std::string_view text);

}  // namespace velquor
