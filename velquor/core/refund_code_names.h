#pragma once
// Names of codes that the refund grids show, from the host's code tables; "" for an unknown code.

#include <array>
#include <string>

namespace velquor {

// The levy item, sub-item and minor item named by one, two and three codes.
std::array<std::string, 3> LevyItemNames(const std::string& zsxmDm, const std::string& zspmDm,
                                         const std::string& zszmDm);
std::string PaymentKindName(const std::string& jhsx);
std::string IdTypeName(const std::string& sfzjlxDm);

}  // namespace velquor
