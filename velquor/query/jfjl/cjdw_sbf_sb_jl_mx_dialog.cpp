/*
 * Shows the detail rows of one construction-project declaration in a modal grid. The show function
 * creates the form, whose FormCreate builds the grid, then has it filled and waits until the user
 * closes it. Codes are turned into names as each row is written, and the first row's data source
 * decides which columns are visible. A static initializer at the end files the show function in
 * the shared dialog table, through which other views can open it.
 */
#include "velquor/query/jfjl/cjdw_sbf_sb_jl_mx_dialog.h"

#include <memory>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "controls/brel_panel.h"
#include "forms/FrmCjdwSbfSbJlMx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/core/record_text.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/detail_grid.h"
#include "velquor/core/detail_numbers.h"
#include "velquor/core/refund_code_names.h"
#include "velquor/core/shared_dialogs.h"

namespace velquor {

namespace {

// Used both to create the grid and to save its column widths, so the two must keep the same name.
constexpr char kConstructionDetailGridSection[] = "FrmCjdwSbfSbJlMx_102";
// These three count from 0 in the title list below and must follow any change of its order.
constexpr int kNoticeColumn = 3;
constexpr int kNoticeDateColumn = 4;
constexpr int kPaymentKindColumn = 14;

// The 17 titles match the cells of WriteRow by position.
const common::TGridTitle kConstructionDetailTitles[] = {
    {40, "序号"},          {120, "单位编号"},       {180, "工程项目编号"}, {180, "征集通知流水号"},
    {120, "征集有效日期"}, {120, "费款所属期起"},   {120, "费款所属期止"}, {140, "缴费基数（元）"},
    {90, "费率"},          {140, "应缴费额（元）"}, {180, "征收项目"},     {180, "征收品目"},
    {180, "征收子目"},     {100, "数据来源"},       {100, "缴费类型"},     {180, "主管税务机关"},
    {180, "社保经办机构"},
};

}  // namespace

TFrmCjdwSbfSbJlMx::TFrmCjdwSbfSbJlMx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmCjdwSbfSbJlMx(*this);
}

const vcl::TComponentClass& TFrmCjdwSbfSbJlMx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmCjdwSbfSbJlMx>("TFrmCjdwSbfSbJlMx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmCjdwSbfSbJlMx::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmCjdwSbfSbJlMx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  InitGrid();
}

void TFrmCjdwSbfSbJlMx::InitGrid() {
  // Columns 7 to 9, the payment base, rate and amount due, are aligned to the right.
  grid_ = CreateDetailGrid(
      this, pnlGrid, "gridDetail", kConstructionDetailGridSection, kConstructionDetailTitles,
      {.centreFirstColumn = true, .firstRight = 7, .lastRight = 9, .dataFontColor = kHouseTextColor});
}

void TFrmCjdwSbfSbJlMx::Fill(const nlohmann::json& rows, const std::string& zgswjgDm) {
  const nlohmann::json none = nlohmann::json::array();
  // Anything but an array is treated as empty, leaving just the title row. The empty array is a
  // named local because details refers to it until the method ends.
  const nlohmann::json& details = rows.is_array() ? rows : none;
  rtl::UpdateScope update(*grid_);
  if (!details.empty()) {
    // The tax authority's own rows carry no levy notice; the first row decides for all.
    if (RecordText(details[0], "sjly") == "01") {
      grid_->SetColWidths(kNoticeColumn, 0);
      grid_->SetColWidths(kNoticeDateColumn, 0);
    } else {
      // Both widths are set again, so columns hidden by an earlier Fill come back when the new
      // rows need them.
      grid_->SetColWidths(kNoticeColumn, 180);
      grid_->SetColWidths(kNoticeDateColumn, 120);
    }
    grid_->SetColWidths(kPaymentKindColumn, 100);
  }
  // One row more than the details for the titles: three details give four rows. The title row is
  // fixed only when data follows it.
  grid_->SetRowCount(static_cast<int>(details.size()) + 1);
  if (!details.empty()) grid_->SetFixedRows(1);
  // The office is the same for the whole record, so its name is looked up once and passed to each
  // row.
  const std::string officeName = TaxOfficeName(zgswjgDm);
  for (size_t index = 0; index < details.size(); ++index) {
    WriteRow(static_cast<int>(index) + 1, details[index], officeName);
  }
}

void TFrmCjdwSbfSbJlMx::WriteRow(int row, const nlohmann::json& detail, const std::string& officeName) {
  // Gives three names, for zsxmDm, zspmDm and zszmDm in that order, which fill columns 10 to 12.
  const auto levy =
      LevyItemNames(RecordText(detail, "zsxmDm"), RecordText(detail, "zspmDm"), RecordText(detail, "zszmDm"));
  const std::string cells[] = {
      std::to_string(row),
      RecordText(detail, "dwsbbm"),
      RecordText(detail, "gcxmid"),
      RecordText(detail, "zjtzlsh"),
      RecordText(detail, "zjyxrq"),
      RecordText(detail, "fkssqq"),
      RecordText(detail, "fkssqz"),
      DetailCell(DetailNumber(detail, "jfjs"), common::PlainAmountText),
      RatePercent(DetailNumber(detail, "jfbl")),
      DetailCell(DetailNumber(detail, "yjfe"), common::PlainAmountText),
      levy[0],
      levy[1],
      levy[2],
      DataSourceName(RecordText(detail, "sjly")),
      PaymentKindName(RecordText(detail, "jhsx")),
      officeName,
      AgencyName(RecordText(detail, "sbjbjgDm")),
  };
  // The loop takes its bound from the cell list, not from the grid, so a cell added without a
  // title would be written past the last titled column.
  for (int col = 0; col < static_cast<int>(std::size(cells)); ++col) grid_->SetCells(col, row, cells[col]);
}

void TFrmCjdwSbfSbJlMx::FormDestroy(vcl::TObject* sender) {
  // The grid is missing if the form is destroyed before InitGrid ran. Widths are saved before the
  // base class does its own clean-up.
  if (grid_) common::SaveGridColumnWidths(*grid_, kConstructionDetailGridSection, kConstructionDetailTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void ShowCjdwSbfSbJlMx(const nlohmann::json& rows, const std::string& zgswjgDm) {
  // The form has no owner component, so this pointer alone frees it, also when Fill throws.
  std::unique_ptr<TFrmCjdwSbfSbJlMx, vcl::Freer> dialog(vcl::Create<TFrmCjdwSbfSbJlMx>(nullptr));
  dialog->Fill(rows, zgswjgDm);
  dialog->ShowModal();
}

namespace {
// The construction records view opens it through the kit, filed when the plug-in loads.
[[maybe_unused]] const bool constructionRecordDetailsFiled = (Dialogs().constructionRecordDetails = ShowCjdwSbfSbJlMx, true);
}  // namespace

}  // namespace velquor
