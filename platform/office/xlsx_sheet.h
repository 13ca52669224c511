#pragma once
// A worksheet part of an .xlsx edited in its XML: parts of the sheet not touched by a call (other
// cells, styles, validations, conditional formats) stay as they were. Texts are written as inline
// strings, so the shared strings of the package stay unchanged.

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "office/sheet.h"

namespace office {

class XlsxStyles;

class XlsxSheet : public Sheet {
public:
  XlsxSheet(std::string name, const std::vector<std::string>& sharedStrings, XlsxStyles& styles)
      : name_(std::move(name)), sharedStrings_(sharedStrings), styles_(styles) {}

  // false with the reason when the part is no worksheet or names a shared string out of range.
  bool Load(const std::string& xml, std::string& error);
  std::string Xml();

  std::string Name() const override { return name_; }
  std::string CellText(int column, int row) const override;
  void SetCellText(int column, int row, const std::string& text) override;
  void SetCellNumber(int column, int row, double value) override;
  int LastUsedRow() const override;
  int LastRowWithText(int firstColumn, int lastColumn) const override;
  int ColumnCount() const override;
  void InsertRows(int row, int count) override;
  void DeleteColumns(int first, int last) override;
  void Merge(int firstColumn, int firstRow, int lastColumn, int lastRow) override;
  void SetCellFormat(int column, int row, const CellFormat& format) override;
  void SetColumnWidth(int column, double width) override;
  void HideColumn(int column) override;

private:
  void IndexRows();
  pugi::xml_node FindCell(int column, int row) const;
  std::string ShownCellNumber(pugi::xml_node cell) const;
  pugi::xml_node EnsureRow(int row);
  pugi::xml_node EnsureCell(int column, int row);
  pugi::xml_node EnsureWorksheetChild(const char* name);
  // The <col> element covering only column, split out of a wider one or made.
  pugi::xml_node ColumnSetting(int column);
  void ShiftRangeAttributes(const char* list, const char* item, const char* attribute, int a, int b, bool rows);
  void ShiftColumnSettings(int first, int last);

  std::string name_;
  const std::vector<std::string>& sharedStrings_;
  XlsxStyles& styles_;
  pugi::xml_document doc_;
  pugi::xml_node sheetData_;
  std::map<int, pugi::xml_node> rows_;
};

}  // namespace office
