#pragma once
// The order count and the payable amount of an occupational-injury declaration item: the count typed is
// trimmed, its "," removed and read as a whole number (anything else, or one beyond 32 bits, is 0; a
// negative one is 0); the amount is the count times the payment standard (a standard that is no number
// counts as 0), computed in exact decimals and given with two decimals ("37.50").

#include <cstdint>
#include <string>

namespace host {
struct IPtqySbItem;
}

namespace velquor {

int32_t OrderCount(const std::string& typed);
std::string OrderAmount(int32_t count, const std::string& standard);
// Writes the count and its amount into the item ("zdl", "yjfe").
void ApplyOrderCount(host::IPtqySbItem& item, const std::string& typed);
// The item's stored count read back the same way.
int32_t ItemOrderCount(host::IPtqySbItem& item);

}  // namespace velquor
