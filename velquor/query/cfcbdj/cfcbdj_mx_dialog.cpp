/*
 * Shows a list of insurance registrations in a detail grid, one row each, with months, wage and
 * names made ready as text. FormCreate builds the grid, Fill writes the rows into it, and
 * FormDestroy saves the column widths, so Fill must come after FormCreate.
 */
#include "velquor/query/cfcbdj/cfcbdj_mx_dialog.h"

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "controls/brel_panel.h"
#include "forms/FrmCfcbdjMx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/record_text.h"
#include "velquor/core/detail_grid.h"
#include "velquor/core/detail_numbers.h"

namespace velquor {

namespace {

// Names the saved layout in FormCreate and FormDestroy alike; both must use the same one.
constexpr char kDuplicateDetailGridSection[] = "view_cfcbdjmx";
constexpr int kDuplicateDetailWageColumn = 1;

// The order must match the cells array in Fill, and kDuplicateDetailWageColumn points at the wage
// title.
const common::TGridTitle kDuplicateDetailTitles[] = {
    {180, "险种"},     {130, "缴费工资(元)"}, {120, "开始缴费年月"}, {120, "停止缴费年月"}, {150, "参保人员特殊类别"},
    {110, "单位编号"}, {180, "社保经办机构"}, {160, "经办时间"},
};

// Cuts a date to its month: " 2023-05-01" is trimmed and gives "2023-05". Shorter text comes back
// whole.
std::string FirstSeven(const std::string& text) { return rtl::Copy(rtl::Trim(text), 1, 7); }

}  // namespace

std::string StartMonthText(const std::string& ksjfyf) { return FirstSeven(ksjfyf); }

std::string StopMonthText(const std::string& tzjfyf) {
  // A stop month that is empty or only spaces means the registration has no end and reads "长期".
  return rtl::Trim(tzjfyf).empty() ? "长期" : FirstSeven(tzjfyf);
}

std::string WageText(const nlohmann::json& registration) {
  const auto wage = ParsedDetailNumber(registration, "ryjfgz");
  // A wage that yields no number leaves the cell empty instead of showing a zero amount.
  return wage ? common::GroupedAmountText(*wage) : std::string();
}

TFrmCfcbdjMx::TFrmCfcbdjMx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmCfcbdjMx(*this);
}

const vcl::TComponentClass& TFrmCfcbdjMx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmCfcbdjMx>("TFrmCfcbdjMx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmCfcbdjMx::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmCfcbdjMx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // First and last right-aligned column are the same, so only the wage is set to the right.
  grid_ = CreateDetailGrid(this, pnlGrid, "gridDetail", kDuplicateDetailGridSection, kDuplicateDetailTitles,
                           {.firstRight = kDuplicateDetailWageColumn, .lastRight = kDuplicateDetailWageColumn});
}

void TFrmCfcbdjMx::Fill(const nlohmann::json& registrations) {
  // Gives the reference below a named object to bind to when the input is not an array; such input
  // then shows no rows.
  const nlohmann::json none = nlohmann::json::array();
  const nlohmann::json& rows = registrations.is_array() ? registrations : none;
  grid_->SetRowCount(static_cast<int>(rows.size()) + 1);
  // The header is fixed only when a data row follows it, since a grid needs more rows than fixed
  // ones.
  if (!rows.empty()) grid_->SetFixedRows(1);
  int row = 0;
  for (const auto& registration : rows) {
    ++row;
    const std::string cells[] = {
        RecordText(registration, "xzmc"),       WageText(registration),
        StartMonthText(RecordText(registration, "ksjfyf")), StopMonthText(RecordText(registration, "tzjfyf")),
        RecordText(registration, "rycbtslbmc"), RecordText(registration, "dwsbbm"),
        RecordText(registration, "sbjbjgmc"),   RecordText(registration, "jbsj"),
    };
    for (int col = 0; col < static_cast<int>(std::size(cells)); ++col) grid_->SetCells(col, row, cells[col]);
  }
}

void TFrmCfcbdjMx::FormDestroy(vcl::TObject* sender) {
  // The widths are read from the grid before the base class does its own cleanup.
  if (grid_) common::SaveGridColumnWidths(*grid_, kDuplicateDetailGridSection, kDuplicateDetailTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

}  // namespace velquor
