/*
 * Lays out a declaration's rows by person and insurance type, using the view's service and
 * filters. The grid has eleven columns whatever the fee switch says; without it the two fee
 * columns get zero width there and are deleted from the exported sheet. Titles, cells and column
 * numbers share one zero-based order.
 */
#include "velquor/wage/njfgz/njfgz_sbjlxzmx.h"

#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "grid/adv_string_grid.h"
#include "office/sheet.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/njfgz/njfgz_sbjlmx_view.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_detail_cells.h"

namespace velquor {

namespace {

constexpr int kUnitFeeColumn = 7, kPersonalFeeColumn = 8;

// Reads the switch afresh on each call; anything but an exact "Y", such as "y" or an empty value,
// hides the fees.
bool ShowsFees() {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_JFGZ_FEXD", "", value);
  return value == "Y";
}

}  // namespace

void TNjfgz_sbjlxzmx::BuildTitles() {
  titles_ = {{100, "姓名"},       {150, "证件类型"},         {200, "证件号码"},         {140, "险种"},
             {140, "新缴费工资（元）"}, {100, "生效年月起"}, {100, "生效年月止"},
             {160, "费额（单位缴纳）"}, {160, "费额（个人缴纳）"}, {100, "状态"}, {240, "失败原因"}};
}

void TNjfgz_sbjlxzmx::CreateGrid() {
  TNjfgz_sbjlmxProxy::CreateGrid();
  // Zero width instead of fewer columns keeps the result at 9 and the reason at 10, so RowCells
  // need not know the switch.
  const int feeWidth = ShowsFees() ? 160 : 0;
  grid_->SetColWidths(kUnitFeeColumn, feeWidth);
  grid_->SetColWidths(kPersonalFeeColumn, feeWidth);
  grid_->SetColWidths(9, 100);
  grid_->SetColWidths(10, 240);
}

int32_t TNjfgz_sbjlxzmx::CountRows() { return view_.Wages().CountRecordTypeDetails(&view_.Condition()); }

std::string TNjfgz_sbjlxzmx::GetTemplatePath() { return TemplateNamed("新缴费工资申报_险种明细.xlsx"); }

// The service gets the serial number and not the view's condition, so search filters do not change
// the totals.
WageDetailTotals TNjfgz_sbjlxzmx::GetTotals() {
  WageDetailTotals totals;
  view_.Wages().CountRecordTypeDetailsByStatus(view_.Yblsh(), totals.total, totals.succeeded, totals.failed);
  return totals;
}

void TNjfgz_sbjlxzmx::QueryRows(rtl::ComPtr<host::Injfgz_mxItems>& rows, host::Injfgz_qc* condition,
                                host::IProgressView* progress) {
  view_.Wages().QueryRecordTypeDetails(rows, condition, progress);
}

std::vector<WageDetailCell> TNjfgz_sbjlxzmx::RowCells(host::Injfgz_mxItem& row) {
  std::vector<WageDetailCell> cells = PersonCells(row);
  std::string typeCode;
  row.GetTypeCode(typeCode);
  cells.push_back(TextCell(CodeName(common::GetDictXzlx, typeCode)));
  cells.push_back(AmountCell(row.GetNewWage()));
  cells.push_back(TextCell(MonthFrom(row)));
  cells.push_back(TextCell(MonthTo(row)));
  cells.push_back(TextCell(NewWageText(row.GetUnitFee())));
  cells.push_back(TextCell(NewWageText(row.GetPersonalFee())));
  cells.push_back(TextCell(ResultText(row)));
  cells.push_back(TextCell(FailReason(row)));
  return cells;
}

// The fee columns go first, so that the month columns keep their places.
void TNjfgz_sbjlxzmx::TrimSheet(office::Sheet& sheet) {
  // Deleting 7 and 8 moves the result from 9 to 7 and the reason from 10 to 8; the months at 5 and
  // 6 stay put for the base's step.
  if (!ShowsFees()) sheet.DeleteColumns(kUnitFeeColumn, kPersonalFeeColumn);
  TNjfgz_sbjlmxProxy::TrimSheet(sheet);
}

}  // namespace velquor
