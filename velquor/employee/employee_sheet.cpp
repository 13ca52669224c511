/*
 * Lays out employees both in a grid on screen and in a workbook sheet, with the same titles and
 * the same naming of codes. ReadEmployeePerson turns a JSON employee into plain texts, and a
 * CodeNameCache turns the sex and document type codes into names. The grid starts with a check-box
 * column that the sheet lacks, so the person and type columns sit one place further left in the
 * sheet. The content of the type cells comes from the caller's TypeCellText.
 */
#include "velquor/employee/employee_sheet.h"

#include "common/dictionary_tables.h"
#include "grid/adv_string_grid.h"
#include "office/sheet.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/sheet_width_units.h"

namespace velquor {

namespace {

// Widths and titles are read by the same index up to kEmployeeFixedColumns, so a new fixed column
// needs an entry in both arrays and one in kSheetWidths.
constexpr int kGridWidths[] = {40, 100, 60, 130, 180, 90, 120};
constexpr const char* kEmployeeListTitles[] = {"", "姓名", "性别", "证件类型", "证件号码", "分组", "单位编号"};
constexpr int kGridTypeWidth = 150;
// One entry fewer than the grid, as there is no check box; the values are divided by
// kSheetWidthUnitsPerCharacter before use.
constexpr int kSheetWidths[] = {3600, 1200, 3450, 5000, 4000, 5000};
constexpr int kSheetTypeWidth = 5000;

const std::string& PersonGenderText(const std::string& code, CodeNameCache& names) {
  // The letter keeps sexes and document types apart in the shared cache, where the same code may
  // stand for either.
  return names.Of('g', code, [&] { return GenderName(code); });
}

const std::string& PersonDocumentTypeText(const std::string& code, CodeNameCache& names) {
  return names.Of('z', code, [&] { return CodeName(common::GetDictZjlx, code); });
}

}  // namespace

EmployeePerson ReadEmployeePerson(const nlohmann::json& employee) {
  // The values follow the member order of EmployeePerson. All are strings, so a swapped pair would
  // still compile.
  return {RecordText(employee, "xm"),   RecordText(employee, "xb"),       RecordText(employee, "zjlx"),
          RecordText(employee, "zjhm"), RecordText(employee, "fullname"), RecordText(employee, "dwbhs")};
}

void SetEmployeeGridColumns(grid::TAdvStringGrid& grid, const std::vector<std::string>& types) {
  for (int col = 0; col < kEmployeeFixedColumns; ++col) {
    grid.SetColWidths(col, kGridWidths[col]);
    grid.SetCells(col, 0, kEmployeeListTitles[col]);
  }
  // Type columns follow the seven fixed ones: the third type, i = 2, gets column 9.
  for (size_t i = 0; i < types.size(); ++i) {
    grid.SetColWidths(kEmployeeFixedColumns + static_cast<int>(i), kGridTypeWidth);
    grid.SetCells(kEmployeeFixedColumns + static_cast<int>(i), 0, CodeName(common::GetDictXzlx, types[i]));
  }
}

// Column 0 is left untouched, so the row's check box keeps its state.
void SetEmployeeGridCells(grid::TAdvStringGrid& grid, int row, const EmployeePerson& person, CodeNameCache& names) {
  grid.SetCells(1, row, person.name);
  grid.SetCells(2, row, PersonGenderText(person.gender, names));
  grid.SetCells(3, row, PersonDocumentTypeText(person.documentType, names));
  grid.SetCells(4, row, person.documentNumber);
  grid.SetCells(5, row, person.group);
  grid.SetCells(6, row, person.units);
}

void SetEmployeeGridCells(grid::TAdvStringGrid& grid, int row, const nlohmann::json& employee, CodeNameCache& names) {
  SetEmployeeGridCells(grid, row, ReadEmployeePerson(employee), names);
}

void WriteEmployeeSheet(office::Sheet& sheet, const nlohmann::json& employees, const std::vector<std::string>& types,
                        const TypeCellText& typeCell) {
  for (int col = 0; col < kEmployeeFixedColumns - 1; ++col) {
    // The title index is one ahead to skip the check box: sheet column 0 gets "姓名".
    sheet.SetCellText(col, 0, kEmployeeListTitles[col + 1]);
    sheet.SetColumnWidth(col, kSheetWidths[col] / kSheetWidthUnitsPerCharacter);
  }
  const int firstType = kEmployeeFixedColumns - 1;
  for (size_t i = 0; i < types.size(); ++i) {
    sheet.SetCellText(firstType + static_cast<int>(i), 0, CodeName(common::GetDictXzlx, types[i]));
    sheet.SetColumnWidth(firstType + static_cast<int>(i), kSheetTypeWidth / kSheetWidthUnitsPerCharacter);
  }
  int r = 1;
  // One cache serves the whole sheet, so employees who share a code share its name.
  CodeNameCache names;
  for (const auto& employee : employees) {
    const EmployeePerson person = ReadEmployeePerson(employee);
    // The array holds pointers and copies nothing, so person must live until the row is written
    // and the cache's texts must stay in place as well.
    const std::string* cells[] = {&person.name,           &PersonGenderText(person.gender, names),
                                  &PersonDocumentTypeText(person.documentType, names), &person.documentNumber,
                                  &person.group,          &person.units};
    for (int col = 0; col < kEmployeeFixedColumns - 1; ++col) sheet.SetCellText(col, r, *cells[col]);
    for (size_t i = 0; i < types.size(); ++i) {
      const std::string text = typeCell(employee, i);
      // An empty text leaves the cell unwritten.
      if (!text.empty()) sheet.SetCellText(firstType + static_cast<int>(i), r, text);
    }
    ++r;
  }
}

}  // namespace velquor
