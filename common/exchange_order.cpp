#include "common/exchange_order.h"

#include <algorithm>
#include <numeric>

namespace common {

namespace {

// How many of the rows counted so far lie in a range of positions (a Fenwick tree).
class PositionCounts {
public:
  explicit PositionCounts(size_t count) : counts_(count + 1, 0) {}
  void Add(size_t position) {
    for (size_t node = position + 1; node < counts_.size(); node += node & (~node + 1)) ++counts_[node];
  }
  // Counted rows at positions from..to-1.
  size_t Between(size_t from, size_t to) const { return Before(to) - Before(from); }

private:
  size_t Before(size_t position) const {
    size_t total = 0;
    for (size_t node = position; node > 0; node -= node & (~node + 1)) total += counts_[node];
    return total;
  }
  std::vector<size_t> counts_;
};

// Where the walk leaves the rows of one rank (positions ascending), given the rows of lower ranks counted.
// Rows of lower rank are settled first; until then a row of this rank moves only when it is the first row
// at or below this rank left in the walk, and then it jumps behind the other rows of this rank that stand
// before the next lower one. Read from the left, the rows of this rank thus form a queue that turns by one
// for every lower row after its first member and takes each further row of this rank at its back; the
// walk settles them in the queue's final order. The queue is kept as a list and the index its front has
// in it.
std::vector<size_t> TiedOrder(const std::vector<size_t>& positions, const PositionCounts& lower, size_t count) {
  std::vector<size_t> list;
  list.reserve(positions.size());
  size_t front = 0;
  for (size_t j = 0; j < positions.size(); ++j) {
    if (j > 0) front = (front + lower.Between(positions[j - 1] + 1, positions[j])) % list.size();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(front), positions[j]);
    ++front;
  }
  front = (front + lower.Between(positions.back() + 1, count)) % list.size();
  std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(front), list.end());
  return list;
}

}  // namespace

// Every pass settles the lowest rank left, so the ranks end in ascending order and only the order within
// each rank needs working out, which needs no swapping of rows.
std::vector<size_t> ExchangeOrder(const std::vector<size_t>& ranks) {
  const size_t count = ranks.size();
  std::vector<size_t> byRank(count);
  std::iota(byRank.begin(), byRank.end(), size_t{0});
  std::stable_sort(byRank.begin(), byRank.end(), [&ranks](size_t a, size_t b) { return ranks[a] < ranks[b]; });
  std::vector<size_t> order;
  order.reserve(count);
  PositionCounts lower(count);
  std::vector<size_t> positions;
  for (size_t first = 0; first < count;) {
    size_t last = first;
    while (last < count && ranks[byRank[last]] == ranks[byRank[first]]) ++last;
    positions.assign(byRank.begin() + static_cast<std::ptrdiff_t>(first),
                     byRank.begin() + static_cast<std::ptrdiff_t>(last));
    for (size_t position : TiedOrder(positions, lower, count)) order.push_back(position);
    for (size_t position : positions) lower.Add(position);
    first = last;
  }
  return order;
}

}  // namespace common
