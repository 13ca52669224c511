#pragma once

#include <cstddef>
// The columns of the merged grid (items by insurance type, rows turned into columns): eight leading
// columns, one block per insurance type (one column compact, five detailed), four trailing name columns
// and the hidden group key.

namespace velquor {

inline constexpr int kMergedLeadColumns = 8;
inline constexpr int kMergedTrailingColumns = 4;

// The five columns of a type's block in the detailed form.
enum MergedTypeColumn : int { kTypeJfjshj = 0, kTypeZrs, kTypeFl, kTypeYjfe, kTypeXj, kTypeColumnsDetailed };

struct MergedColumns {
  int types = 0;
  bool detailed = false;

  int PerType() const { return detailed ? kTypeColumnsDetailed : 1; }
  int TypeStart(int type) const { return kMergedLeadColumns + type * PerType(); }
  int Trailing() const { return TypeStart(types); }
  int Key() const { return Trailing() + kMergedTrailingColumns; }
  int Count() const { return Key() + 1; }
  bool IsTypeColumn(int col) const { return col >= kMergedLeadColumns && col < Trailing(); }
  // The column's place within its type's block.
  int TypeColumn(int col) const { return (col - kMergedLeadColumns) % PerType(); }
};

// A count cell of the detailed form whose detail group has employee details: where it stands and which
// "rowlist" / "xzlxgroup" / "mxgroup" entry it shows.
struct MergedDetailCell {
  int col = 0;
  int row = 0;
  size_t rowIndex = 0;
  size_t typeIndex = 0;
  size_t groupIndex = 0;
};

}  // namespace velquor
