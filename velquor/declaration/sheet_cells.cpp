/*
 * Fetches the cell into a pointer first and writes the text only when one came back.
 */
#include "velquor/declaration/sheet_cells.h"

namespace velquor {

bool SetSheetCell(host::IExcelCells& cells, int col, int row, const std::string& text) {
  rtl::ComPtr<host::IExcelCell> cell;
  cells.GetCell(col, row, cell);
  if (cell == nullptr) return false;
  cell->SetText(text);
  return true;
}

}  // namespace velquor
