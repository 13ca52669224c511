#pragma once
// The existing employees' annual wage export of the stand-in, in a layout of our own: the first sheet,
// row 1 the header, one row a line below it. Single wages (person type "" or "2"):
//   姓名 | 证件类型 | 证件号码 | [上年月缴费工资] | 月缴费工资 | 生效年月起 | 生效年月止
// social and medical wages (person type "1" or "3"):
//   姓名 | 证件类型 | 证件号码 | [上年月缴费工资（社保） | 上年月缴费工资（医保）] | 月缴费工资（社保） |
//   月缴费工资（医保） | 生效年月起 | 生效年月止
// The bracketed last-year columns only in template mode 0. Amounts are numbers in yuan (an empty cell for
// none), the id type its code of table "zjlx".

#include <cstdint>
#include <string>

#include "host/jfgz_nd_zjnb_intf.h"

namespace host {

// Writes into the workbook at file (a copied template, or a new workbook when there is no file); false
// with the reason when it cannot.
bool WriteExistingAnnualWorkbook(const std::string& file, const std::string& typeCode, int32_t mode,
                                 const ExistingAnnualWageRows& rows, std::string& error);

}  // namespace host
