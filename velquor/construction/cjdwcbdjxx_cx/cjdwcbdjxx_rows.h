#pragma once
// What the construction projects' registration query shows: the 13 columns of the list and of its
// workbook, a registration's cells, and the detail list of its delays and added amounts.

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "velquor/core/row_names.h"

namespace velquor {

inline constexpr int kCjdwcbdjxxColumns = 13;
inline constexpr int kCjdwcbdjxxDetailColumn = 12;

const std::array<common::TGridTitle, kCjdwcbdjxxColumns>& CjdwcbdjxxTitles();

// Names of the codes, looked up once per code.
class CjdwcbdjxxCellTexts {
public:
  // position: the 1-based place in the whole list; the last cell holds the link "查看详情".
  std::array<std::string, kCjdwcbdjxxColumns> Cells(const nlohmann::json& registration, int64_t position);

private:
  HdsbRowNames names_;
};

// The dialog's rows: every delay of "yqList", then every amount of "jeList" whose "djlx" is not "01",
// "zjje" as "%.2n" of its amount ("" for "-1").
nlohmann::json CjdwcbdjxxDetailRows(const nlohmann::json& detail);
// The detail list's definition (show_detail_list.h).
const nlohmann::json& CjdwcbdjxxDetailDefinition();

}  // namespace velquor
