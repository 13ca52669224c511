#pragma once
// The rows' heights of a grid added up over any range in a few steps, for the vertical scroll bar, which
// measures the whole grid at every paint: a Fenwick tree over the rows of what each row adds (its own
// height, or one default height). Setting a height keeps the tree; rows added, dropped, inserted, removed
// or reordered make it stale, and it is built again at the next sum, once.

#include <vector>

namespace grid {

class RowHeightSums {
public:
  // A row's height changed; a height of 0 or more is the row's own, -1 stands for the grid's default height.
  void Changed(int row, int was, int now);
  void Invalidate() { stale_ = true; }
  bool Stale() const { return stale_; }
  // Builds the tree anew from heightOf(0 .. count - 1).
  template <class HeightOf>
  void Rebuild(int count, HeightOf heightOf);
  // The heights of rows [from, to) added up, 0 <= from <= to <= the rows; the tree is not stale.
  int Sum(int from, int to, int defaultHeight) const;

private:
  struct Part {
    int own = 0;       // the rows' own heights added up
    int defaults = 0;  // the rows of the default height
    Part& operator+=(const Part& other);
    Part& operator-=(const Part& other);
  };
  static Part PartOf(int height) { return height < 0 ? Part{0, 1} : Part{height, 0}; }
  static int LowBit(int i) { return i & -i; }
  void BuildFromLeaves();
  Part Prefix(int count) const;

  // tree_[i] (1-based, tree_[0] unused) adds up the rows i - LowBit(i) .. i - 1.
  std::vector<Part> tree_{Part{}};
  bool stale_ = false;
};

template <class HeightOf>
void RowHeightSums::Rebuild(int count, HeightOf heightOf) {
  tree_.assign(static_cast<size_t>(count) + 1, Part{});
  for (int row = 0; row < count; ++row) tree_[row + 1] = PartOf(heightOf(row));
  BuildFromLeaves();
  stale_ = false;
}

}  // namespace grid
