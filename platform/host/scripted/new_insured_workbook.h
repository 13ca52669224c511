#pragma once
// The newly insured employees' wage files of the stand-in, in a layout of our own: the first sheet, row 1
// the header
//   姓名 | 证件类型 | 证件号码 | 缴费年度 | 月缴费工资 | 月缴费工资(社保) | 月缴费工资(医保) | 生效年月起 | 生效年月止
// one row of the list a line below it (amounts as numbers, an empty cell for none), and in an export the
// list's totals line under the rows.

#include <string>
#include <vector>

#include "host/xcbyg_gzsb_intf.h"

namespace host {

// Writes a new workbook at file, 0600; never replaces a file that has the name (false with the reason
// "[file]已经存在，请选择其他文件名"), false with the reason for any other failure.
bool WriteNewInsuredWorkbook(const std::string& file, const NewInsuredWageRows& rows, const std::string& totals,
                             std::string& error);

struct NewInsuredImportLine {
  std::string idNumber, monthFrom;
  std::string wage, socialWage, medicalWage;  // cell texts
};
// The data lines of an import file; false with the reason for no workbook, a wrong header or no lines.
bool ReadNewInsuredWorkbook(const std::string& file, std::vector<NewInsuredImportLine>& lines, std::string& error);

}  // namespace host
