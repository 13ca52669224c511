/*
 * Loads and shows one person's registrations in a modal dialog. ShowYgcbxxMx passes the data
 * through SetInput before ShowModal, since Fill reads it once the form is up: FormShow posts a
 * message and WndProc answers it with Fill. Fill sets the labels, asks the employee service for
 * the special categories and calls FillGrid, which writes the rows through WriteRow. The check box
 * calls FillGrid again on the registrations and periods already held, without asking the service.
 * compatible_, read in FormCreate, decides whether registrations are split into periods and which
 * record keys the cells come from.
 */
#include "velquor/employee/ygcbxx_mx_dialog.h"

#include <memory>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmYgcbxxMx_bind.h"
#include "grid/adv_string_grid.h"
#include "host/employee_service_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/update_scope.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/month_text.h"
#include "velquor/core/system_settings.h"
#include "velquor/core/view_look.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/category_periods.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"

namespace velquor {

namespace {
// FormShow posts this to the dialog's own window, so that loading starts from the message loop and
// not inside FormShow.
constexpr win::UINT kDetailStartMessage = 0x8307;
constexpr char kInsuranceDetailGridSection[] = "view_ygcbmx";

// WriteRow fills the cells by fixed index 0 to 6, so the order here must match it. The column
// count is taken from this table, and the column widths are saved against it in FormDestroy.
const common::TGridTitle kDetailTitles[] = {
    {120, "单位编号"}, {120, "人员编号"}, {160, "险种"}, {180, "社保经办机构"},
    {180, "参保人员特殊类别"}, {120, "开始缴费月份"}, {120, "停止缴费月份"},
};

}  // namespace

TfrmYgcbxxMx::TfrmYgcbxxMx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmYgcbxxMx(*this);
}

const vcl::TComponentClass& TfrmYgcbxxMx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmYgcbxxMx>("TfrmYgcbxxMx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmYgcbxxMx::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmYgcbxxMx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // Only the exact text "Y" turns the switch on; any other value leaves registrations to be split
  // by category period.
  compatible_ = SystemConfigValue("COMPATIBLE_SBFGL_042", "") == "Y";
  InitGrid();
}

void TfrmYgcbxxMx::InitGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridDetail");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kDetailTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kInsuranceDetailGridSection, kDetailTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  ResetGrid();
}

void TfrmYgcbxxMx::ResetGrid() {
  ResetToHiddenDataRow(*grid_);
}

void TfrmYgcbxxMx::SetInput(nlohmann::json person, nlohmann::json registrations, TYgcbxxMxMode mode) {
  person_ = std::move(person);
  // Anything but an array becomes an empty array, so FillGrid can test empty() and loop without
  // checking the type.
  registrations_ = registrations.is_array() ? std::move(registrations) : nlohmann::json::array();
  mode_ = mode;
  const bool insured = mode == TYgcbxxMxMode::Insured;
  const char* title = insured ? "职工参保明细" : "停止缴费职工明细";
  SetCaption(title);
  lblSysTitle->SetCaption(title);
  // The stopped detail has no such choice: Fill passes hideStopped as false in that mode, so its
  // registrations are not filtered by month.
  chkShowAll->SetVisible(insured);
}

void TfrmYgcbxxMx::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  FormResize(this);
  win::PostMessage(Handle(), kDetailStartMessage, 0, 0);
}

void TfrmYgcbxxMx::WndProc(vcl::TMessage& message) {
  // The start message is consumed here; the rest goes to the base dialog. The hint below lives
  // until Fill has returned or thrown.
  if (message.Msg != kDetailStartMessage) return dialogs::Tfrm_CustomedDlg::WndProc(message);
  common::TCommonUtils::Delay(100);
  common::TWaitHint hint("数据加载中...");
  Fill();
}

void TfrmYgcbxxMx::Fill() {
  lblXm->SetCaption(RecordText(person_, "xm"));
  lblZjlx->SetCaption(CodeName(common::GetDictZjlx, RecordText(person_, "zjlx")));
  lblZjhm->SetCaption(RecordText(person_, "zjhm"));
  // With the switch on, the registrations stay as given and periods_ stays empty. Otherwise
  // repeated registrations are dropped first, then the service fills periods_, which is put back
  // to an empty array if it comes back as anything else.
  if (!compatible_) {
    registrations_ = DistinctRegistrations(registrations_);
    periods_ = nlohmann::json::array();
    common::GetIEmployeeService()->GetSpecialCategories(registrations_, periods_);
    if (!periods_.is_array()) periods_ = nlohmann::json::array();
  }
  FillGrid(mode_ == TYgcbxxMxMode::Insured && !chkShowAll->Checked());
}

void TfrmYgcbxxMx::FillGrid(bool hideStopped) {
  // Returns before the reset, so a person without registrations leaves the grid as it was, which
  // after InitGrid is the hidden data row.
  if (registrations_.empty()) return;
  ResetGrid();
  const std::string thisMonth = ThisMonthText();
  int row = 0;
  rtl::UpdateScope update(*grid_);
  for (const auto& registration : registrations_) {
    // The months are compared as text. With this month as "2024-05", a stop month of "2024-04" is
    // skipped, while "2024-05" and later ones stay.
    if (hideStopped && RecordText(registration, "tzjfrq") < thisMonth) continue;
    if (compatible_) {
      WriteRow(++row, registration, "dwsbbm", "rycbtslb_dm");
      continue;
    }
    // One registration can give several rows, so row counts the rows written and not the
    // registrations. The split pieces carry unit and category under other keys than the plain
    // registrations above.
    for (const auto& span : SplitByCategoryPeriods(registration, periods_)) WriteRow(++row, span, "dwsbbm_mc", "cbrytslb_dm");
  }
  // Cuts the grid to the header plus the rows written: 3 rows give a row count of 4. When the
  // filter drops everything, the state left by ResetGrid stays.
  if (row > 0) {
    grid_->SetRowCount(row + 1);
    grid_->SetRowHeights(1, kHouseGridRowHeight);
  }
}

void TfrmYgcbxxMx::WriteRow(int row, const nlohmann::json& piece, const char* unitKey, const char* categoryKey) {
  // The number of pieces is not known before the split, so the grid grows as rows arrive.
  if (grid_->RowCount() <= row) grid_->SetRowCount(row + 1);
  grid_->SetRowHeights(row, kHouseGridRowHeight);
  grid_->SetCells(0, row, RecordText(piece, unitKey));
  grid_->SetCells(1, row, RecordText(piece, "ygsbbm"));
  grid_->SetCells(2, row, CodeName(common::GetDictXzlx, RecordText(piece, "xzlx_dm")));
  grid_->SetCells(3, row, CodeName(common::GetDictSbjbjg, RecordText(piece, "sbjbjgdm")));
  grid_->SetCells(4, row, CodeName(common::GetDictRytslbGz, RecordText(piece, categoryKey)));
  grid_->SetCells(5, row, RecordText(piece, "ksjfrq"));
  grid_->SetCells(6, row, RecordText(piece, "tzjfrq"));
}

// A ticked box means show all, hence the negation. The mode needs no test, as SetInput shows the
// box only for the insured detail.
void TfrmYgcbxxMx::chkShowAllClick(vcl::TObject*) { FillGrid(!chkShowAll->Checked()); }

void TfrmYgcbxxMx::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmYgcbxxMx::FormResize(vcl::TObject*) {
  // Centres the button: a panel 800 wide and a button 100 wide give a left edge of 350.
  if (btnClose && pnl_Bottom) btnClose->SetLeft((pnl_Bottom->Width() - btnClose->Width()) / 2);
}

void TfrmYgcbxxMx::FormDestroy(vcl::TObject* sender) {
  if (grid_) common::SaveGridColumnWidths(*grid_, kInsuranceDetailGridSection, kDetailTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void ShowYgcbxxMx(const nlohmann::json& person, const nlohmann::json& registrations, TYgcbxxMxMode mode) {
  // The dialog has no owner, so this pointer alone frees it, also when ShowModal throws.
  std::unique_ptr<TfrmYgcbxxMx, vcl::Freer> dialog(vcl::Create<TfrmYgcbxxMx>(nullptr));
  dialog->SetInput(person, registrations, mode);
  dialog->ShowModal();
}

}  // namespace velquor
