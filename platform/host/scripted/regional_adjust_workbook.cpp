#include "host/scripted/regional_adjust_workbook.h"

#include <vector>

#include "host/scripted/wage_workbook.h"
#include "office/sheet.h"
#include "office/workbook.h"

namespace host {

namespace {

struct RegionalExportColumn {
  const char* caption;
  RegionalWagePart part;
  bool former;
};

const std::vector<RegionalExportColumn> kSingleWageColumns = {
    {"（原）月缴费工资", RegionalWagePart::Total, true},
    {"月缴费工资", RegionalWagePart::Total, false}};
const std::vector<RegionalExportColumn> kSplitWageColumns = {
    {"（原）月缴费工资（社保）", RegionalWagePart::Social, true},
    {"（原）月缴费工资（医保）", RegionalWagePart::Medical, true},
    {"月缴费工资（社保）", RegionalWagePart::Social, false},
    {"月缴费工资（医保）", RegionalWagePart::Medical, false}};

void WriteAmount(office::Sheet& sheet, int column, int row, int64_t scaled) {
  if (scaled < 0) {
    sheet.SetCellText(column, row, "");
  } else {
    sheet.SetCellNumber(column, row, static_cast<double>(scaled) / 10000.0);
  }
}

}  // namespace

bool WriteRegionalAdjustWorkbook(const std::string& file, int32_t mode, const RegionalAdjustRows& rows,
                                 std::string& error) {
  std::unique_ptr<office::Workbook> book = OpenOrNewWorkbook(file, error);
  if (!book) return false;
  office::Sheet& sheet = *book->GetSheet(0);
  const std::vector<RegionalExportColumn>& wages = mode == 1 ? kSplitWageColumns : kSingleWageColumns;
  std::vector<std::string> header = {"姓名", "证件类型", "证件号码"};
  for (const auto& column : wages) header.push_back(column.caption);
  header.insert(header.end(), {"生效年月起", "生效年月止"});
  for (size_t column = 0; column < header.size(); ++column) sheet.SetCellText(static_cast<int>(column), 0, header[column]);
  int r = 1;
  for (const RegionalAdjustRow& row : rows) {
    sheet.SetCellText(0, r, row.name);
    sheet.SetCellText(1, r, row.idTypeCode);
    sheet.SetCellText(2, r, row.idNumber);
    int column = 3;
    for (const auto& wage : wages) {
      const RegionalWageFigures& figures = row.Wage(wage.part);
      WriteAmount(sheet, column++, r, wage.former ? figures.oldWage : figures.newWage);
    }
    sheet.SetCellText(column++, r, row.monthFrom);
    sheet.SetCellText(column, r, row.monthTo);
    ++r;
  }
  return book->SaveAs(file, error);
}

}  // namespace host
