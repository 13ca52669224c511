#pragma once
// The "上市公司" flag as the company view shows it.

#include <cstdint>
#include <string>

namespace ostrane {

// "是" for 1; "否" for 0 and for any other value.
std::string ListedCompanyText(int32_t sfssgs);

}  // namespace ostrane
