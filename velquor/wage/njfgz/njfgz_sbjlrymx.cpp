/*
 * Lays out a declaration's rows with one line per person, for the grid and the exported sheet.
 * Titles, widths, cells and the column numbers in the class declaration rely on one zero-based
 * order, so a new column must be added to them together. The paging count follows the view's
 * filters, while the totals use a condition of their own.
 */
#include "velquor/wage/njfgz/njfgz_sbjlrymx.h"

#include "grid/adv_string_grid.h"
#include "office/sheet.h"
#include "velquor/wage/njfgz/njfgz_sbjlmx_view.h"
#include "velquor/wage/wage_detail_cells.h"

namespace velquor {

namespace {

constexpr int kOldWageColumn = 3;

// The former wage's title by the declaration's type; other types have none.
std::string OldWageTitle(int32_t declareType) {
  switch (declareType) {
    case 0:
      return "上年工资（元）";
    case 1:
    case 3:
      return "原缴费工资（元）";
    case 2:
      return "原申报工资（元）";
    default:
      return "";
  }
}

}  // namespace

void TNjfgz_sbjlrymx::BuildTitles() {
  titles_ = {{100, "姓名"},       {150, "证件类型"},
             {200, "证件号码"},   {140, OldWageTitle(view_.Record().GetDeclareType())},
             {140, "新缴费工资（元）"}, {100, "生效年月起"},
             {100, "生效年月止"}, {100, "状态"},
             {240, "失败原因"}};
}

void TNjfgz_sbjlrymx::CreateGrid() {
  TNjfgz_sbjlmxProxy::CreateGrid();
  grid_->SetColWidths(7, 100);
  grid_->SetColWidths(8, 240);
}

int32_t TNjfgz_sbjlrymx::CountRows() { return view_.Wages().CountRecordPersonDetails(&view_.Condition()); }

std::string TNjfgz_sbjlrymx::GetTemplatePath() { return TemplateNamed("新缴费工资申报_人员明细.xlsx"); }

// Three counts of the serial number's rows: all, accepted, refused.
WageDetailTotals TNjfgz_sbjlrymx::GetTotals() {
  // A separate condition keeps the search filters out of the totals. States 1 and 2 match the
  // codes of the view's result box; a row in neither state counts in the total alone.
  rtl::ComPtr<host::Injfgz_qc> condition;
  view_.Wages().NewQueryCondition(condition);
  condition->SetYblsh(view_.Yblsh());
  WageDetailTotals totals;
  totals.total = view_.Wages().CountRecordPersonDetails(condition.Get());
  condition->SetStateFilter(1);
  totals.succeeded = view_.Wages().CountRecordPersonDetails(condition.Get());
  condition->SetStateFilter(2);
  totals.failed = view_.Wages().CountRecordPersonDetails(condition.Get());
  return totals;
}

void TNjfgz_sbjlrymx::QueryRows(rtl::ComPtr<host::Injfgz_mxItems>& rows, host::Injfgz_qc* condition,
                                host::IProgressView* progress) {
  view_.Wages().QueryRecordPersonDetails(rows, condition, progress);
}

std::vector<WageDetailCell> TNjfgz_sbjlrymx::RowCells(host::Injfgz_mxItem& row) {
  // Six cells follow those of PersonCells, in the order of titles_, which puts the result at index
  // 7, the value of StatusColumn.
  std::vector<WageDetailCell> cells = PersonCells(row);
  cells.push_back(OldWageCell(row.GetOldWage()));
  cells.push_back(AmountCell(row.GetNewWage()));
  cells.push_back(TextCell(MonthFrom(row)));
  cells.push_back(TextCell(MonthTo(row)));
  cells.push_back(TextCell(ResultText(row)));
  cells.push_back(TextCell(FailReason(row)));
  return cells;
}

void TNjfgz_sbjlrymx::PrepareSheet(office::Sheet& sheet) {
  const int32_t type = view_.Record().GetDeclareType();
  // Type 0, for example, writes 上年工资（元） into column 3 of row 0; types other than 0 and 2 keep the
  // template's heading.
  if (type == 0 || type == 2) sheet.SetCellText(kOldWageColumn, 0, OldWageTitle(type));
}

}  // namespace velquor
