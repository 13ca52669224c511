/*
 * Copies the visible part of the merged grid into the first sheet of the workbook at the given
 * path and saves it to that same path. Grid rows and columns that are left out leave no gap,
 * because the sheet's position is counted apart from the grid's. Failures inside travel as
 * exceptions and are turned into the error text and a false result at the end.
 */
#include "velquor/declaration/merged_grid_export.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "common/log.h"
#include "grid/adv_string_grid.h"
#include "office/sheet.h"
#include "office/workbook.h"

namespace velquor {

namespace {

constexpr int kHeaderRows = 2;
// The grid's pixels to the sheet's 1/256 characters, as the spreadsheet library counts them.
constexpr double kWidthFactor = 20.0 / 256.0;
constexpr char kNumberCaption[] = "序号";

office::HorizontalAlign SheetAlign(grid::TAdvStringGrid& grid, int col, int row) {
  // These defaults hold when the grid has no alignment handler; the vertical alignment is asked
  // for but not used.
  vcl::TAlignment hAlign = vcl::taLeftJustify;
  grid::TVAlignment vAlign = grid::vtaCenter;
  if (grid.OnGetAlignment) grid.OnGetAlignment(&grid, row, col, hAlign, vAlign);
  if (hAlign == vcl::taCenter) return office::HorizontalAlign::Center;
  return hAlign == vcl::taRightJustify ? office::HorizontalAlign::Right : office::HorizontalAlign::Left;
}

bool RowWritten(grid::TAdvStringGrid& grid, int row) {
  // A data row without a check box counts as unchecked and is left out.
  bool checked = false;
  return row < kHeaderRows || (grid.GetCheckBoxState(0, row, checked) && checked);
}

// The column captioned 序号 in either header row: the view's merged grid has it in the second, under
// the empty cell spanning the leading columns.
bool IsNumberColumn(grid::TAdvStringGrid& grid, int col) {
  for (int row = 0; row < kHeaderRows && row < grid.RowCount(); ++row) {
    if (grid.Cells(col, row) == kNumberCaption) return true;
  }
  return false;
}

void MergeEqualHeaderTexts(office::Sheet& sheet, int columns) {
  // Finds runs of equal texts, going one step past the last column so that the final run is closed
  // too. For A, A, B it merges columns 0 to 1 and leaves B alone; neighbouring empty texts also
  // count as equal.
  int first = 0;
  for (int col = 1; col <= columns; ++col) {
    if (col < columns && sheet.CellText(col, 0) == sheet.CellText(first, 0)) continue;
    if (col - 1 > first) sheet.Merge(first, 0, col - 1, 0);
    first = col;
  }
}

}  // namespace

bool ExportMergedGrid(grid::TAdvStringGrid& grid, const std::string& path, std::string& error) {
  try {
    std::unique_ptr<office::Workbook> book = office::OpenWorkbook(path, error);
    if (book == nullptr || book->GetSheet(0) == nullptr) throw std::runtime_error(error.empty() ? "模板文件异常。" : error);
    office::Sheet& sheet = *book->GetSheet(0);
    int sheetRow = 0;
    int columns = 0;
    for (int row = 0; row < grid.RowCount(); ++row) {
      if (!RowWritten(grid, row)) continue;
      int sheetCol = 0;
      for (int col = 1; col < grid.ColCount(); ++col) {
        // Width 0 marks a hidden column; column 0, which holds the check boxes, is never visited.
        if (grid.ColWidths(col) == 0) continue;
        // Rows are renumbered because unchecked ones drop out: sheet row 2, the first after the
        // headers, gets "1" and row 3 gets "2", whatever the grid shows.
        const bool numbered = sheetRow >= kHeaderRows && IsNumberColumn(grid, col);
        sheet.SetCellText(sheetCol, sheetRow, numbered ? std::to_string(sheetRow - 1) : grid.Cells(col, row));
        office::CellFormat format;
        format.align = SheetAlign(grid, col, row);
        format.thinBorder = true;
        sheet.SetCellFormat(sheetCol, sheetRow, format);
        // For example, 128 pixels become 128 * 20 / 256 = 10 characters.
        sheet.SetColumnWidth(sheetCol, grid.ColWidths(col) * kWidthFactor);
        ++sheetCol;
      }
      columns = sheetCol;
      ++sheetRow;
    }
    MergeEqualHeaderTexts(sheet, columns);
    if (!book->SaveAs(path, error)) throw std::runtime_error(error);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    common::LogError(std::string("[TfrmHdsbbbtx.ExportToExcelHzl]") + e.what());
    return false;
  }
}

}  // namespace velquor
