#pragma once
// Test support: a registration import template filled in as a person would, the plain template's tax
// office in C2, the employee rows from row 4 of the first sheet and the insurance rows from row 3 of the
// second; and the rows the import tests fill it with.

#include <string>
#include <utility>
#include <vector>

#include "office/workbook.h"

namespace velquor::testing {

using ImportRowCells = std::vector<std::pair<int, std::string>>;

// An addition of a new person with complete base information.
inline ImportRowCells ImportedAddition(const std::string& name, const std::string& number) {
  return {{0, "增员"},      {1, name},           {2, "201|居民身份证"}, {3, number},        {4, "156|中国"},
          {7, "01|汉族"},   {8, "10|本地城镇"},  {9, "440305|南山区"},  {14, "13800000000"}, {17, "1|在职人员"},
          {18, "1|正常参保"}, {19, "N|非农民工"}};
}

// A new insurance row of the person, starting in 2024-06.
inline std::vector<std::string> ImportedInsuranceRow(const std::string& name, const std::string& number,
                                                     const std::string& type) {
  return {"新增",  name,   "201|居民身份证", number, "156|中国", "440305000|深圳市社会保险基金管理局南山分局",
          type, "101|职工", "44030012345", "", "", "2024-06", "", ""};
}

// "" when the filled copy of templateFile was saved as target, else the reason.
inline std::string FillRegistrationTemplate(const std::string& templateFile, const std::string& target,
                                            const std::vector<ImportRowCells>& employees,
                                            const std::vector<std::vector<std::string>>& insurance) {
  std::string error;
  auto book = office::OpenWorkbook(templateFile, error);
  if (book == nullptr) return error;
  office::Sheet& first = *book->GetSheet(0);
  first.SetCellText(2, 1, "14403050000|国家税务总局深圳市南山区税务局");
  for (size_t row = 0; row < employees.size(); ++row)
    for (const auto& [column, text] : employees[row]) first.SetCellText(column, static_cast<int>(row) + 3, text);
  office::Sheet& second = *book->GetSheet(1);
  for (size_t row = 0; row < insurance.size(); ++row)
    for (size_t column = 0; column < insurance[row].size(); ++column)
      second.SetCellText(static_cast<int>(column), static_cast<int>(row) + 2, insurance[row][column]);
  return book->SaveAs(target, error) ? "" : error;
}

}  // namespace velquor::testing
