#pragma once
// The regional adjustment's export in a layout of the stand-in's own: the first sheet, row 1 the header,
// one staged row a row below it. Mode 0 (single monthly wage):
//   姓名 | 证件类型 | 证件号码 | （原）月缴费工资 | 月缴费工资 | 生效年月起 | 生效年月止
// mode 1 (social and medical wages):
//   姓名 | 证件类型 | 证件号码 | （原）月缴费工资（社保） | （原）月缴费工资（医保） | 月缴费工资（社保） |
//   月缴费工资（医保） | 生效年月起 | 生效年月止
// Amounts are numbers in yuan (an empty cell for none), the id type its code of table "zjlx".

#include <string>

#include "host/jfgztz_nd_3300_intf.h"

namespace host {

// Writes into the workbook at file (a copied template, or a new workbook when there is no file); false
// with the reason when it cannot.
bool WriteRegionalAdjustWorkbook(const std::string& file, int32_t mode, const RegionalAdjustRows& rows,
                                 std::string& error);

}  // namespace host
