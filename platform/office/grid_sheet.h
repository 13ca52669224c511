#pragma once
// A sheet held as plain values in memory (the .xls model): texts and numbers by position, cell
// formats, merges, column widths and hidden columns.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "office/cell_range.h"
#include "office/sheet.h"

namespace office {

using CellValue = std::variant<std::string, double>;

class GridSheet : public Sheet {
public:
  explicit GridSheet(std::string name) : name_(std::move(name)) {}

  std::string Name() const override { return name_; }
  std::string CellText(int column, int row) const override;
  void SetCellText(int column, int row, const std::string& text) override;
  void SetCellNumber(int column, int row, double value) override;
  int LastUsedRow() const override;
  int ColumnCount() const override;
  void InsertRows(int row, int count) override;
  void DeleteColumns(int first, int last) override;
  void Merge(int firstColumn, int firstRow, int lastColumn, int lastRow) override;
  void SetCellFormat(int column, int row, const CellFormat& format) override;
  void SetColumnWidth(int column, double width) override;
  void HideColumn(int column) override;

  // Cells by (row, column), in row order.
  const std::map<std::pair<int, int>, CellValue>& Cells() const { return cells_; }
  // Formats by (row, column); a format may stand on a cell without a value.
  const std::map<std::pair<int, int>, CellFormat>& Formats() const { return formats_; }
  const std::vector<CellRange>& Merges() const { return merges_; }
  const std::map<int, double>& ColumnWidths() const { return widths_; }
  const std::set<int>& HiddenColumns() const { return hidden_; }

private:
  std::string name_;
  std::map<std::pair<int, int>, CellValue> cells_;
  std::map<std::pair<int, int>, CellFormat> formats_;
  std::vector<CellRange> merges_;
  std::map<int, double> widths_;
  std::set<int> hidden_;
};

}  // namespace office
