/*
 * Lets the user pick one of a unit's tax registrations from a radio-button grid and writes its
 * office into the shared unit information. SelectRegistration fetches the list and hands it over
 * with the mode before showing the dialog; FormShow then builds and fills the grid. Mouse and
 * keyboard both end in selectedRow_, which OK turns into a registration and passes to
 * ApplyRegistration. Mode 1 preselects the first row and offers no cancel button, while mode 0
 * also tells the host and the home page about the switch.
 */
#include "velquor/home/swjg_switch/swjg_switch_dialog.h"

#include <algorithm>
#include <array>
#include <memory>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "controls/png_image_button.h"
#include "forms/frmSwjgSwitch_bind.h"
#include "grid/adv_string_grid.h"
#include "host/platform_manager_intf.h"
#include "host/sys_param_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/kernel/virtual_keys.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/home_page_notice.h"
#include "velquor/core/view_look.h"
#include "velquor/core/home_services.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

constexpr char kOfficeChoiceGridSection[] = "TfrmSwjgSwitch_cols_184";
constexpr uint16_t kF4 = 0x73;
constexpr win::UINT kCompanySwitchedMessage = 0x8306;

// The order is the column order: FillGrid writes cells 1 to 4 by these positions, and CreateGrid
// takes the column count from the size.
const std::array<common::TGridTitle, 5> kOfficeChoiceTitles{{{50, "选择"},
                                                             {180, "缴费人识别号"},
                                                             {220, "缴费人名称"},
                                                             {220, "主管税务机关"},
                                                             {220, "主管税务所（科、分局）"}}};

}  // namespace

TfrmSwjgSwitch::TfrmSwjgSwitch(vcl::TComponent* owner) : Tfrm_CustomDlgNew(owner) {
  forms::BindfrmSwjgSwitch(*this);
}

const vcl::TComponentClass& TfrmSwjgSwitch::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSwjgSwitch>("TfrmSwjgSwitch", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmSwjgSwitch::LoadLayout() { LoadVelquorLayout(*this); }

// Must run before the dialog is shown, because FormShow reads both the list and the mode. Anything
// but an array becomes an empty one, so later code can rely on size and index.
void TfrmSwjgSwitch::SetRegistrations(nlohmann::json registrations, int mode) {
  registrations_ = registrations.is_array() ? std::move(registrations) : nlohmann::json::array();
  mode_ = mode;
}

void TfrmSwjgSwitch::FormShow(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormShow(sender);
  ArrangeButtons();
  // Creates the grid on the first showing and sets selectedRow_, so it has to come before the
  // lines that use either.
  FillGrid();
  // The choice is a list: it has the keys from the start, its row the chosen one.
  if (selectedRow_ > 0) grid_->SetRow(selectedRow_);
  if (grid_->CanFocus()) SetActiveControl(grid_);
}

void TfrmSwjgSwitch::FormDestroy(vcl::TObject* sender) {
  // The grid is missing when the dialog was never shown, as when SelectRegistration returns 2. The
  // widths are saved before the base class does its own clean-up.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kOfficeChoiceGridSection, kOfficeChoiceTitles);
  Tfrm_CustomDlgNew::FormDestroy(sender);
}

void TfrmSwjgSwitch::SwitchKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift) {
  Tfrm_CustomDlgNew::FormKeyDown(sender, key, shift);
  // A key set to 0 counts as handled, so Alt+F4 does not go on to close the dialog. This holds in
  // every mode.
  if (key == kF4 && shift.Contains(vcl::ssAlt)) key = 0;
  if (!ChoiceTakesKeys() || !shift.Empty()) return;
  if (key == vcl::VK_DOWN || key == vcl::VK_UP) {
    const int from = selectedRow_ < 1 ? 0 : selectedRow_;
    // With nothing chosen, from is 0, and both Down (1) and Up (-1, raised to 1) lead to the first
    // row. With three registrations, Down on row 3 gives 4 and is held at 3. ChoiceTakesKeys has
    // already required more than one row, so the upper bound is at least 1.
    SelectRow(std::clamp(from + (key == vcl::VK_DOWN ? 1 : -1), 1, grid_->RowCount() - 1));
    key = 0;
  } else if (key == win::VK_RETURN) {
    key = 0;
    btnOKClick(btnOK);
  }
}

// The list has the keys while it has the focus, or nothing has; a focused button takes its own Enter.
bool TfrmSwjgSwitch::ChoiceTakesKeys() const {
  return grid_ != nullptr && grid_->RowCount() > 1 && (ActiveControl() == nullptr || ActiveControl() == grid_);
}

void TfrmSwjgSwitch::ArrangeButtons() {
  SetWidth(kSwjgSwitchWidth);
  // The two buttons stand 10 to either side of the middle, a gap of 20.
  btnOK->SetLeft(kSwjgSwitchWidth / 2 - btnOK->Width() - 10);
  btnCancel->SetLeft(kSwjgSwitchWidth / 2 + 10);
  // In mode 1 the close and cancel buttons are hidden, and OK moves to the middle to stand alone.
  if (mode_ != 1) return;
  if (sbtn_Close != nullptr) sbtn_Close->SetVisible(false);
  btnCancel->SetVisible(false);
  btnOK->SetLeft(kSwjgSwitchWidth / 2 - btnOK->Width() / 2);
}

void TfrmSwjgSwitch::CreateGrid() {
  // The form is passed as owner and frees the grid, so grid_ is a plain pointer.
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridSwjg");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(kOfficeChoiceTitles.size()));
  grid_->SetFixedCols(0);
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedColor(kHouseHeaderColor);
  // The grid starts with one empty row below the header; height 0 hides it until FillGrid has
  // something to put there.
  grid_->SetRowHeights(1, 0);
  common::ApplyGridTitles(*grid_, kOfficeChoiceGridSection, kOfficeChoiceTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  // Only the radio buttons react; the header and the text columns cannot be edited.
  grid_->OnCanEditCell = [](vcl::TObject*, int row, int col, bool& canEdit) { canEdit = row > 0 && col == 0; };
  // A click has already changed the buttons, so only the row is noted. Keys go through SelectRow,
  // which sets the buttons itself.
  grid_->OnRadioClick = [this](vcl::TObject*, int, int row) { selectedRow_ = row; };
}

void TfrmSwjgSwitch::FillGrid() {
  if (grid_ == nullptr) CreateGrid();
  // Leaves the hidden empty row in place, without a radio button.
  if (registrations_.empty()) return;
  auto unit = common::GetIKjywrInfo();
  // Every row shows the same unit; the rows differ only in their tax office.
  const std::string code = unit->GetKjywrbm();
  const std::string name = unit->GetKjywrmc();
  const std::string current = unit->GetZgswjg();
  grid_->SetRowCount(static_cast<int>(registrations_.size()) + 1);
  for (int row = 1; row <= static_cast<int>(registrations_.size()); ++row) {
    const nlohmann::json& registration = registrations_[static_cast<size_t>(row - 1)];
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    // Outside mode 1 the row of the unit's current office is turned on, ignoring case. If no code
    // matches, no row is chosen and OK asks for one.
    const bool on = mode_ == 1 ? row == 1 : rtl::SameText(rtl::JsonStringMember(registration, "zgswjgDm"), current);
    grid_->AddRadioButton(0, row, on);
    // Only the first match is taken, and a choice made earlier is kept.
    if (on && selectedRow_ < 0) selectedRow_ = row;
    grid_->SetCells(1, row, code);
    grid_->SetCells(2, row, name);
    grid_->SetCells(3, row, rtl::JsonStringMember(registration, "zgswjgMc"));
    grid_->SetCells(4, row, rtl::JsonStringMember(registration, "zgswksMc"));
  }
}

void TfrmSwjgSwitch::SelectRow(int row) {
  // The radio-button test also refuses the empty row of an unfilled grid, which ChoiceTakesKeys
  // lets through because the header and that row make two.
  if (grid_ == nullptr || row < 1 || row >= grid_->RowCount() || !grid_->HasRadioButton(0, row)) return;
  for (int other = 1; other < grid_->RowCount(); ++other) {
    if (grid_->HasRadioButton(0, other)) grid_->SetRadioButtonState(0, other, other == row);
  }
  selectedRow_ = row;
  grid_->SetRow(row);
}

void TfrmSwjgSwitch::btnOKClick(vcl::TObject*) {
  // Kept off while the message box or the switch runs, so a second click cannot start it again.
  btnOK->SetEnabled(false);
  if (selectedRow_ < 1 || selectedRow_ > static_cast<int>(registrations_.size())) {
    common::GetIUIService()->ShowInfo("请选择主管税务机关", 0);
  } else {
    // Row 0 is the header, so row 1 stands for registration 0.
    ApplyRegistration(registrations_[static_cast<size_t>(selectedRow_ - 1)]);
    SetModalResult(vcl::mrOk);
  }
  btnOK->SetEnabled(true);
}

void TfrmSwjgSwitch::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool TfrmSwjgSwitch::ApplyRegistration(const nlohmann::json& registration) {
  auto unit = common::GetIKjywrInfo();
  // The new office must be in place before UnitSwitched is called, so that whoever reacts to it
  // reads the new values.
  unit->SetZgswjg(rtl::JsonStringMember(registration, "zgswjgDm"));
  unit->SetZgswjgmc(rtl::JsonStringMember(registration, "zgswjgMc"));
  GetICompanyUnitFacts()->UnitSwitched();
  if (mode_ == 0) {
    GetIPlatformManagerHome()->SendHostCommand("CONST_WM_USER_CloseALLForm", 0);
    // Posted and not sent, so this call does not wait for the home page to handle it. Without a
    // home page window nothing is posted.
    if (win::HWND home = HomePageWindow(); home != 0) win::PostMessage(home, kCompanySwitchedMessage, 0, 0);
  }
  return true;
}

// Returns -1 when the registrations cannot be fetched, 2 when mode 1 finds none, and 0 once the
// dialog has closed, whether by OK or by cancel.
int32_t SelectRegistration(int mode) {
  nlohmann::json registrations = nlohmann::json::array();
  std::string error;
  if (!GetIRegistrationChoice()->GetRegistrations(common::GetIKjywrInfo()->GetDjxh(), registrations, error)) {
    common::GetIUIService()->ShowInfo(error, 0);
    return -1;
  }
  if (!registrations.is_array()) registrations = nlohmann::json::array();
  std::unique_ptr<TfrmSwjgSwitch, vcl::Freer> dialog(vcl::Create<TfrmSwjgSwitch>(nullptr));
  // Passed as a copy, so the local list can still be examined below.
  dialog->SetRegistrations(registrations, mode);
  if (mode == 1 && registrations.empty()) return 2;
  if (mode == 1 && registrations.size() == 1) dialog->ApplyRegistration(registrations[0]);
  dialog->ShowModal();
  return 0;
}

}  // namespace velquor
