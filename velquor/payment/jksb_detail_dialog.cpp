/*
 * Reports a debit run as four counts and a grid with one row per failed item. FormCreate builds
 * the grid and decides which columns the area sees, Fill writes counts and rows, and FormDestroy
 * stores the column widths under the layout name they were set up with. Fill uses the grid without
 * a null check, so FormCreate has to have run before it. The title array fixes the column order
 * that the cell builder, the column constants and the alignment handler rely on.
 */
#include "velquor/payment/jksb_detail_dialog.h"

#include <algorithm>
#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmJksbDetail_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "velquor/core/area_values.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/payment/label_row.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

constexpr char kJksbDetailLayoutName[] = "view_JksbDetail2";
// These are zero-based positions in kDebitFailureTitles: 6 is 险种类型, 7 is 征收项目 and 8 is 征收品目.
// Moving a title means changing them too.
constexpr int kDetailColXzlx = 6;
constexpr int kDetailColZsxm = 7;
constexpr int kDetailColZspm = 8;
constexpr int kAlternativeWidth = 180;
const std::array<common::TGridTitle, 11> kDebitFailureTitles = {{{180, "失败原因"},
                                                                {120, "应缴费款(元)"},
                                                                {120, "滞纳金金额(元)"},
                                                                {120, "费款所属期起"},
                                                                {120, "费款所属期止"},
                                                                {110, "缴费期限"},
                                                                {180, "险种类型"},
                                                                {180, "征收项目"},
                                                                {180, "征收品目"},
                                                                {150, "应征凭证序号"},
                                                                {150, "应征凭证明细序号"}}};

// Returns the cells in the order of kDebitFailureTitles, so a new column needs an entry at the
// same position in both. Amounts are formatted with grouping, and the names in columns 6 to 8 are
// looked up from the row's codes. All three are filled even where the area hides some of them.
std::array<std::string, 11> FailureCells(const nlohmann::json& row) {
  const std::string zsxm = rtl::JsonMemberText(row, "zsxmDm");
  const std::string zspm = rtl::JsonMemberText(row, "zspmDm");
  return {rtl::JsonMemberText(row, "kkfhmc"),
          common::GroupedAmountText(MemberAmount(row, "qfje")),
          common::GroupedAmountText(MemberAmount(row, "znjje")),
          rtl::JsonMemberText(row, "skssqq"),
          rtl::JsonMemberText(row, "skssqz"),
          rtl::JsonMemberText(row, "jkqx"),
          InsuranceTypeName(rtl::JsonMemberText(row, "sbjbjgDm"), zsxm, zspm, rtl::JsonMemberText(row, "zszmDm")),
          LevyItemName(zsxm, "", 0),
          LevyItemName(zsxm, zspm, 1),
          rtl::JsonMemberText(row, "yzpzxh"),
          rtl::JsonMemberText(row, "yzpzmxxh")};
}

}  // namespace

TFrmJksbDetail::TFrmJksbDetail(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmJksbDetail(*this);
}

const vcl::TComponentClass& TFrmJksbDetail::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmJksbDetail>("TFrmJksbDetail", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmJksbDetail::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmJksbDetail::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdFailures");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid_->SetColCount(static_cast<int>(kDebitFailureTitles.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kJksbDetailLayoutName, kDebitFailureTitles);
  // An area shows either the insurance type or the levy item pair. With "Y" the widths of columns
  // 6, 7 and 8 become 180, 0, 0, otherwise 0, 180, 180. Width 0 hides a column without shifting
  // the indexes of those after it. This follows ApplyGridTitles so that the area's choice has the
  // last word.
  const bool typeColumn = rtl::SameText(AreaDifferValue("showXzlx"), "Y");
  grid_->SetColWidths(kDetailColXzlx, typeColumn ? kAlternativeWidth : 0);
  grid_->SetColWidths(kDetailColZsxm, typeColumn ? 0 : kAlternativeWidth);
  grid_->SetColWidths(kDetailColZspm, typeColumn ? 0 : kAlternativeWidth);
  // Titles are centred; below them the two amount columns, 1 and 2, are right-aligned so that
  // their digits line up, and the rest are left-aligned.
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0) h = vcl::taCenter;
    else h = col == 1 || col == 2 ? vcl::taRightJustify : vcl::taLeftJustify;
  };
}

void TFrmJksbDetail::FormDestroy(vcl::TObject* sender) {
  // Storing the widths is a convenience, so a standard exception is logged and the base class
  // still gets its FormDestroy.
  try {
    common::SaveGridColumnWidths(*grid_, kJksbDetailLayoutName, kDebitFailureTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmJksbDetail.FormDestroy]") + e.what());
  }
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmJksbDetail::Fill(int total, int processing, const nlohmann::json& failures) {
  // Anything but an array, null included, counts as no failures.
  const int failed = failures.is_array() ? static_cast<int>(failures.size()) : 0;
  lblTotal->SetCaption(std::to_string(total));
  // Success is what remains: 10 in total with 3 failed and 2 processing gives 5. If the parts
  // exceed the total, as with 3, 2 and 2, the -1 is shown as 0.
  lblSuccess->SetCaption(std::to_string(std::max(total - failed - processing, 0)));
  lblFail->SetCaption(std::to_string(failed));
  lblClzCount->SetCaption(std::to_string(processing));
  LayOutLabelRow(*lblTotal->Parent());
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(failed + 1);
  // A VCL grid needs fewer fixed rows than rows, so the title row is fixed only when data rows
  // follow it. The row count is set first for the same reason.
  grid_->SetFixedRows(failed > 0 ? 1 : 0);
  for (int i = 0; i < failed; ++i) {
    const auto cells = FailureCells(failures[i]);
    // Row 0 holds the titles, so failure i goes to grid row i + 1.
    for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col), i + 1, cells[col]);
  }
}

void TFrmJksbDetail::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void ShowJksbDetail(int total, int processing, const nlohmann::json& failures) {
  auto* dialog = vcl::Create<TFrmJksbDetail>(nullptr);
  dialog->Fill(total, processing, failures);
  dialog->ShowModal();
  dialog->Free();
}

}  // namespace velquor
