/*
 * Shows one grid row per group of items and submits one declaration per group, in order, until one
 * fails. SetUp has to run before the dialog is shown, because FormShow fills the grid and chooses
 * the tick behaviour from the stored groups and mode. Each successful declaration goes straight
 * into the caller's array and raises the count, which the outcome message and the return value of
 * ShowHdsbfsqr are both taken from.
 */
#include "velquor/declaration/hdsbfsqr_dialog.h"

#include <array>
#include <memory>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmHdsbfsqr_bind.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/dialog_grid.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

// The same name is used to apply the titles and to save the column widths, so the two calls must
// keep sharing it.
constexpr char kHdsbfsqrLayoutName[] = "hdsbfsqr";
constexpr int kTickPanelHidden = 10;
// The values are used as grid column indexes, so their order must match kGroupTitles.
enum HdsbfsqrColumn { kColGroupNo, kColItemCount, kColTaxOffice, kColDataSource, kColGroupAmount };
const std::array<common::TGridTitle, 5> kGroupTitles{
    {{50, "序号"}, {140, "未申报信息条数"}, {200, "主管税务机关"}, {100, "数据来源"}, {180, "应缴费额合计（元）"}}};

// Row 0, the titles, is centred in each column. Below it amounts stand right, the tax office left
// and the rest centred.
vcl::TAlignment ColumnAlignment(int row, int col) {
  if (row == 0 || col == kColGroupNo || col == kColItemCount || col == kColDataSource) return vcl::taCenter;
  return col == kColGroupAmount ? vcl::taRightJustify : vcl::taLeftJustify;
}

}  // namespace

TFrmHdsbfsqr::TFrmHdsbfsqr(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmHdsbfsqr(*this);
}

const vcl::TComponentClass& TFrmHdsbfsqr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmHdsbfsqr>("TFrmHdsbfsqr", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmHdsbfsqr::LoadLayout() { LoadVelquorLayout(*this); }

// The groups are copied, but the array is kept as a pointer, so the caller's array must live until
// the dialog is done.
void TFrmHdsbfsqr::SetUp(const host::RcsbMxGroups& groups, nlohmann::json& submitted, int mode) {
  groups_ = groups;
  submitted_ = &submitted;
  mode_ = mode;
}

void TFrmHdsbfsqr::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grid");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = ColumnAlignment(row, col);
  };
  SetUpDialogGrid(*grid_, static_cast<int>(kGroupTitles.size()));
  common::ApplyGridTitles(*grid_, kHdsbfsqrLayoutName, kGroupTitles);
  submittedCount_ = 0;
}

void TFrmHdsbfsqr::FormDestroy(vcl::TObject* sender) {
  // Widths are saved before the inherited handler runs; the check covers a form whose FormCreate
  // did not get as far as making the grid.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kHdsbfsqrLayoutName, kGroupTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmHdsbfsqr::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  FillGrid();
  // In mode 4 the submit button stays off until the box is ticked. In any other mode it is on at
  // once, the box is hidden and its panel shrinks to 10.
  const bool ticked = mode_ == kTickedDeclarationMode;
  chkInsure->SetVisible(ticked);
  chkInsure->SetChecked(false);
  btnLjtj->SetEnabled(!ticked);
  if (!ticked) pnlTick->SetHeight(kTickPanelHidden);
}

void TFrmHdsbfsqr::FillGrid() {
  HdsbRowNames names;
  int items = 0;
  grid_->SetRowCount(static_cast<int>(groups_.size()) + 1);
  for (size_t g = 0; g < groups_.size(); ++g) {
    host::IRcsbMxItems& group = *groups_[g];
    const int row = static_cast<int>(g) + 1;
    // The sum is over GetZje of the items: two items of 100 and 50.5 make 150.5 for the group.
    double amount = 0;
    for (int32_t i = 0; i < group.GetCount(); ++i) amount += group.GetItem(i)->GetZje();
    items += group.GetCount();
    // Office and data source are read from the first item and stand for the whole group. An empty
    // group still gets its row, with both cells blank and a count of 0.
    rtl::ComPtr<host::IRcsbMx> first = group.GetCount() > 0 ? group.GetItem(0) : nullptr;
    grid_->SetCells(kColGroupNo, row, std::to_string(row));
    grid_->SetCells(kColItemCount, row, std::to_string(group.GetCount()));
    grid_->SetCells(kColTaxOffice, row, first != nullptr ? names.TaxOffice(*first) : "");
    grid_->SetCells(kColDataSource, row,
                    first != nullptr ? DataSourceName(ItemText(*first, &host::IRcsbMx::GetSjly)) : "");
    grid_->SetCells(kColGroupAmount, row, common::GroupedAmountText(amount));
  }
  lblHint->SetCaption(" 温馨提示：您本次共勾选 " + std::to_string(items) + " 条未申报信息，一共将产生 " +
                      std::to_string(groups_.size()) + " 笔申报");
}

// Unticking turns the button off again.
void TFrmHdsbfsqr::chkInsureClick(vcl::TObject*) { btnLjtj->SetEnabled(chkInsure->Checked()); }

void TFrmHdsbfsqr::btnLjtjClick(vcl::TObject*) {
  btnLjtj->SetEnabled(false);
  rtl::ComPtr<host::IHdsbMgr> manager = common::GetIHdsbMgr();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  {
    // The inner block ends the wait hint before TellOutcome opens its message.
    common::TWaitHint hint("报表发送中");
    submittedCount_ = 0;
    for (const auto& group : groups_) {
      nlohmann::json declaration = {{"sbms", mode_}};
      // Groups after a failure are not tried, while those already submitted stay counted and stay
      // in the caller's array.
      if (!manager->SubmitDeclaration(djxh, group.Get(), declaration, nullptr, 0)) break;
      ++submittedCount_;
      submitted_->push_back(std::move(declaration));
    }
  }
  TellOutcome();
  btnLjtj->SetEnabled(true);
  // Set even when nothing was submitted, so a caller learns the outcome from the count and not
  // from the modal result.
  SetModalResult(vcl::mrOk);
}

void TFrmHdsbfsqr::TellOutcome() {
  const int groups = static_cast<int>(groups_.size());
  std::string reason;
  common::GetIHdsbMgr()->GetErrorText(reason);
  std::string text = "提交成功";
  if (submittedCount_ == 0) {
    text = "提交失败，" + reason;
  } else if (submittedCount_ < groups) {
    // Groups never tried count as failed: with 5 groups and a failure at the third, the text says
    // 5 in all, 2 succeeded, 3 failed.
    text = "本次共提交申报" + std::to_string(groups) + "条" + "\r\n" + "成功" + std::to_string(submittedCount_) + "条" +
           "\r\n" + "失败" + std::to_string(groups - submittedCount_) + "条，原因：" + reason;
  }
  common::GetIUIService()->ShowInfo(text, 0);
}

void TFrmHdsbfsqr::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

int ShowHdsbfsqr(const host::RcsbMxGroups& groups, nlohmann::json& submitted, int mode) {
  // Created without an owner, so the smart pointer alone frees the dialog; the count is read
  // before that happens.
  std::unique_ptr<TFrmHdsbfsqr, vcl::Freer> dialog(vcl::Create<TFrmHdsbfsqr>(nullptr));
  dialog->SetUp(groups, submitted, mode);
  dialog->ShowModal();
  return dialog->SubmittedCount();
}

}  // namespace velquor
