/*
 * Updates and queries the tree in logarithmic time. Rows of default height are only counted, and
 * Sum multiplies them out, so a new default height needs no rebuild.
 */
#include "grid/row_height_sums.h"

namespace grid {

RowHeightSums::Part& RowHeightSums::Part::operator+=(const Part& other) {
  own += other.own;
  defaults += other.defaults;
  return *this;
}

RowHeightSums::Part& RowHeightSums::Part::operator-=(const Part& other) {
  own -= other.own;
  defaults -= other.defaults;
  return *this;
}

void RowHeightSums::Changed(int row, int was, int now) {
  // A stale tree gets rebuilt whole, so patching it here would be wasted.
  if (stale_ || was == now) return;
  Part delta = PartOf(now);
  delta -= PartOf(was);
  for (int i = row + 1; i < static_cast<int>(tree_.size()); i += LowBit(i)) tree_[i] += delta;
}

void RowHeightSums::BuildFromLeaves() {
  const int size = static_cast<int>(tree_.size());
  for (int i = 1; i < size; ++i) {
    // By the time i is reached its total is complete, so one pass is enough: 1 adds into 2, then 2
    // and 3 into 4.
    const int parent = i + LowBit(i);
    if (parent < size) tree_[parent] += tree_[i];
  }
}

RowHeightSums::Part RowHeightSums::Prefix(int count) const {
  Part sum;
  for (int i = count; i > 0; i -= LowBit(i)) sum += tree_[i];
  return sum;
}

int RowHeightSums::Sum(int from, int to, int defaultHeight) const {
  Part sum = Prefix(to);
  sum -= Prefix(from);
  return sum.own + sum.defaults * defaultHeight;
}

}  // namespace grid
