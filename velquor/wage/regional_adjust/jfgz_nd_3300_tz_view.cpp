/*
 * Drives the page on which staged wage rows are loaded, split by person type, edited and totalled.
 * FormShow builds the grid and starts a timer; its single tick synchronises with the server,
 * prepares the view and calls Search, which reloads the rows and picks the list to show. current_
 * points at one of the lists in lists_, and paging, totals, edits and row actions all go through
 * it. Whenever lists_ is refilled, the list must be picked and shown again, because the grid
 * addresses rows by their index in it.
 */
#include "velquor/wage/regional_adjust/jfgz_nd_3300_tz_view.h"

#include <algorithm>
#include <exception>

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/placeholder_util.h"
#include "controls/pop_menu_control.h"
#include "forms/frmJfgz_Nd_3300_TZ_bind.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/last_error_text.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/wage/large_wage_check.h"
#include "velquor/wage/regional_adjust_accessors.h"
#include "velquor/wage/regional_adjust/regional_adjust_grid.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_pop_menu.h"
#include "velquor/widgets/header_frame.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

// The initializer registers the view class during static initialization, before any view is opened
// by its id. The variable itself is not read, hence maybe_unused.
[[maybe_unused]] const bool jfgzNd3300TzViewRegistered = [] {
  RegisterViewClass(&TfrmJfgz_Nd_3300_TZ::StaticClass(), ViewId(kJfgzNd3300TzMenuCode));
  return true;
}();

constexpr WageHeaderHeights kRegionalHeights{128, 56};
constexpr int kRegionalToolbarStart = 16;
constexpr int kRegionalToolbarGap = 10;
constexpr int kTotalsLeft = 392;

}  // namespace

TfrmJfgz_Nd_3300_TZ::TfrmJfgz_Nd_3300_TZ(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmJfgz_Nd_3300_TZ(*this);
}

// The grid wrapper comes from a plain new in FormShow, so it is deleted here. It is still null if
// the form was never shown, which delete accepts.
TfrmJfgz_Nd_3300_TZ::~TfrmJfgz_Nd_3300_TZ() { delete grid_; }

const TViewClass& TfrmJfgz_Nd_3300_TZ::StaticClass() {
  static const auto cls = MakeViewClass<TfrmJfgz_Nd_3300_TZ>("TfrmJfgz_Nd_3300_TZ", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmJfgz_Nd_3300_TZ::FormShow(vcl::TObject*) {
  service_ = GetIJfgztz_Nd_3300_ServiceIntf();
  publicInstitution_ = false;
  mode_ = 0;
  // Must come before ApplyLayout below, which passes the mode on to the grid.
  grid_ = new TRegionalAdjustGrid(this, pnlData);
  grid_->OnWageEdit = [this](int64_t index, host::RegionalWagePart part, std::string& text) {
    return WageEdited(index, part, text);
  };
  grid_->OnTicksChanged = [this](bool anyTicked) { SetRowActionsEnabled(anyTicked); };
  grid_->FeeDeclaredRule = [this] { return service_->IsFeeDeclaredRule(); };
  BuildToolbar();
  edtXMHM->SetText(kRegionalFilterPlaceholder);
  ApplyLayout(0);
  SetDoubleBuffered(true);
  // The server work waits for the timer, so FormShow can finish without it.
  tmrInit->SetEnabled(true);
}

void TfrmJfgz_Nd_3300_TZ::FormDestroy(vcl::TObject*) {
  if (grid_ != nullptr) grid_->SaveColumnWidths();
}

void TfrmJfgz_Nd_3300_TZ::BuildToolbar() {
  ppExport_ = MakeWagePopMenu(this, pnlTop, {"ppExport", "导出", {{"select_item", "选中数据"}, {"all_item", "全部数据"}}},
                              [this](const std::string& entry) { ppExportPopSelect(entry); });
  LayoutControlsInRow({btnSubmitAll, btnSubmit, btnZGXQ, btnImport, ppExport_, btnDelete}, kRegionalToolbarStart,
                      kRegionalToolbarGap);
  // The divider and the fold label follow the last button: with btnDelete at 500 and 80 wide, shp1
  // lands at 590 and lblExpand at 622.
  shp1->SetLeft(btnDelete->Left() + btnDelete->Width() + 10);
  lblExpand->SetLeft(shp1->Left() + 32);
  pnlTop->SetHeight(kRegionalHeights.expanded);
  SetRowActionsEnabled(false);
}

void TfrmJfgz_Nd_3300_TZ::SetRowActionsEnabled(bool enabled) {
  btnSubmit->SetEnabled(enabled);
  btnDelete->SetEnabled(enabled);
}

// The type row shows while there is a choice; the totals move left when it hides. Mode -1 changes the
// type row only.
void TfrmJfgz_Nd_3300_TZ::ApplyLayout(int mode) {
  // Exactly one entry hides the type row. An empty box shows it just as two or more entries do.
  const bool choice = cbxCbrylx->Items().Count() != 1;
  lblCbrylx->SetVisible(choice);
  cbxCbrylx->SetVisible(choice);
  pnlHint->SetVisible(choice);
  pnltjxx->SetLeft(choice ? kTotalsLeft : lblCbrylx->Left());
  // Stops before mode_, the totals panels and the grid columns, so a call with -1 leaves the wage
  // mode as it is.
  if (mode < 0) return;
  mode_ = mode;
  pnlzeary->SetVisible(mode == 0);
  pnlzeaxz->SetVisible(mode == 1);
  grid_->SetMode(mode);
}

void TfrmJfgz_Nd_3300_TZ::tmrInitTimer(vcl::TObject*) {
  // Stopped first, so the work runs once. A message box opened further down handles messages and
  // could otherwise let the timer fire again.
  tmrInit->SetEnabled(false);
  // The second step runs only when the first succeeded. If either fails, nothing is searched and
  // the page stays without rows.
  if (!SynServerData() || !DealWithServerDataChange()) return;
  SetViewWithData();
  Search();
}

std::string TfrmJfgz_Nd_3300_TZ::FilterText() const {
  const std::string text = rtl::Trim(edtXMHM->Text());
  return text == kRegionalFilterPlaceholder ? std::string() : text;
}

bool TfrmJfgz_Nd_3300_TZ::LoadData() {
  common::LogTrace trace("TfrmJfgz_Nd_3300_TZ.loadData");
  try {
    // Both are emptied before the service is asked, so a failed load leaves an empty page and not
    // the rows of the last search. lists_ is assigned in place, which keeps current_ pointing at a
    // living list.
    allRows_.clear();
    lists_ = {};
    if (!service_->LoadRows(allRows_, nullptr)) {
      common::GetIUIService()->ShowInfo(LastErrorText(*service_), 0);
      return false;
    }
    if (allRows_.empty()) return true;
    // Runs before the split, so the person lists are built only from the rows it leaves in
    // allRows_.
    regional_adjust::KeepDeclaredRows(allRows_, maps_);
    lists_ = regional_adjust::SplitByPersonType(allRows_, FilterText());
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmJfgz_Nd_3300_TZ.loadData]") + e.what());
    return false;
  }
}

void TfrmJfgz_Nd_3300_TZ::Search() {
  common::TWaitHint hint("查询中，请稍候");
  SetEnabled(false);
  // The result is not needed here: a failed load has left lists_ empty, and the code below then
  // shows an empty list.
  LoadData();
  if (cbxCbrylx->Visible()) {
    // The change handler picks the list and also sets the wage mode. It returns at once when the
    // box is hidden, so the other branch picks the list itself and keeps the current mode.
    cbxCbrylxChange(cbxCbrylx);
  } else {
    current_ = &regional_adjust::ListOfChoice(lists_, cbxCbrylx->Text());
    ShowCurrentList();
  }
  SetEnabled(true);
}

// The totals, the record count and page 1 of the current list.
void TfrmJfgz_Nd_3300_TZ::ShowCurrentList() {
  ShowTotals();
  // Set before CalcPageCount and GotoPage, which page through this list and not the one shown
  // before.
  FRecordCount = static_cast<int32_t>(current_->size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  GotoPage(1);
}

void TfrmJfgz_Nd_3300_TZ::ShowTotals() {
  const regional_adjust::Totals totals = regional_adjust::SumTotals(*current_);
  lblZgzrs->SetCaption(std::to_string(totals.persons) + "人");
  lblYJFGZZE->SetCaption(PlainWageText(totals.wages.Scaled()) + "元");
  lblYJFGZZESB->SetCaption(PlainWageText(totals.socialWages.Scaled()) + "元");
  lblYJFGZZEYB->SetCaption(PlainWageText(totals.medicalWages.Scaled()) + "元");
}

void TfrmJfgz_Nd_3300_TZ::cbxCbrylxChange(vcl::TObject*) {
  if (!cbxCbrylx->Visible()) return;
  const std::string chosen = cbxCbrylx->Text();
  const bool split = chosen == regional_adjust::kEstablishment || chosen == regional_adjust::kRetirees;
  current_ = &regional_adjust::ListOfChoice(lists_, chosen);
  // The columns are switched before the rows are drawn. Establishment staff and retirees get the
  // social and medical columns of mode 1, any other choice the single wage of mode 0.
  ApplyLayout(split ? 1 : 0);
  ShowCurrentList();
}

bool TfrmJfgz_Nd_3300_TZ::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  const int64_t total = static_cast<int64_t>(current_->size());
  const int64_t first = std::clamp<int64_t>(FirstRowIndex(FCurPage), 0, total);
  // On the last page the count shrinks to what is left: 23 rows, a page size of 10 and a first
  // index of 20 give 3. An empty list gives 0.
  grid_->ShowPage(*current_, first, std::min<int64_t>(FPageSize, total - first));
  // Submit and delete are off on a freshly drawn page until the grid reports a tick through
  // OnTicksChanged.
  SetRowActionsEnabled(false);
  return true;
}

// The only-increase rule refuses the text (the cell keeps its amount); otherwise the part takes it and
// the row is stored, ticked when it has an amount.
bool TfrmJfgz_Nd_3300_TZ::WageEdited(int64_t index, host::RegionalWagePart part, std::string& text) {
  if (index < 0 || index >= static_cast<int64_t>(current_->size())) return false;
  // A reference into the current list: the edit changes the row in place, and ShowTotals and a
  // later submission see the new amount without a reload.
  host::RegionalAdjustRow& row = (*current_)[static_cast<size_t>(index)];
  if (row.disabilityAllowance) return false;
  const regional_adjust::WageEdit edit = regional_adjust::ApplyTypedWage(row, part, text);
  if (edit.refused) {
    common::GetIUIService()->ShowInfo(edit.message, 0);
    text = PlainWageText(row.Wage(part).newWage);
    return true;
  }
  service_->SaveRow(row, nullptr);
  // Read back from the row and not taken from the typed text, so the cell shows what was really
  // stored. Zero counts as an amount and ticks the row; a negative value unticks it.
  const int64_t value = row.Wage(part).newWage;
  text = PlainWageText(value);
  grid_->SetTicked(index, value >= 0);
  ShowTotals();
  return true;
}

// Returns copies, so the rows stay valid when a later Search rebuilds the lists. Ticks exist only
// for the page on show, so rows of other pages are not included.
regional_adjust::RegionalAdjustRows TfrmJfgz_Nd_3300_TZ::SelectedRows() const {
  regional_adjust::RegionalAdjustRows rows;
  for (int64_t index : grid_->TickedIndexes()) rows.push_back((*current_)[static_cast<size_t>(index)]);
  return rows;
}

void TfrmJfgz_Nd_3300_TZ::btnSearchClick(vcl::TObject*) { Search(); }

void TfrmJfgz_Nd_3300_TZ::btnResetClick(vcl::TObject*) { edtXMHM->SetText(kRegionalFilterPlaceholder); }

void TfrmJfgz_Nd_3300_TZ::edtXMHMEnter(vcl::TObject*) { controls::SwitchPlaceholder(edtXMHM, kRegionalFilterPlaceholder); }

void TfrmJfgz_Nd_3300_TZ::edtXMHMExit(vcl::TObject*) { controls::SwitchPlaceholder(edtXMHM, kRegionalFilterPlaceholder); }

void TfrmJfgz_Nd_3300_TZ::lblExpandClick(vcl::TObject*) {
  // The new state is kept because pnlTopPaint draws the frame by it.
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, kRegionalHeights);
}

void TfrmJfgz_Nd_3300_TZ::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
