/*
 * Shows whether a unit pays its social insurance by itself or by automatic debit, and lets the
 * user pick the bank agreement for the latter. FormShow clears the view and starts a timer, whose
 * tick fetches the bank settings and then loads the agreements. Each load starts from Reset and
 * ends in ShowAgreements, which decides whether editing is possible. The agreements, the grid rows
 * and the indexes current_ and chosen_ belong together: grid row 1 is agreement 0, and -1 means
 * none.
 */
#include "velquor/payment/payment_mode/payment_mode_view.h"

#include <array>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/sfxy_service_intf.h"
#include "common/intf/yhxx_service_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSbJfMode_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/view_look.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

constexpr char kPaymentModeLayoutName[] = "SbJfMode";
constexpr int kColChoice = 0;
constexpr char kSelfMode[] = "自行申报缴费";
constexpr char kAutomaticMode[] = "自动申报缴费";

const std::array<common::TGridTitle, 4> kBankTitles = {
    {{80, "请选择"}, {260, "银行名称"}, {260, "银行卡号"}, {260, "三方协议号"}}};

// The initializer of this constant registers the view before main code asks for it by menu code;
// the value itself is not read.
[[maybe_unused]] const bool paymentModeViewRegistered = [] {
  RegisterViewClass(&TFrmSbJfMode::StaticClass(), ViewId(kPaymentModeMenuCode));
  return true;
}();

void CentreHorizontally(vcl::TControl& control, int width) { control.SetLeft((width - control.Width()) / 2); }

}  // namespace

TFrmSbJfMode::TFrmSbJfMode(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmSbJfMode(*this);
}

const TViewClass& TFrmSbJfMode::StaticClass() {
  static const auto cls = MakeViewClass<TFrmSbJfMode>("TFrmSbJfMode", &Tfrm_ViewBase::StaticClass());
  return cls;
}

// The grid must exist before FormShow, because Reset sets its row count without a null check.
void TFrmSbJfMode::FormCreate(vcl::TObject*) {
  CentreHorizontally(*lblTitle, ClientWidth());
  CentreHorizontally(*btnOK, ClientWidth());
  CreateGrid();
}

void TFrmSbJfMode::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdSfxy");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid::TGridOptions options = grid_->Options();
  options.Exclude(grid::goRowSelect);
  // Editing is switched on for the whole grid and narrowed down to the choice column by
  // OnCanEditCell below.
  options.Include(grid::goEditing);
  grid_->SetOptions(options);
  grid_->SetColCount(static_cast<int>(kBankTitles.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedCols(1);
  common::ApplyGridTitles(*grid_, kPaymentModeLayoutName, kBankTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == kColChoice ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    // Row 0 is the header, so agreement row - 1 belongs to this row. The upper bound matters when
    // the grid paints a row that agreements_ does not hold, for instance after Reset has emptied
    // it.
    if (row > 0 && row <= static_cast<int>(agreements_.size())) {
      const bool usable = rtl::JsonMemberText(agreements_[static_cast<size_t>(row - 1)], "yxyh") == "1";
      font.SetColor(usable ? kHouseTextColor : kHouseGreyText);
    }
  };
  // Refuses the radio button in rows whose bank is not usable, and in all rows until automatic
  // mode is selected.
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    canEdit = col == kColChoice && RowChoosable(row);
  };
  grid_->OnRadioClick = [this](vcl::TObject*, int, int row) { ChooseRow(row); };
}

void TFrmSbJfMode::FormShow(vcl::TObject*) {
  Reset();
  // The service calls are left to the timer, so this handler returns without waiting for them.
  tmrInit->SetEnabled(true);
}

void TFrmSbJfMode::FormDestroy(vcl::TObject*) {
  // An error while saving the column widths is logged and must not stop the form from being
  // destroyed.
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kPaymentModeLayoutName, kBankTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSbJfMode.FormDestroy]") + e.what());
  }
}

// Puts the view into its empty state: no agreements, no selection, just the header row, and the OK
// button disabled. Paths that end early in ShowAgreements rely on that disabled button.
void TFrmSbJfMode::Reset() {
  agreements_ = nlohmann::json::array();
  lblJffs->SetCaption("");
  lblYhxx->SetCaption("");
  grid_->SetRowCount(1);
  for (vcl::TLabel* label : {lblHasSfxy, lblNosfxy, lblQdxy, lblSfxyError, lblRefresh}) label->SetVisible(false);
  current_ = -1;
  chosen_ = -1;
  rbZxsbjf->SetChecked(false);
  rbZdsbjf->SetChecked(false);
  btnOK->SetEnabled(false);
  automaticCount_ = 0;
}

void TFrmSbJfMode::tmrInitTimer(vcl::TObject*) {
  // Switched off first so that the timer does not fire again while the calls below are running.
  tmrInit->SetEnabled(false);
  {
    // The block closes this progress display before LoadAgreements opens its own. The bank
    // settings are requested first because the load afterwards asks the same service for bank
    // codes and names.
    ProgressDisplay progress("正在处理", 100);
    common::GetIYhxxServiceIntf()->GetYhxxpz(common::GetIKjywrInfo()->GetDjxh(), progress.View(), 100);
  }
  LoadAgreements();
}

void TFrmSbJfMode::lblRefreshClick(vcl::TObject*) { LoadAgreements(); }

// Rebuilds the whole view from the service, at the start, on refresh and after a change. A choice
// the user had made is lost, since its index may no longer fit the new list.
void TFrmSbJfMode::LoadAgreements() {
  Reset();
  nlohmann::json list;
  bool loaded = false;
  {
    ProgressDisplay progress("正在处理", 100);
    loaded = common::GetISfxyServiceIntf()->GetSfxyLb(common::GetIKjywrInfo()->GetDjxh(), list, progress.View(), 100);
  }
  if (!loaded) {
    lblSfxyError->SetVisible(true);
    lblRefresh->SetVisible(true);
    common::GetIUIService()->ShowWarning("单位三方协议获取失败，请重新获取。", 0);
  }
  const auto kinds = common::GetIYhxxServiceIntf()->GetPkyhhbDmList();
  if (list.is_array()) {
    for (const auto& agreement : list) {
      // Agreements in another state are skipped and take no index, so positions in agreements_ can
      // differ from those in the service's list.
      if (rtl::JsonMemberText(agreement, "sfxyztDm") != "02") continue;
      nlohmann::json copy = agreement;
      // yxyh is 1 when the bank code is in the service's list, and 0 when it is not or when there
      // is no list. The grid's colours and RowChoosable depend on it.
      copy["yxyh"] = kinds && kinds->IndexOf(rtl::JsonMemberText(agreement, "yhhbDm")) >= 0 ? "1" : "0";
      if (AllowsBatchDebit(agreement)) {
        ++automaticCount_;
        // The size before the append is the index this agreement is about to get: with two already
        // kept, current_ becomes 2. If several allow batch debit the last one wins, but
        // ShowAgreements then stops before using it.
        current_ = static_cast<int>(agreements_.size());
      }
      agreements_.push_back(std::move(copy));
    }
  }
  ShowAgreements();
}

void TFrmSbJfMode::ShowAgreements() {
  // With two or more debit accounts there is no single current one to switch off, so the grid
  // stays empty and the OK button disabled.
  if (automaticCount_ >= 2) {
    common::GetIUIService()->ShowWarning("查询到当前单位存在多个自动申报缴费账户，系统无法支持修改，请至大厅设置。", 0);
    return;
  }
  if (agreements_.empty()) {
    lblNosfxy->SetVisible(true);
    lblJffs->SetCaption(kSelfMode);
    return;
  }
  if (automaticCount_ == 1) {
    // With a count of exactly 1, current_ is known to be a valid index.
    const nlohmann::json& agreement = agreements_[static_cast<size_t>(current_)];
    lblJffs->SetCaption(kAutomaticMode);
    lblYhxx->SetCaption(
        rtl::Format("自动扣款的税库银三方协议号：%s，银行行别：%s，银行账号：%s",
                    {rtl::JsonMemberText(agreement, "sfxyh"), BankKindName(agreement), rtl::JsonMemberText(agreement, "jkzh")}));
  } else {
    lblJffs->SetCaption(kSelfMode);
  }
  lblHasSfxy->SetVisible(true);
  btnOK->SetEnabled(true);
  FillGrid();
}

std::string TFrmSbJfMode::BankKindName(const nlohmann::json& agreement) const {
  // The name in the agreement is preferred; if it is blank, the bank service looks it up by code.
  std::string name = rtl::JsonMemberText(agreement, "yhhbMc");
  if (!rtl::Trim(name).empty()) return name;
  common::GetIYhxxServiceIntf()->GetYhhbMc(rtl::JsonMemberText(agreement, "yhhbDm"), name);
  return name;
}

void TFrmSbJfMode::FillGrid() {
  const int count = static_cast<int>(agreements_.size());
  grid_->SetRowCount(count + 1);
  // Set after the row count, so that the header is fixed once there are rows below it.
  grid_->SetFixedRows(count > 0 ? 1 : 0);
  for (int row = 1; row <= count; ++row) {
    const nlohmann::json& agreement = agreements_[static_cast<size_t>(row - 1)];
    // The buttons start unchecked, and the current agreement is not preselected; the user has to
    // choose a row.
    grid_->AddRadioButton(kColChoice, row, false);
    grid_->SetCells(1, row, BankKindName(agreement));
    grid_->SetCells(2, row, rtl::JsonMemberText(agreement, "jkzh"));
    grid_->SetCells(3, row, rtl::JsonMemberText(agreement, "sfxyh"));
  }
}

// Used both for permitting the edit and for the click itself. The row bounds are tested before the
// list is read, so the header row 0 never turns into index -1.
bool TFrmSbJfMode::RowChoosable(int row) const {
  return rbZdsbjf->Checked() && row > 0 && row <= static_cast<int>(agreements_.size()) &&
         rtl::JsonMemberText(agreements_[static_cast<size_t>(row - 1)], "yxyh") == "1";
}

void TFrmSbJfMode::ChooseRow(int row) {
  if (!RowChoosable(row)) return;
  // Each row is set explicitly, which leaves one button checked: a click on row 3 clears the
  // others and sets chosen_ to 2.
  for (int other = 1; other < grid_->RowCount(); ++other) grid_->SetRadioButtonState(kColChoice, other, other == row);
  chosen_ = row - 1;
}

// Choosing self-payment must drop the chosen agreement, because ApplyChange takes a chosen_ of -1
// as the sign to switch the current one off. With an index left over it would change accounts
// instead.
void TFrmSbJfMode::rbZxsbjfClick(vcl::TObject*) {
  for (int row = 1; row < grid_->RowCount(); ++row) {
    // Rows without a radio button are passed over.
    if (grid_->HasRadioButton(kColChoice, row)) grid_->SetRadioButtonState(kColChoice, row, false);
  }
  chosen_ = -1;
}

}  // namespace velquor
