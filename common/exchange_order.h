#pragma once
// The order that a pairwise exchange walk leaves: for each position i from the first, every later
// position k whose rank is smaller than the one now at i is swapped with i. Rows of equal rank may change
// places; callers depend on exactly where they end.

#include <cstddef>
#include <vector>

namespace common {

// order[j] is the index in ranks of the row that the walk leaves at position j.
std::vector<size_t> ExchangeOrder(const std::vector<size_t>& ranks);

}  // namespace common
