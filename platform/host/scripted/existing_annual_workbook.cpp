/*
 * Writes the annual wage rows to the first sheet of a workbook, opened from the file or newly
 * made. The wage columns are chosen once from the type code and mode, and that one list drives
 * both the captions and the amounts, so the two cannot drift apart. Name, id type and id number
 * stand before them, the two months after.
 */
#include "host/scripted/existing_annual_workbook.h"

#include <vector>

#include "host/scripted/regional_adjust_workbook.h"
#include "host/scripted/wage_workbook.h"
#include "office/sheet.h"
#include "office/workbook.h"

namespace host {

namespace {

// Pairs a caption with the row field below it, so a new wage column needs only one more entry in
// WageColumnsOf.
struct AnnualExportColumn {
  const char* caption;
  int64_t ExistingAnnualWageRow::*amount;
};

std::vector<AnnualExportColumn> WageColumnsOf(const std::string& typeCode, int32_t mode) {
  const bool lastYear = mode == 0;
  std::vector<AnnualExportColumn> columns;
  if (typeCode == "1" || typeCode == "3") {
    if (lastYear) {
      columns.push_back({"上年月缴费工资（社保）", &ExistingAnnualWageRow::lastSocialWage});
      columns.push_back({"上年月缴费工资（医保）", &ExistingAnnualWageRow::lastMedicalWage});
    }
    columns.push_back({"月缴费工资（社保）", &ExistingAnnualWageRow::socialWage});
    columns.push_back({"月缴费工资（医保）", &ExistingAnnualWageRow::medicalWage});
  } else {
    if (lastYear) columns.push_back({"上年月缴费工资", &ExistingAnnualWageRow::lastWage});
    columns.push_back({"月缴费工资", &ExistingAnnualWageRow::wage});
  }
  return columns;
}

}  // namespace

bool WriteExistingAnnualWorkbook(const std::string& file, const std::string& typeCode, int32_t mode,
                                 const ExistingAnnualWageRows& rows, std::string& error) {
  // Set on opening and handed on to the save, which needs to know whether the file was there
  // before.
  bool existed = false;
  std::unique_ptr<office::Workbook> book = OpenOrNewWorkbook(file, existed, error);
  if (!book) return false;
  office::Sheet& sheet = *book->GetSheet(0);
  const std::vector<AnnualExportColumn> wages = WageColumnsOf(typeCode, mode);
  std::vector<std::string> header = {"姓名", "证件类型", "证件号码"};
  for (const auto& column : wages) header.push_back(column.caption);
  header.insert(header.end(), {"生效年月起", "生效年月止"});
  for (size_t column = 0; column < header.size(); ++column) sheet.SetCellText(static_cast<int>(column), 0, header[column]);
  int r = 1;
  for (const ExistingAnnualWageRow& row : rows) {
    sheet.SetCellText(0, r, row.name);
    sheet.SetCellText(1, r, row.idTypeCode);
    sheet.SetCellText(2, r, row.idNumber);
    // The months follow however many wage columns there are: type "1" in mode 0 has four, in
    // columns 3 to 6, so the months go to 7 and 8; type "" in mode 1 has one, so they go to 4 and
    // 5.
    int column = 3;
    for (const auto& wage : wages) WriteScaledAmount(sheet, column++, r, row.*(wage.amount));
    sheet.SetCellText(column++, r, row.monthFrom);
    sheet.SetCellText(column, r, row.monthTo);
    ++r;
  }
  return SavePrivateWorkbook(*book, file, existed, error);
}

}  // namespace host
