/*
 * Obtains the agency code and unit number of one registration, without asking when the service
 * returns exactly one. Otherwise SelectSbjbjgDwbh hands the list to the dialog before showing it
 * modally. FormCreate builds an empty grid with btnOk disabled, FormShow fills it, and a radio
 * click reaches PickRow, which keeps the two values and enables btnOk. The caller's strings are
 * left alone when the dialog is cancelled.
 */
#include "velquor/refund/select_sbjbjg_dwbh_dialog.h"

#include <memory>

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSelectSbjbjgDwbh_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

constexpr int kColRadio = 0;

// The order fixes the column numbers: FillGrid writes cells 1 to 5 by index, and column 0 holds
// the radio button.
const common::TGridTitle kSbjbjgDwbhTitles[] = {{50, "选择"},          {50, "序号"},
                                                {180, "社保经办机构"}, {180, "单位编号"},
                                                {180, "主管税务机关"}, {180, "主管税务所（科、分局）"}};

// A missing table or an empty code gives "", so the cell stays blank instead of failing.
std::string NameOf(const common::DictTable& table, const std::string& code) {
  std::string name;
  if (table != nullptr && !code.empty()) table->GetName(code, name);
  return name;
}

}  // namespace

TFrmSelectSbjbjgDwbh::TFrmSelectSbjbjgDwbh(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmSelectSbjbjgDwbh(*this);
}

const vcl::TComponentClass& TFrmSelectSbjbjgDwbh::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TFrmSelectSbjbjgDwbh>(
      "TFrmSelectSbjbjgDwbh", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmSelectSbjbjgDwbh::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmSelectSbjbjgDwbh::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdSbjbjgDwbh");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid_->SetColCount(static_cast<int>(std::size(kSbjbjgDwbhTitles)));
  // One title row and one placeholder, whose height is set to 0 below so that an empty list shows
  // no blank line.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  grid_->SetRowHeights(1, 0);
  // The section and titles must match those in FormDestroy, which saves the column widths under
  // them.
  common::ApplyGridTitles(*grid_, kSbjbjgDwbhWidthSection, kSbjbjgDwbhTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col <= 1 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnCanEditCell = [](vcl::TObject*, int row, int col, bool& canEdit) { canEdit = row > 0 && col == kColRadio; };
  // This event passes the column before the row, the reverse of the two handlers above.
  grid_->OnRadioClick = [this](vcl::TObject*, int col, int row) {
    if (col == kColRadio) PickRow(row);
  };
  // Stays disabled until PickRow has stored a registration, so a click on it has something to
  // return.
  btnOk->SetEnabled(false);
}

void TFrmSelectSbjbjgDwbh::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // With nothing to show, the hidden placeholder row stays and btnOk remains disabled.
  if (registrations_.is_array() && !registrations_.empty()) FillGrid();
}

void TFrmSelectSbjbjgDwbh::FormDestroy(vcl::TObject* sender) {
  // A failure to save the widths is only logged, so that the inherited FormDestroy below still
  // runs.
  try {
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kSbjbjgDwbhWidthSection, kSbjbjgDwbhTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSelectSbjbjgDwbh.FormDestroy]") + e.what());
  }
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TFrmSelectSbjbjgDwbh::FillGrid() {
  common::DictTable agencies;
  common::GetDictSbjbjg(agencies);
  common::DictTable offices;
  common::GetDictSwjg(offices);
  grid_->SetRowCount(static_cast<int>(registrations_.size()) + 1);
  for (size_t i = 0; i < registrations_.size(); ++i) {
    const nlohmann::json& registration = registrations_[i];
    const int row = static_cast<int>(i) + 1;
    // Row 1 was hidden in FormCreate and needs its height back.
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    grid_->AddRadioButton(kColRadio, row, false);
    grid_->SetCells(1, row, std::to_string(row));
    grid_->SetCells(2, row, NameOf(agencies, rtl::JsonStringMember(registration, "sbjbjgDm")));
    grid_->SetCells(3, row, rtl::JsonStringMember(registration, "dwbh"));
    grid_->SetCells(4, row, NameOf(offices, rtl::JsonStringMember(registration, "zgswjgDm")));
    grid_->SetCells(5, row, rtl::JsonStringMember(registration, "zgswksMc"));
  }
}

void TFrmSelectSbjbjgDwbh::PickRow(int row) {
  // Grid row 1 is registrations_[0]. The title row and rows beyond the list are ignored, leaving
  // the previous pick and the button as they were.
  if (row < 1 || static_cast<size_t>(row) > registrations_.size()) return;
  sbjbjgDm_ = rtl::JsonStringMember(registrations_[row - 1], "sbjbjgDm");
  dwbh_ = rtl::JsonStringMember(registrations_[row - 1], "dwbh");
  btnOk->SetEnabled(true);
}

void TFrmSelectSbjbjgDwbh::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TFrmSelectSbjbjgDwbh::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool SelectSbjbjgDwbh(const std::string& jfrlxDm, std::string& sbjbjgDm, std::string& dwbh) {
  nlohmann::json registrations;
  common::GetICompanyService()->GetRegistrations(jfrlxDm, registrations);
  // An answer that is no array is treated as no registration, so that size() below counts entries.
  if (!registrations.is_array()) registrations = nlohmann::json::array();
  if (registrations.size() == 1) {
    sbjbjgDm = rtl::JsonStringMember(registrations[0], "sbjbjgDm");
    dwbh = rtl::JsonStringMember(registrations[0], "dwbh");
    return true;
  }
  // Reached with none as well as with several. The holder frees the dialog on return and also if
  // ShowModal throws.
  std::unique_ptr<TFrmSelectSbjbjgDwbh, vcl::Freer> dialog(vcl::Create<TFrmSelectSbjbjgDwbh>(nullptr));
  dialog->SetRegistrations(std::move(registrations));
  const bool chosen = dialog->ShowModal() == vcl::mrOk;
  if (chosen) {
    sbjbjgDm = dialog->ChosenSbjbjgDm();
    dwbh = dialog->ChosenDwbh();
  }
  return chosen;
}

}  // namespace velquor
