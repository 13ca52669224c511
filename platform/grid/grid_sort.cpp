// Sorting the rows below the fixed ones by one column's texts, as numbers or as text.
#include <algorithm>
#include <limits>
#include <numeric>

#include "grid/adv_string_grid.h"
#include "rtl/collation.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace grid {

namespace {
// The cell's number, thousands separators ignored.
bool CellNumber(const std::string& text, double& value) {
  std::string plain = rtl::Trim(rtl::StringReplace(text, ",", "", rtl::ReplaceAll));
  return !plain.empty() && rtl::TryStrToFloat(plain, value);
}
}  // namespace

TSortStyle TAdvStringGrid::ColumnSortStyle(int col) {
  TSortStyle style = ssAutomatic;
  if (OnGetFormat) OnGetFormat(this, col, style);
  if (style != ssAutomatic) return style;
  for (int r = fixedRows_; r < RowCount(); ++r) {
    const std::string& text = Cells(col, r);
    double value;
    if (!text.empty() && !CellNumber(text, value)) return ssAlphabetic;
  }
  return ssNumeric;
}

// A stable sort: rows with equal keys keep their order in either direction. In number order a cell that
// is not a number comes before every number; texts follow the locale's collation (Chinese by pinyin).
void TAdvStringGrid::SortByColumn(int col) {
  CheckCol(col);
  CancelInplaceEdit();
  int first = fixedRows_, count = RowCount() - fixedRows_;
  sortSettings_.Column = col;
  if (count < 2) return;
  bool numeric = ColumnSortStyle(col) == ssNumeric;
  bool descending = sortSettings_.Direction == sdDescending;
  std::vector<double> numbers(numeric ? count : 0, -std::numeric_limits<double>::infinity());
  for (int i = 0; numeric && i < count; ++i) CellNumber(Cells(col, first + i), numbers[i]);
  std::vector<std::string> keys(numeric ? 0 : count);
  for (int i = 0; !numeric && i < count; ++i) {
    keys[i] = rtl::CollationKey(Cells(col, first + i), rtl::LetterCase::Sensitive);
  }
  auto less = [&](int a, int b) { return numeric ? numbers[a] < numbers[b] : keys[a] < keys[b]; };
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return descending ? less(b, a) : less(a, b); });
  store_.PermuteRows(first, order);
  Changed();
}

}  // namespace grid
