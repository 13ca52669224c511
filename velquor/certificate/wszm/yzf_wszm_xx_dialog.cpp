/*
 * Lists voided certificates in a read-out grid inside a modal dialog. FormCreate builds the grid
 * with just its title row, Fill adds one row per JSON entry, and ShowVoidedCertificates runs the
 * sequence of create, fill, show and free. Fill writes through grid_, so FormCreate must have run
 * before it. Column widths are saved on destruction under the layout name that FormCreate also
 * passes when it sets the titles.
 */
#include "velquor/certificate/wszm/yzf_wszm_xx_dialog.h"

#include <array>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmYzfWszmXx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

constexpr char kVoidedCertificatesLayoutName[] = "c_view_TfrmYzfWszmXx";

// Width and title of each column. The order and number must match the cells array in Fill, which
// is indexed by column.
const std::array<common::TGridTitle, 7> kVoidedCertificatesTitles = {{{50, "序号"},
                                                                      {180, "电子税票号码"},
                                                                      {180, "票证号码"},
                                                                      {180, "主管税务机关"},
                                                                      {120, "作废人"},
                                                                      {120, "作废日期"},
                                                                      {200, "作废原因"}}};

}  // namespace

TfrmYzfWszmXx::TfrmYzfWszmXx(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmYzfWszmXx(*this);
}

const vcl::TComponentClass& TfrmYzfWszmXx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmYzfWszmXx>("TfrmYzfWszmXx", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmYzfWszmXx::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmYzfWszmXx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // Owned by the dialog, so it is freed along with it and needs no delete here.
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdYzf");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid_->SetRowCount(1);
  grid_->SetColCount(static_cast<int>(kVoidedCertificatesTitles.size()));
  grid_->SetFixedCols(0);
  // No fixed row yet: the title row is the only one, and a VCL grid needs fewer fixed rows than
  // rows. Fill fixes it once data rows exist.
  grid_->SetFixedRows(0);
  common::ApplyGridTitles(*grid_, kVoidedCertificatesLayoutName, kVoidedCertificatesTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    // Row 0 is coloured by its index, so it looks like a header even while it is not a fixed row.
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
}

void TfrmYzfWszmXx::FormDestroy(vcl::TObject*) {
  // Stays null if the form is destroyed before FormCreate made the grid.
  if (grid_ == nullptr) return;
  // A failure to save the widths is logged and does not stop the dialog from being destroyed.
  try {
    common::SaveGridColumnWidths(*grid_, kVoidedCertificatesLayoutName, kVoidedCertificatesTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmYzfWszmXx.FormDestroy]") + e.what());
  }
}

void TfrmYzfWszmXx::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TfrmYzfWszmXx::Fill(const nlohmann::json& voided) {
  // Anything but a filled array leaves the grid with its titles alone.
  if (!voided.is_array() || voided.empty()) return;
  const int count = static_cast<int>(voided.size());
  // The count includes the title row, so 3 entries give 4 rows. It must grow before the title row
  // is fixed.
  grid_->SetRowCount(count + 1);
  grid_->SetFixedRows(1);
  for (int row = 1; row <= count; ++row) {
    // Grid rows start at 1 below the titles and entries at 0, so row 1 shows voided[0].
    const nlohmann::json& entry = voided[static_cast<size_t>(row - 1)];
    const std::string person = rtl::JsonMemberText(entry, "zfr_xm");
    const std::string cells[] = {rtl::IntToStr(row),
                                 rtl::JsonMemberText(entry, "dzsphm"),
                                 rtl::JsonMemberText(entry, "pzhm"),
                                 TaxOfficeName(rtl::JsonMemberText(entry, "kpjg_dm")),
                                 rtl::SameText(person, "null") ? std::string() : person,
                                 rtl::Copy(rtl::JsonMemberText(entry, "zfrq"), 1, 10),
                                 rtl::JsonMemberText(entry, "zfyy")};
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, row, cells[col]);
  }
}

void ShowVoidedCertificates(const nlohmann::json& voided) {
  auto* dialog = vcl::Create<TfrmYzfWszmXx>(nullptr);
  dialog->Fill(voided);
  dialog->ShowModal();
  // Freed only after ShowModal has returned, when the user is done with the list.
  dialog->Free();
}

}  // namespace velquor
