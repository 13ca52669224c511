#pragma once
// The orders the JSON array sorts of TCommonUtils leave, computed from the rows' keys alone, for lists
// that keep typed rows and move each row once into its place.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// SortJsonArray's order of rows with these keys: order[j] is the row that ends at position j.
std::vector<size_t> CaselessExchangeOrder(const std::vector<std::string>& keys, bool ascending);
// GroupJsonArray's order: rows with the same key (ASCII letter case ignored) behind the first of them.
std::vector<size_t> GroupOrder(const std::vector<std::string>& keys);

// The order the lists' quicksort leaves: Hoare's partition around the middle key, keys compared byte by
// byte. It is not stable: rows with equal keys end where the partitions leave them, and callers depend on
// exactly where that is, so every list sorted this way takes its order from here.
// order[j] is the index in keys of the row that the sort leaves at position j.
std::vector<size_t> QuickSortOrder(std::vector<std::string_view> keys, bool ascending);

}  // namespace common
