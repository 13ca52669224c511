#pragma once
// The retirees' wage files of the stand-in, in a layout of our own: the first sheet, row 1 the header
//   姓名 | 证件类型 | 证件号码 | 社保经办机构 | 单位编号 | 人员编号 | 险种类型 | 缴费工资 | 错误原因
// (the last column in error files only), one wage line a row below it; codes as the tables give them,
// the wage a number (an empty cell for none).

#include <string>
#include <vector>

#include "host/scripted/retiree_wage_items.h"

namespace host {

struct RetireeImportLine {
  RetireeLine line;
  std::string wageText;
};

// Writes the lines into the workbook at file (a copied template, or a new workbook when there is no
// file); false with the reason when it cannot.
bool WriteRetireeWorkbook(const std::string& file, const std::vector<RetireeLine>& lines, std::string& error);
// The data rows of an import file; false with the reason for no workbook, a wrong header or no rows.
bool ReadRetireeWorkbook(const std::string& file, std::vector<RetireeImportLine>& lines, std::string& error);

}  // namespace host
