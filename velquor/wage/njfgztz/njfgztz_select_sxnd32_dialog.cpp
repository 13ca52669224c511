/*
 * Offers a list of effective years and shows the selected year's periods in a grid below it.
 * ExecNjfgztzSelectSxnd32 looks the years up and runs the dialog only when there is a real choice.
 * SetYears must come before ShowModal, because FormShow builds the grid and fills it from the year
 * already selected. From then on a change in the combo box refills the grid, and its column widths
 * are saved when the form is destroyed.
 */
#include "velquor/wage/njfgztz/njfgztz_select_sxnd32_dialog.h"

#include <exception>

#include "common/intf/kjywr_info_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNjfgztz_SelectSxnd32_bind.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/wage/adjust_period_grid.h"
#include "velquor/wage/adjust_year_levels.h"

namespace velquor {

namespace {

constexpr char kConfiguredAdjustYearGridSection[] = "TfrmNjfgztz_SelectSxnd32";
constexpr char kNoYears[] = "调整年度未配置，请先配置再调整";

}  // namespace

TfrmNjfgztz_SelectSxnd32::TfrmNjfgztz_SelectSxnd32(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgztz_SelectSxnd32(*this);
}

const vcl::TComponentClass& TfrmNjfgztz_SelectSxnd32::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgztz_SelectSxnd32>(
      "TfrmNjfgztz_SelectSxnd32", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgztz_SelectSxnd32::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgztz_SelectSxnd32::SetYears(const std::vector<std::string>& years) {
  cbbSxnd->Items().Clear();
  for (const std::string& year : years) cbbSxnd->Items().Add(year);
  // An empty list selects nothing, index -1, which Year turns into an empty string and btnOKClick
  // refuses.
  cbbSxnd->SetItemIndex(years.empty() ? -1 : 0);
}

std::string TfrmNjfgztz_SelectSxnd32::Year() const {
  const int index = cbbSxnd->ItemIndex();
  return index < 0 ? std::string() : cbbSxnd->Items()[index];
}

void TfrmNjfgztz_SelectSxnd32::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  grid_ = CreateAdjustPeriodGrid(this, pnlGrid, kConfiguredAdjustYearGridSection);
  FillAdjustPeriodGrid(*grid_, Year());
}

void TfrmNjfgztz_SelectSxnd32::FormDestroy(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
  // grid_ is still null when the form is freed without ever being shown.
  if (grid_ != nullptr) SaveAdjustPeriodGridWidths(*grid_, kConfiguredAdjustYearGridSection);
}

void TfrmNjfgztz_SelectSxnd32::cbbSxndChange(vcl::TObject*) {
  // A selection made before FormShow, as in SetYears, has no grid to fill yet; FormShow catches
  // up.
  if (grid_ != nullptr) FillAdjustPeriodGrid(*grid_, Year());
}

void TfrmNjfgztz_SelectSxnd32::btnOKClick(vcl::TObject*) {
  if (cbbSxnd->ItemIndex() < 0) {
    common::Inform("请选择生效年度");
    return;
  }
  SetModalResult(vcl::mrOk);
}

void TfrmNjfgztz_SelectSxnd32::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ExecNjfgztzSelectSxnd32(std::string& year) {
  const std::vector<std::string> years = FindConfiguredAdjustYears(
      common::GetIKjywrInfo()->GetZgswjg(), CompanyAdjustYearLevels([] { common::Inform(kNoYears); }));
  if (years.empty()) {
    common::Inform(kNoYears);
    return false;
  }
  if (years.size() == 1) {
    year = years.front();
    return true;
  }
  TfrmNjfgztz_SelectSxnd32* dialog = nullptr;
  try {
    dialog = vcl::Create<TfrmNjfgztz_SelectSxnd32>(nullptr);
    dialog->SetYears(years);
    const bool ok = dialog->ShowModal() == vcl::mrOk;
    // Read before Free, since the year lives in the dialog's combo box. It is written on cancel
    // too, so callers must go by the result.
    year = dialog->Year();
    dialog->Free();
    return ok;
  } catch (const std::exception& e) {
    common::LogError(std::string("[ExecNjfgztzSelectSxnd32]") + e.what());
    // dialog is still null when the creation itself threw.
    if (dialog != nullptr) dialog->Free();
    return false;
  }
}

}  // namespace velquor
