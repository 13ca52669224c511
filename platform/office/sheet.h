#pragma once
// One sheet of a workbook. Columns and rows are counted from 0. Calls that cannot do what they are
// asked raise rtl::Exception; a read outside the used area gives "".

#include <string>

namespace office {

enum class HorizontalAlign { General, Left, Center, Right };

struct CellFormat {
  HorizontalAlign align = HorizontalAlign::General;
  bool thinBorder = false;
  bool bold = false;
};

// Whether the text holds a character other than blanks and control characters.
bool HoldsText(const std::string& text);

class Sheet {
public:
  virtual ~Sheet() = default;

  virtual std::string Name() const = 0;
  virtual std::string CellText(int column, int row) const = 0;
  // The text is kept as text, also when it looks like a formula or a number.
  virtual void SetCellText(int column, int row, const std::string& text) = 0;
  virtual void SetCellNumber(int column, int row, double value) = 0;
  // The last row holding a cell; -1 for an empty sheet.
  virtual int LastUsedRow() const = 0;
  // The last row with a text other than blanks in one of the columns firstColumn..lastColumn; -1 for
  // none. Cells elsewhere (one far out to the right and down) do not count.
  virtual int LastRowWithText(int firstColumn, int lastColumn) const;
  // One past the last column holding a cell or a column setting.
  virtual int ColumnCount() const = 0;
  // Inserts empty rows before row; the cells, merges and validations below move down.
  virtual void InsertRows(int row, int count) = 0;
  // Removes the columns first..last; what stands right of them moves left.
  virtual void DeleteColumns(int first, int last) = 0;
  virtual void Merge(int firstColumn, int firstRow, int lastColumn, int lastRow) = 0;
  virtual void SetCellFormat(int column, int row, const CellFormat& format) = 0;
  virtual void SetColumnWidth(int column, double width) = 0;
  virtual void HideColumn(int column) = 0;
};

}  // namespace office
