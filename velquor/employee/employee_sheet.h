#pragma once
// The employee lists' grid columns and workbook sheet: name, gender, document type, number, group and
// unit numbers, then one column per insurance type of the company, each list deciding what a type's
// cell shows (a tick, a stop date).

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace grid {
class TAdvStringGrid;
}  // namespace grid
namespace office {
class Sheet;
}  // namespace office

namespace velquor {

class CodeNameCache;

// Grid columns before the insurance types: the check box, then the six person columns.
inline constexpr int kEmployeeFixedColumns = 7;

// The members of an employee row shown in the six person columns, as codes where the list shows names.
struct EmployeePerson {
  std::string name;            // xm
  std::string gender;          // xb, a code
  std::string documentType;    // zjlx, a code
  std::string documentNumber;  // zjhm
  std::string group;           // fullname, the group's path
  std::string units;           // dwbhs
};

EmployeePerson ReadEmployeePerson(const nlohmann::json& employee);

// Writes the widths and titles of the check-box column, the six person columns and one column per type.
void SetEmployeeGridColumns(grid::TAdvStringGrid& grid, const std::vector<std::string>& types);
// Writes the six person cells of a row from column 1; names holds the genders and document types named so
// far.
void SetEmployeeGridCells(grid::TAdvStringGrid& grid, int row, const EmployeePerson& person, CodeNameCache& names);
void SetEmployeeGridCells(grid::TAdvStringGrid& grid, int row, const nlohmann::json& employee, CodeNameCache& names);

// The text of an insurance type's cell (index into the types) for the employee.
using TypeCellText = std::function<std::string(const nlohmann::json& employee, size_t type)>;
// Row 0 the titles and widths, one row per employee from row 1.
void WriteEmployeeSheet(office::Sheet& sheet, const nlohmann::json& employees, const std::vector<std::string>& types,
                        const TypeCellText& typeCell);

}  // namespace velquor
