/*
 * Lists several vouchers in a grid and pays the one whose action cell is clicked, through the
 * printer callback given to SetVouchers. SetVouchers must run before the dialog is shown, because
 * FormShow builds the rows from the stored vouchers. The text in the action column doubles as the
 * unpaid mark: FormShow writes it, GridClickCell blanks it once a payment is recorded, and
 * AnyUnpaid reads it when the dialog is about to close.
 */
#include "velquor/payment/multi_dzsphm_dialog.h"

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmMultiDzsphm_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/payment_json.h"
#include "velquor/payment/voucher_dataset.h"

namespace velquor {

namespace {

constexpr char kMultiSlipLayoutName[] = "view_multi_dzsphm";
// This and kSlipColState are zero-based positions in kSlipTitles and must follow any change of its
// order.
constexpr int kSlipColAction = 4;
constexpr int kSlipColState = 3;
constexpr char kPayLink[] = "打印缴费";
const std::array<common::TGridTitle, 5> kSlipTitles = {
    {{50, "序号"}, {200, "电子税票号码"}, {200, "应缴税额（元）"}, {85, "缴费状态"}, {85, "操作"}}};

}  // namespace

TFrmMultiDzsphm::TFrmMultiDzsphm(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmMultiDzsphm(*this);
}

const vcl::TComponentClass& TFrmMultiDzsphm::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmMultiDzsphm>("TFrmMultiDzsphm", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmMultiDzsphm::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmMultiDzsphm::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdDzsphm");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->SetColCount(static_cast<int>(kSlipTitles.size()));
  // Just the heading row for now; FormShow sets the real count once the vouchers are known.
  grid_->SetRowCount(1);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kMultiSlipLayoutName, kSlipTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0 || col >= kSlipColState) h = vcl::taCenter;
    else h = col == 2 ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kSlipColAction; },
                               {.underlined = true, .handOnlyOverText = true});
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { GridClickCell(row, col); };
  lblHint->SetCaption("  温馨提示：存在多个电子税票号码，单次只能缴纳一个电子税票号码，请选择电子税票号码进行缴费。");
  OnCloseQuery = [this](vcl::TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

void TFrmMultiDzsphm::SetVouchers(nlohmann::json vouchers, VoucherPrinter print) {
  vouchers_ = std::move(vouchers);
  print_ = std::move(print);
}

void TFrmMultiDzsphm::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  grid_->SetRowCount(static_cast<int>(vouchers_.size()) + 1);
  // A grid must have more rows than fixed rows, so with no vouchers, where the row count is 1, the
  // heading row cannot be fixed.
  grid_->SetFixedRows(vouchers_.empty() ? 0 : 1);
  for (size_t i = 0; i < vouchers_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    grid_->SetCells(0, row, std::to_string(row));
    // A voucher is itself an array: the slip number comes from its first element, while the total
    // is worked out from the whole voucher.
    grid_->SetCells(1, row, rtl::JsonMemberText(vouchers_[i][0], "dzsphm"));
    grid_->SetCells(2, row, common::GroupedAmountText(VoucherTotal(vouchers_[i])));
    grid_->SetCells(kSlipColState, row, "未缴费");
    grid_->SetCells(kSlipColAction, row, kPayLink);
  }
}

void TFrmMultiDzsphm::FormDestroy(vcl::TObject* sender) {
  // A failure to save the widths is logged and swallowed, so that the base class still gets its
  // FormDestroy call.
  try {
    common::SaveGridColumnWidths(*grid_, kMultiSlipLayoutName, kSlipTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmMultiDzsphm.FormDestroy]") + e.what());
  }
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmMultiDzsphm::GridClickCell(int row, int col) {
  // Row 0 holds the headings, so grid row 1 is voucher 0. Clicks elsewhere, or made without a
  // printer callback, are ignored.
  if (row < 1 || col != kSlipColAction || !print_ || row > static_cast<int>(vouchers_.size())) return;
  // A blank action cell means this voucher was already paid here, which stops a second payment by
  // another click.
  if (rtl::Trim(grid_->Cells(kSlipColAction, row)).empty()) return;
  std::string err;
  bool recorded = false;
  if (!PayVoucherFromPreview(vouchers_[static_cast<size_t>(row - 1)], print_, err, recorded)) {
    common::GetIUIService()->ShowWarning(err, 0);
    return;
  }
  // The call can succeed without a payment being recorded; the row then stays unpaid and can be
  // clicked again.
  if (!recorded) return;
  grid_->SetCells(kSlipColState, row, "已缴费");
  grid_->SetCells(kSlipColAction, row, "");
  grid_->Invalidate();
}

bool TFrmMultiDzsphm::AnyUnpaid() const {
  for (int row = 1; row < grid_->RowCount(); ++row) {
    if (!rtl::Trim(grid_->Cells(kSlipColAction, row)).empty()) return true;
  }
  return false;
}

void TFrmMultiDzsphm::FormCloseQuery(vcl::TObject*, bool& canClose) {
  // The question comes up just when something is unpaid, and answering no keeps the dialog open.
  canClose = !AnyUnpaid() || common::GetIUIService()->AskYesNo("存在未缴费的电子税票号码，是否确定关闭当前页面？", 0);
}

void TFrmMultiDzsphm::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void ShowMultiDzsphm(const nlohmann::json& vouchers, const VoucherPrinter& print) {
  auto* dialog = vcl::Create<TFrmMultiDzsphm>(nullptr);
  // SetVouchers takes its arguments by value, so the dialog works on its own copy and the caller's
  // vouchers stay unchanged.
  dialog->SetVouchers(vouchers, print);
  dialog->ShowModal();
  dialog->Free();
}

}  // namespace velquor
