/*
 * Lists what is about to be released and reports whether the user agreed. ConfirmDwRelease and
 * ConfirmCjdwRelease turn the ticked items into rows of text, hand them to the dialog and compare
 * its modal result with mrOk. The grid, the buttons and the saving of column widths lie in
 * TReleaseConfirmDlg; a descendant adds only its section and titles. Nothing is released here, the
 * caller acts on the answer.
 */
#include "velquor/employee/dwcbjfxxgl/dwcbjfxxgl_jcglqr_dialog.h"

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/ReleaseConfirmDlg_bind.h"
#include "grid/adv_string_grid.h"
#include "velquor/core/form_classes.h"
#include "velquor/employee/association_dialog_grids.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/cjdw_association_dialogs.h"
#include "velquor/employee/dw_association_dialogs.h"
#include "velquor/employee/run_owned_dialog.h"

namespace velquor {

namespace {

// The cells built in ConfirmDwRelease follow this order, those in ConfirmCjdwRelease the order of
// the titles below.
const common::TGridTitle kReleaseConfirmUnitTitles[] = {{80, "序号"}, {200, "单位编号"}, {300, "社保经办机构"}};
const common::TGridTitle kReleaseConfirmProjectTitles[] = {
    {60, "序号"},          {160, "社保经办机构"}, {120, "单位编号"},     {120, "工程项目ID"},
    {200, "工程项目名称"}, {120, "项目开始日期"}, {120, "项目终止日期"},
};

}  // namespace

TReleaseConfirmDlg::TReleaseConfirmDlg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindReleaseConfirmDlg(*this);
}

// Registered without a factory, as Section and Titles are pure virtual and only a descendant can
// be constructed.
const vcl::TComponentClass& TReleaseConfirmDlg::StaticClass() {
  // Abstract: made only as one of its descendants.
  static const vcl::TComponentClass cls("TReleaseConfirmDlg", &dialogs::Tfrm_CustomedDlg::StaticClass(), nullptr);
  return cls;
}

void TReleaseConfirmDlg::LoadLayout() { LoadVelquorLayout(*this); }

void TReleaseConfirmDlg::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // Placed at each showing from the width the form has then, after the base class has done its own
  // work.
  PlaceButtonPair(*btnOK, *btnCancel, Width());
  // Made at the first showing, when the descendant's Section and Titles can be called; later
  // showings only refill it.
  if (grid_ == nullptr) grid_ = MakeListGrid(*this, *pnlGrid, Section(), Titles());
  FillListGrid(*grid_, rows_);
}

void TReleaseConfirmDlg::FormDestroy(vcl::TObject* sender) {
  // Section and titles must be those the grid was made with, so both come from the same virtual
  // methods.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, Section(), Titles());
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

// Setting a modal result ends ShowModal with that value. The confirm routines take mrOk alone as a
// yes, so any other way of closing the dialog declines.
void TReleaseConfirmDlg::btnOKClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }
void TReleaseConfirmDlg::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

const vcl::TComponentClass& TfrmDwcbjfxxgl_jcglqr::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmDwcbjfxxgl_jcglqr>(
      "TfrmDwcbjfxxgl_jcglqr", &TReleaseConfirmDlg::StaticClass());
  return cls;
}

std::span<const common::TGridTitle> TfrmDwcbjfxxgl_jcglqr::Titles() const { return kReleaseConfirmUnitTitles; }

const vcl::TComponentClass& TfrmCjdwcbjfxxgl_jcglqr::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmCjdwcbjfxxgl_jcglqr>(
      "TfrmCjdwcbjfxxgl_jcglqr", &TReleaseConfirmDlg::StaticClass());
  return cls;
}

std::span<const common::TGridTitle> TfrmCjdwcbjfxxgl_jcglqr::Titles() const { return kReleaseConfirmProjectTitles; }

// Only reads the ticked list; the caller releases that same list afterwards. An empty list still
// opens the dialog, with no rows.
bool ConfirmDwRelease(common::IDwcbxxItems& ticked) {
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 0; i < ticked.GetCount(); ++i) {
    rtl::ComPtr<common::IDwcbxxItem> entry = ticked.GetDwcbxxItem(i);
    rows.push_back({std::to_string(i + 1), entry->GetDwsbbm(), AgencyName(entry->GetSbjbjgDm())});
  }
  // The rows are moved in before ShowModal, because FormShow fills the grid from them.
  return RunOwnedDialog<TfrmDwcbjfxxgl_jcglqr>([&](TfrmDwcbjfxxgl_jcglqr& dialog) {
    dialog.SetRows(std::move(rows));
    return dialog.ShowModal() == vcl::mrOk;
  });
}

// As for units, but with the project's ID, name and dates, so that projects of one unit can be
// told apart.
bool ConfirmCjdwRelease(common::IGcxmcbxxItems& ticked) {
  std::vector<std::vector<std::string>> rows;
  for (int32_t i = 0; i < ticked.GetCount(); ++i) {
    rtl::ComPtr<common::IGcxmcbxxItem> entry = ticked.GetGcxmcbxxItem(i);
    std::string start, end;
    // Both dates start out empty and are filled by this call, which the result dialog uses too, so
    // a project shows the same dates before and after its release.
    FirstTypeDates(*entry, start, end);
    rows.push_back({std::to_string(i + 1), AgencyName(entry->GetSbjbjgDm()), entry->GetDwbh(), entry->GetGcxmId(),
                    entry->GetGcxmMc(), start, end});
  }
  return RunOwnedDialog<TfrmCjdwcbjfxxgl_jcglqr>([&](TfrmCjdwcbjfxxgl_jcglqr& dialog) {
    dialog.SetRows(std::move(rows));
    return dialog.ShowModal() == vcl::mrOk;
  });
}

}  // namespace velquor
