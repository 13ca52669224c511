/*
 * Collects the widest text seen in each column and then sets the sheet's column widths from it, so
 * rows must be noted before the widths are applied.
 */
#include "velquor/employee/column_fit.h"

#include <algorithm>

#include "office/sheet.h"
#include "rtl/gbk_text.h"

namespace velquor {

namespace {

constexpr int kFitTextMargin = 2;      // room beside the text, as the fit leaves it
constexpr int kMaxWidth = 255;  // the widest column a workbook allows

}  // namespace

// GBK counts a Chinese character as two bytes, so "工程ID" notes 6 and gets width 8. Columns outside
// the tracked range are ignored.
void ColumnFit::Note(int column, const std::string& text) {
  if (column < 0 || static_cast<size_t>(column) >= widest_.size()) return;
  int& widest = widest_[static_cast<size_t>(column)];
  widest = std::max(widest, rtl::GbkByteLength(text));
}

void ColumnFit::NoteRow(const office::Sheet& sheet, int row) {
  for (size_t column = 0; column < widest_.size(); ++column) {
    Note(static_cast<int>(column), sheet.CellText(static_cast<int>(column), row));
  }
}

// Columns without noted text keep their width; 254 plus the margin is capped at 255.
void ColumnFit::Apply(office::Sheet& sheet) const {
  for (size_t column = 0; column < widest_.size(); ++column) {
    if (widest_[column] > 0)
      sheet.SetColumnWidth(static_cast<int>(column), std::min(widest_[column] + kFitTextMargin, kMaxWidth));
  }
}

}  // namespace velquor
