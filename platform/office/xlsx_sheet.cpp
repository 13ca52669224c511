/*
 * Edits a worksheet directly in its XML tree, so elements that no method touches go out again with
 * Xml. Load has to succeed first: it checks row numbers and shared string indexes, then fills
 * rows_, the map from zero-based row index to row node that the other methods search. Reading goes
 * through FindCell and adds nothing; writing goes through EnsureCell, which creates what is absent
 * in its sorted place. InsertRows and DeleteColumns rename the cells and then shift the ranges
 * kept outside the rows.
 */
#include "office/xlsx_sheet.h"

#include <charconv>
#include <iterator>

#include "office/cell_range.h"
#include "office/number_text.h"
#include "office/shown_value.h"
#include "office/xlsx_styles.h"
#include "office/xml_part.h"
#include "office/xml_text.h"

namespace office {

namespace {

// The format fixes the order of a worksheet's children. EnsureWorksheetChild places a new element
// by this list, so an entry in the wrong position would produce a file that strict readers reject.
constexpr const char* kWorksheetOrder[] = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr", "sheetProtection",
    "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate", "customSheetViews", "mergeCells",
    "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions", "pageMargins",
    "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches", "ignoredErrors",
    "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "picture", "oleObjects", "controls",
    "webPublishItems", "tableParts", "extLst"};

// Starts from -1, which is no valid column, so a cell without a usable name does not pass for
// column A.
int CellColumn(pugi::xml_node cell) {
  int column = -1, row = -1;
  ParseCellName(cell.attribute("r").value(), column, row);
  return column;
}

// Empties the cell for a new value; its place and format stay.
void ClearValue(pugi::xml_node cell) {
  while (cell.first_child()) cell.remove_child(cell.first_child());
  // Without a type the cell counts as a number. A leftover "s" would make the next number read as
  // an index into the shared strings.
  cell.remove_attribute("t");
}

// A row number out of the grid would have every reader of the sheet walk up to it.
bool RowNumbersInGrid(pugi::xml_node sheetData) {
  // Numbers are compared as long long, so 99999999999 is seen as too large and not cut to an int
  // first. Once this check has passed, IndexRows can use as_int and subtract one without overflow.
  // kLastRow counts from zero, hence the + 1.
  long long next = 1;
  for (auto row : sheetData.children("row")) {
    const long long number = row.attribute("r") ? row.attribute("r").as_llong() : next;
    if (number < 1 || number > kLastRow + 1) return false;
    next = number + 1;
  }
  return true;
}

bool HasOuterBlank(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// Corrects a count that is there and adds none, since the attribute is optional. A stale count
// would contradict the list after items were added or removed.
void UpdateCount(pugi::xml_node list, const char* item) {
  const auto children = list.children(item);
  const auto count = std::distance(children.begin(), children.end());
  if (auto attribute = list.attribute("count")) attribute.set_value(count);
}

}  // namespace

// Returns false with the reason in error. The row index is filled only at the very end, so a sheet
// that was refused must not be used.
bool XlsxSheet::Load(const std::string& xml, std::string& error) {
  if (!ParseXmlPart(doc_, xml) || !doc_.child("worksheet")) {
    error = "工作表格式错误";
    return false;
  }
  auto worksheet = doc_.child("worksheet");
  // The used area is worked out again by whoever reads the file; a stale one would mislead.
  worksheet.remove_child("dimension");
  // A worksheet without sheetData gets an empty one, so that EnsureRow has a parent to add rows
  // to.
  sheetData_ = EnsureWorksheetChild("sheetData");
  if (!RowNumbersInGrid(sheetData_)) {
    error = "工作表格式错误";
    return false;
  }
  // CellText indexes sharedStrings_ without a check of its own and relies on this pass. A cell of
  // type "s" with no value takes the default ~0, the largest index, and is refused too.
  for (auto row : sheetData_.children("row"))
    for (auto cell : row.children("c"))
      if (std::string_view(cell.attribute("t").value()) == "s" &&
          cell.child("v").text().as_ullong(~0ull) >= sharedStrings_.size()) {
        error = "工作簿引用了不存在的字符串";
        return false;
      }
  IndexRows();
  return true;
}

std::string XlsxSheet::Xml() { return XmlPartText(doc_); }

// Numbers the rows by the same rule as RowNumbersInGrid, less one: a row without "r" follows the
// one before it. If two rows carry the same number, the map holds the later one.
void XlsxSheet::IndexRows() {
  rows_.clear();
  int next = 0;
  for (auto row : sheetData_.children("row")) {
    const int index = row.attribute("r") ? row.attribute("r").as_int() - 1 : next;
    rows_[index] = row;
    next = index + 1;
  }
}

pugi::xml_node XlsxSheet::EnsureWorksheetChild(const char* name) {
  return EnsureChildInOrder(doc_.child("worksheet"), name, kWorksheetOrder, int(std::size(kWorksheetOrder)));
}

// Gives an empty node, which tests as false, when the row or the cell is absent. Cells are
// compared by their names and not by their position in the row, because a row may leave columns
// out.
pugi::xml_node XlsxSheet::FindCell(int column, int row) const {
  const auto found = rows_.find(row);
  if (found == rows_.end()) return {};
  for (auto cell : found->second.children("c"))
    if (CellColumn(cell) == column) return cell;
  return {};
}

// lower_bound finds the row itself or the first one after it, and a new row goes in front of that
// one, so the XML stays ascending. With rows 0, 1 and 4, asking for 2 inserts r="3" before the row
// with index 4. The map gets the new node at once and needs no new IndexRows.
pugi::xml_node XlsxSheet::EnsureRow(int row) {
  auto after = rows_.lower_bound(row);
  if (after != rows_.end() && after->first == row) return after->second;
  auto node = after == rows_.end() ? sheetData_.append_child("row") : sheetData_.insert_child_before("row", after->second);
  node.append_attribute("r").set_value(row + 1);
  rows_.emplace_hint(after, row, node);
  return node;
}

pugi::xml_node XlsxSheet::EnsureCell(int column, int row) {
  // Comes before EnsureRow, so the position is checked before anything is added to the tree.
  CheckCellPosition(column, row);
  auto rowNode = EnsureRow(row);
  pugi::xml_node before;
  // Cells are mostly written left to right: try the end first.
  auto last = rowNode.last_child();
  // If the last cell lies left of the wanted column, the scan is skipped and the new cell is
  // appended. Otherwise the scan finds the cell or its right neighbour: with A, C and E present, D
  // (3) stops at E (4) and is inserted before it.
  if (last && std::string_view(last.name()) == "c" && CellColumn(last) >= column) {
    for (auto cell : rowNode.children("c")) {
      const int at = CellColumn(cell);
      if (at == column) return cell;
      if (at > column) {
        before = cell;
        break;
      }
    }
  }
  auto cell = before ? rowNode.insert_child_before("c", before) : rowNode.append_child("c");
  cell.append_attribute("r").set_value(CellName(column, row).c_str());
  // "spans" names the columns a row covers and may no longer be true after a new cell. It is
  // optional, so it is dropped instead of worked out again.
  rowNode.remove_attribute("spans");
  return cell;
}

// The type decides where the text is: "s" points into the shared strings, "inlineStr" holds it in
// the cell, and a missing type or "n" is a number. The rest, such as formula strings and booleans,
// give the content of "v", so a boolean reads as 1 or 0.
std::string XlsxSheet::CellText(int column, int row) const {
  auto cell = FindCell(column, row);
  if (!cell) return "";
  const std::string_view type = cell.attribute("t").value();
  if (type == "s") return sharedStrings_[cell.child("v").text().as_ullong()];
  if (type == "inlineStr") {
    // Inline text stands either directly in "t" or in pieces, one per formatted run. Both are
    // joined first and decoded once.
    std::string text = cell.child("is").child("t").text().get();
    for (auto run : cell.child("is").children("r")) text += run.child("t").text().get();
    return DecodeCellText(text);
  }
  if (type.empty() || type == "n") return ShownCellNumber(cell);
  return DecodeCellText(cell.child("v").text().get());
}

// A number as the cell's format shows it: a date by its format, any other in General form.
std::string XlsxSheet::ShownCellNumber(pugi::xml_node cell) const {
  const std::string text = DecodeCellText(cell.child("v").text().get());
  double number = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number. from_chars stops at the first character that does not fit, so
  // "12abc" would pass as 12 without the test of end; such text is returned as it stands.
  if (text.empty() || failed != std::errc() || end != text.data() + text.size()) return text;
  const DateKind kind = styles_.DateKindOf(cell.attribute("s").as_int());
  return kind == DateKind::kNone ? ShownNumber(number) : ShownDate(number, kind);
}

// Stores the text in the cell itself and leaves the shared strings alone, so indexes held by other
// cells stay valid. A text such as "=1+1" stays text. An empty text leaves a cell that has its
// format and no value.
void XlsxSheet::SetCellText(int column, int row, const std::string& text) {
  auto cell = EnsureCell(column, row);
  ClearValue(cell);
  if (text.empty()) return;
  cell.append_attribute("t").set_value("inlineStr");
  auto t = cell.append_child("is").append_child("t");
  // Without this mark a reader may drop blanks at the ends, and " padded " would come back as
  // "padded".
  if (HasOuterBlank(text)) t.append_attribute("xml:space").set_value("preserve");
  t.text().set(EncodeCellText(text).c_str());
}

void XlsxSheet::SetCellNumber(int column, int row, double value) {
  auto cell = EnsureCell(column, row);
  ClearValue(cell);
  cell.append_child("v").text().set(NumberText(value).c_str());
}

// Counts a row as used when it has a cell element, even one without a value, as SetCellText with
// an empty text leaves behind. Rows without cells are passed over, and -1 means that no row has
// any.
int XlsxSheet::LastUsedRow() const {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
    if (it->second.child("c")) return it->first;
  return -1;
}

// Only the rows the sheet holds are visited, from the last one up.
int XlsxSheet::LastRowWithText(int firstColumn, int lastColumn) const {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
    for (auto cell : it->second.children("c")) {
      const int column = CellColumn(cell);
      // Judges by the text a reader would see, so formatted but empty cells do not count here,
      // unlike in LastUsedRow.
      if (column >= firstColumn && column <= lastColumn && HoldsText(CellText(column, it->first))) return it->first;
    }
  }
  return -1;
}

// One more than the highest column that has a cell element, with or without a value; 0 for a sheet
// without cells.
int XlsxSheet::ColumnCount() const {
  int count = 0;
  for (const auto& [index, row] : rows_)
    for (auto cell : row.children("c")) count = std::max(count, CellColumn(cell) + 1);
  return count;
}

// Moves the rows from row on down by count and adds no row elements: the gap is filled when cells
// are written. The rows moved all shift by the same amount, so their order in the XML stays right.
void XlsxSheet::InsertRows(int row, int count) {
  if (row < 0 || count <= 0) return;
  for (auto it = rows_.lower_bound(row); it != rows_.end(); ++it) {
    // it->first is still the old zero-based index. With row 2 and count 2 the row at index 2 gets
    // r="5".
    it->second.attribute("r").set_value(it->first + count + 1);
    for (auto cell : it->second.children("c")) cell.attribute("r").set_value(CellName(CellColumn(cell), it->first + count).c_str());
  }
  // The keys of rows_ are the old indexes until this call; a lookup before it would return the
  // wrong rows.
  IndexRows();
  ShiftRangeAttributes("mergeCells", "mergeCell", "ref", row, count, true);
  ShiftRangeAttributes("dataValidations", "dataValidation", "sqref", row, count, true);
  ShiftRangeAttributes(nullptr, "conditionalFormatting", "sqref", row, count, true);
  ShiftRangeAttributes("hyperlinks", "hyperlink", "ref", row, count, true);
}

// Removes the columns first to last, both included, and closes the gap. Cells left of them keep
// their names, while those to the right move by the width: with first and last 1, C5 becomes B5.
void XlsxSheet::DeleteColumns(int first, int last) {
  if (first < 0 || last < first) return;
  const int width = last - first + 1;
  for (auto& [index, row] : rows_) {
    row.remove_attribute("spans");
    for (auto cell = row.child("c"); cell;) {
      // Taken before the cell may be removed, because a removed node has no sibling to go on from.
      auto next = cell.next_sibling("c");
      const int column = CellColumn(cell);
      if (column >= first && column <= last)
        row.remove_child(cell);
      else if (column > last)
        cell.attribute("r").set_value(CellName(column - width, index).c_str());
      cell = next;
    }
  }
  ShiftColumnSettings(first, last);
  ShiftRangeAttributes("mergeCells", "mergeCell", "ref", first, last, false);
  ShiftRangeAttributes("dataValidations", "dataValidation", "sqref", first, last, false);
  ShiftRangeAttributes(nullptr, "conditionalFormatting", "sqref", first, last, false);
  ShiftRangeAttributes("hyperlinks", "hyperlink", "ref", first, last, false);
}

// Shifts the ranges in one attribute of each item. With rows true, a and b are the row and the
// count inserted; otherwise they are the first and last column deleted. A null list means that the
// items stand directly under the worksheet, as conditionalFormatting does.
void XlsxSheet::ShiftRangeAttributes(const char* list, const char* item, const char* attribute, int a, int b,
                                     bool rows) {
  auto worksheet = doc_.child("worksheet");
  auto parent = list ? worksheet.child(list) : worksheet;
  if (!parent) return;
  for (auto node = parent.child(item); node;) {
    auto next = node.next_sibling(item);
    const std::string old = node.attribute(attribute).value();
    const std::string moved = rows ? ShiftRangeListRows(old, a, b) : ShiftRangeListColumns(old, a, b);
    // An empty result means that nothing of the range is left, so its element goes too.
    if (moved.empty())
      parent.remove_child(node);
    else
      node.attribute(attribute).set_value(moved.c_str());
    node = next;
  }
  if (!list) return;
  UpdateCount(parent, item);
  // A list that lost its last item is removed as well, because the format does not allow an empty
  // one.
  if (!parent.child(item)) worksheet.remove_child(parent);
}

void XlsxSheet::ShiftColumnSettings(int first, int last) {
  auto cols = doc_.child("worksheet").child("cols");
  if (!cols) return;
  for (auto col = cols.child("col"); col;) {
    auto next = col.next_sibling("col");
    // Column settings count from 1 and CellRange from 0, so one is taken off here and put back
    // below; the rows are mere filler. For a hidden D (4 to 4) and column 1 deleted, 3 to 3
    // becomes 2 to 2 and is written as 3, which is C.
    const CellRange span{col.attribute("min").as_int() - 1, 0, col.attribute("max").as_int() - 1, 0};
    if (auto moved = RangeAfterDeleteColumns(span, first, last)) {
      col.attribute("min").set_value(moved->firstColumn + 1);
      col.attribute("max").set_value(moved->lastColumn + 1);
    } else {
      cols.remove_child(col);
    }
    col = next;
  }
  if (!cols.child("col")) doc_.child("worksheet").remove_child(cols);
}

// Returns a setting that covers this column alone, so the caller can change it without touching
// its neighbours. A wider span is split into copies with the same attributes: 2 to 6 asked for 4
// becomes 2 to 3, 4 to 4 and 5 to 6.
pugi::xml_node XlsxSheet::ColumnSetting(int column) {
  CheckCellPosition(column, 0);
  auto cols = EnsureWorksheetChild("cols");
  const int n = column + 1;
  for (auto col : cols.children("col")) {
    const int min = col.attribute("min").as_int(), max = col.attribute("max").as_int();
    // The settings are sorted, so the first one past n shows that no setting covers it. The new
    // one goes in front to keep the order.
    if (min > n) {
      auto made = cols.insert_child_before("col", col);
      made.append_attribute("min").set_value(n);
      made.append_attribute("max").set_value(n);
      made.append_attribute("width").set_value("9.140625");
      return made;
    }
    if (max < n) continue;
    if (min < n) {
      cols.insert_copy_before(col, col).attribute("max").set_value(n - 1);
      col.attribute("min").set_value(n);
    }
    if (max > n) {
      // The right-hand copy is made while col still has its old max, which is the end the copy
      // needs. Cutting col first would lose that number.
      cols.insert_copy_after(col, col).attribute("min").set_value(n + 1);
      col.attribute("max").set_value(n);
    }
    return col;
  }
  auto made = cols.append_child("col");
  made.append_attribute("min").set_value(n);
  made.append_attribute("max").set_value(n);
  made.append_attribute("width").set_value("9.140625");
  return made;
}

// Records the range and nothing more: cells inside it keep their values and formats.
void XlsxSheet::Merge(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  CheckCellPosition(firstColumn, firstRow);
  CheckCellPosition(lastColumn, lastRow);
  auto merges = EnsureWorksheetChild("mergeCells");
  merges.append_child("mergeCell").append_attribute("ref").set_value(
      RangeText({firstColumn, firstRow, lastColumn, lastRow}).c_str());
  UpdateCount(merges, "mergeCell");
}

void XlsxSheet::SetCellFormat(int column, int row, const CellFormat& format) {
  auto cell = EnsureCell(column, row);
  // The cell's current style index goes in with the wanted format, and the index that comes back
  // replaces it. A cell without "s" starts from style 0.
  SetAttribute(cell, "s", std::to_string(styles_.FormatIndex(cell.attribute("s").as_int(), format)).c_str());
}

void XlsxSheet::SetColumnWidth(int column, double width) {
  auto col = ColumnSetting(column);
  SetAttribute(col, "width", std::to_string(width).c_str());
  // Marks the width as set on purpose and not the default one.
  SetAttribute(col, "customWidth", "1");
}

// Adds the flag to the setting of this column alone and leaves its width in place.
void XlsxSheet::HideColumn(int column) { SetAttribute(ColumnSetting(column), "hidden", "1"); }

}  // namespace office
