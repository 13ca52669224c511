/*
 * Writes and reads the adjustment workbooks, with one column table per mode deciding the header,
 * the order of the wage cells and where an import finds a new wage. Export writes the rows under
 * that header, and import accepts only a sheet with the same header and keeps its lines as texts.
 * Refused lines go back out with those texts unchanged and a reason behind them. The mode has to
 * be the same through all of these steps.
 */
#include "host/scripted/regional_adjust_workbook.h"

#include <memory>

#include "host/scripted/private_workbook.h"
#include "host/scripted/wage_workbook.h"
#include "office/sheet.h"
#include "office/workbook.h"

namespace host {

namespace {

struct RegionalWageColumn {
  const char* caption;
  RegionalWagePart part;
  // True for the column that shows the old wage; an import takes new wages only from the columns
  // where it is false.
  bool former;
};

const std::vector<RegionalWageColumn> kSingleWageColumns = {
    {"（原）月缴费工资", RegionalWagePart::Total, true},
    {"月缴费工资", RegionalWagePart::Total, false}};
const std::vector<RegionalWageColumn> kSplitWageColumns = {
    {"（原）月缴费工资（社保）", RegionalWagePart::Social, true},
    {"（原）月缴费工资（医保）", RegionalWagePart::Medical, true},
    {"月缴费工资（社保）", RegionalWagePart::Social, false},
    {"月缴费工资（医保）", RegionalWagePart::Medical, false}};
// Has to equal the number of columns HeaderOf puts before the wages; NewWageCell and the export
// both count from it.
constexpr int kFirstWageColumn = 3;
constexpr char kReasonCaption[] = "错误原因";

// Any mode other than 1 gets the single-wage layout.
const std::vector<RegionalWageColumn>& WageColumns(int32_t mode) {
  return mode == 1 ? kSplitWageColumns : kSingleWageColumns;
}

std::vector<std::string> HeaderOf(int32_t mode) {
  std::vector<std::string> header = {"姓名", "证件类型", "证件号码"};
  for (const auto& column : WageColumns(mode)) header.push_back(column.caption);
  header.insert(header.end(), {"生效年月起", "生效年月止"});
  return header;
}

void WriteTexts(office::Sheet& sheet, int row, const std::vector<std::string>& texts) {
  for (size_t column = 0; column < texts.size(); ++column) sheet.SetCellText(static_cast<int>(column), row, texts[column]);
}

bool Blank(const std::vector<std::string>& cells) {
  for (const auto& cell : cells) {
    if (!cell.empty()) return false;
  }
  return true;
}

}  // namespace

void WriteScaledAmount(office::Sheet& sheet, int column, int row, int64_t scaled) {
  // No amount clears the cell instead of writing 0, which would read as a real wage. Otherwise
  // 50005000 is written as 5000.5.
  if (scaled < 0) {
    sheet.SetCellText(column, row, "");
  } else {
    sheet.SetCellNumber(column, row, static_cast<double>(scaled) / 10000.0);
  }
}

// The position in the column table gives the cell: in mode 1 the new medical wage is at index 3,
// so it is cells[6]. In mode 0 the social part has no column and gives null. The cells must span
// the whole header, as ReadRegionalImportLines fills them.
const std::string* RegionalImportLine::NewWageCell(RegionalWagePart part) const {
  const auto& columns = WageColumns(mode);
  for (size_t index = 0; index < columns.size(); ++index) {
    if (columns[index].part == part && !columns[index].former) return &cells[kFirstWageColumn + index];
  }
  return nullptr;
}

bool WriteRegionalAdjustWorkbook(const std::string& file, int32_t mode, const RegionalAdjustRows& rows,
                                 std::string& error) {
  // Set when the workbook is opened and handed on to the save, so both steps agree on whether the
  // file was there before.
  bool existed = false;
  std::unique_ptr<office::Workbook> book = OpenOrNewWorkbook(file, existed, error);
  if (!book) return false;
  office::Sheet& sheet = *book->GetSheet(0);
  WriteTexts(sheet, 0, HeaderOf(mode));
  int r = 1;
  for (const RegionalAdjustRow& row : rows) {
    WriteTexts(sheet, r, {row.name, row.idTypeCode, row.idNumber});
    int column = kFirstWageColumn;
    // Walks the same table as the header, so values stay under their captions; the two month
    // columns follow wherever the wages end.
    for (const auto& wage : WageColumns(mode)) {
      const RegionalWageFigures& figures = row.Wage(wage.part);
      WriteScaledAmount(sheet, column++, r, wage.former ? figures.oldWage : figures.newWage);
    }
    sheet.SetCellText(column++, r, row.monthFrom);
    sheet.SetCellText(column, r, row.monthTo);
    ++r;
  }
  return SavePrivateWorkbook(*book, file, existed, error);
}

bool ReadRegionalImportLines(const std::string& file, int32_t mode, std::vector<RegionalImportLine>& lines,
                             std::string& error) {
  lines.clear();
  const std::vector<std::string> header = HeaderOf(mode);
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
  // The header is checked only if the workbook opened, so error keeps the reason of the step that
  // failed.
  office::Sheet* sheet = book ? HeaderedSheet(*book, header, error) : nullptr;
  if (sheet == nullptr) return false;
  for (int row = 1; row <= sheet->LastUsedRow(); ++row) {
    RegionalImportLine line;
    line.mode = mode;
    // Reads exactly the header's width, 7 cells in mode 0 and 9 in mode 1. The month accessors
    // count from the end and depend on this; cells further right are ignored.
    for (size_t column = 0; column < header.size(); ++column) {
      line.cells.push_back(sheet->CellText(static_cast<int>(column), row));
    }
    // Blank lines may stand between data lines, since the loop skips them and goes on to the last
    // used row.
    if (!Blank(line.cells)) lines.push_back(std::move(line));
  }
  if (lines.empty()) {
    error = "文件中没有数据";
    return false;
  }
  return true;
}

bool WriteRegionalImportErrors(const std::string& file, int32_t mode, const std::vector<RegionalImportLine>& lines,
                               std::string& error) {
  return WritePrivateWorkbook(
      file,
      [&](office::Sheet& sheet) {
        std::vector<std::string> header = HeaderOf(mode);
        header.push_back(kReasonCaption);
        WriteTexts(sheet, 0, header);
        int r = 1;
        for (const RegionalImportLine& line : lines) {
          std::vector<std::string> texts = line.cells;
          // The reason lands right after the layout's own columns, at index 7 in mode 0 and 9 in
          // mode 1, under the caption added to the header.
          texts.push_back(line.reason);
          WriteTexts(sheet, r++, texts);
        }
      },
      error);
}

}  // namespace host
