/*
 * Shows the outcome of a query: the total and page count go to the pager, and one page of rows
 * goes into the grid, with grid row 0 left above the data.
 */
#include "velquor/employee/registration_pages.h"

#include <string>

#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "velquor/core/paging.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/core/record_text.h"

namespace velquor {

void ShowQueryTotal(TPaging& paging, int32_t total) {
  paging.FRecordCount = total;
  paging.lblPageRecCount->SetCaption("共" + std::to_string(total) + "条记录");
  // The page count depends on FRecordCount, so the total is stored first and the jump to page 1
  // comes last.
  paging.CalcPageCount();
  paging.GotoPage(1);
}

nlohmann::json FillPageGrid(grid::TAdvStringGrid& grid, nlohmann::json answer, int rowHeight,
                            const std::function<void(const nlohmann::json& row, int gridRow)>& fill) {
  nlohmann::json rows = answer.is_array() ? std::move(answer) : nlohmann::json::array();
  rtl::UpdateScope update(grid);
  ResetToHiddenDataRow(grid);
  // Three records need four grid rows; with none, the grid stays as the reset left it.
  if (!rows.empty()) grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t index = 0; index < rows.size(); ++index) {
    const int r = static_cast<int>(index) + 1;
    grid.SetRowHeights(r, rowHeight);
    fill(rows[index], r);
  }
  return rows;
}

bool ResultRefused(const nlohmann::json& row) {
  // A code of "10001" counts as refused, an empty one does not.
  const std::string code = RecordText(row, "code");
  return !code.empty() && code != "00000";
}

void ToggleQueryPanel(bool& expanded, vcl::TControl& panel, vcl::TLabel& label, int expandedHeight,
                      int collapsedHeight) {
  expanded = !expanded;
  panel.SetHeight(expanded ? expandedHeight : collapsedHeight);
  label.SetCaption(expanded ? "收起查询条件" : "展开查询条件");
  panel.Invalidate();
}

}  // namespace velquor
