#pragma once
// Pulling the items of one group together: walking from the first item, every later item of the current
// item's group is exchanged into the place right after the group's last member, and the walk goes on
// after the group. The exchanges move the items between, so the order is not that of a stable partition;
// this computes the walk's order without rescanning the list for every group.

#include <cstddef>
#include <string>
#include <vector>

namespace velquor {

// The walk's order as indexes into keys: result[k] is the index of the item that ends at position k.
std::vector<size_t> GroupOrder(const std::vector<std::string>& keys);

// The same walk with keys that match without regard to ASCII case.
std::vector<size_t> CaselessGroupOrder(const std::vector<std::string>& keys);

// The runs of equal adjacent keys as [first, last] index pairs, in order.
std::vector<std::pair<size_t, size_t>> EqualRuns(const std::vector<std::string>& keys);

}  // namespace velquor
