/*
 * Lets the user pick one effective year in a date edit and shows that year's periods in a grid.
 * ExecNjfgztzSelectSxnd reads the facts once, stops on a precheck refusal, and otherwise hands the
 * same facts to the dialog. SetFacts has to run before the dialog is shown, because FormShow
 * starts from the first year of the bounds derived there. YearAccepted guards both the calendar's
 * selection and the OK button, so a year meets the same rules either way.
 */
#include "velquor/wage/njfgztz/njfgztz_select_sxnd_dialog.h"

#include <exception>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNjfgztz_SelectSxnd_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time_format.h"
#include "rtl/date_time_parse.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/wage/adjust_period_grid.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

constexpr char kAdjustYearGridSection[] = "TfrmNjfgztz_SelectSxnd";

}  // namespace

TfrmNjfgztz_SelectSxnd::TfrmNjfgztz_SelectSxnd(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgztz_SelectSxnd(*this);
}

const vcl::TComponentClass& TfrmNjfgztz_SelectSxnd::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgztz_SelectSxnd>(
      "TfrmNjfgztz_SelectSxnd", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgztz_SelectSxnd::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmNjfgztz_SelectSxnd::SetFacts(const AdjustYearFacts& facts) {
  facts_ = facts;
  bounds_ = AdjustYearBoundsOf(facts);
}

std::string TfrmNjfgztz_SelectSxnd::Year() const { return dtSxnd->Text(); }

void TfrmNjfgztz_SelectSxnd::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  dtSxnd->OnSelectDate = [this](vcl::TObject* s, double date, bool& can) { dtSxndSelectDate(s, date, can); };
  // The edit shows the calendar's year again in its own format once the calendar closes.
  dtSxnd->OnCalendarFormHide = [this](vcl::TObject*) {
    dtSxnd->SetText(rtl::FormatDateTime(dtSxnd->DateFmt(), dtSxnd->Date()));
  };
}

void TfrmNjfgztz_SelectSxnd::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  lblSxny->SetVisible(true);
  dtSxnd->SetVisible(true);
  rtl::TDateTime first = 0;
  // With a first year of 2026 this parses 2026-01-01 and the calendar starts there; if the text
  // gives no date, the edit's date is left alone.
  if (rtl::TryStrToDate(bounds_.firstYear + "-01-01", first)) {
    dtSxnd->SetDate(first);
  }
  // Set after the date so that the edit shows the bare year, which is also what Year returns to
  // the grid and to the caller.
  dtSxnd->SetText(bounds_.firstYear);
  SetDateEditFont(*dtSxnd, "微软雅黑", 11, 3355443);
  grid_ = CreateAdjustPeriodGrid(this, pnlGrid, kAdjustYearGridSection);
  FillAdjustPeriodGrid(*grid_, Year());
}

void TfrmNjfgztz_SelectSxnd::FormDestroy(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
  if (grid_ != nullptr) SaveAdjustPeriodGridWidths(*grid_, kAdjustYearGridSection);
}

bool TfrmNjfgztz_SelectSxnd::YearAccepted(const std::string& year) {
  const std::string refusal = AdjustYearRefusal(facts_, bounds_, year);
  // An empty refusal text means the year may be taken.
  if (refusal.empty()) return true;
  common::Inform(refusal);
  return false;
}

void TfrmNjfgztz_SelectSxnd::dtSxndSelectDate(vcl::TObject*, double date, bool& canSelect) {
  const std::string year = rtl::FormatDateTime("yyyy", date);
  canSelect = YearAccepted(year);
  // The year comes from the clicked date, because the edit's text is only rewritten once the
  // calendar closes. A refused year leaves the grid as it was.
  if (canSelect) FillAdjustPeriodGrid(*grid_, year);
}

void TfrmNjfgztz_SelectSxnd::btnOKClick(vcl::TObject*) {
  // Checks the edit's text again, since this text and not the calendar's date is what the caller
  // receives.
  if (YearAccepted(Year())) SetModalResult(vcl::mrOk);
}

void TfrmNjfgztz_SelectSxnd::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ExecNjfgztzSelectSxnd(std::string& year) {
  const AdjustYearFacts facts = ReadAdjustYearFacts();
  if (const std::string refusal = AdjustYearPrecheck(facts); !refusal.empty()) {
    common::Inform(refusal);
    return false;
  }
  TfrmNjfgztz_SelectSxnd* dialog = nullptr;
  try {
    dialog = vcl::Create<TfrmNjfgztz_SelectSxnd>(nullptr);
    dialog->SetFacts(facts);
    const bool ok = dialog->ShowModal() == vcl::mrOk;
    year = dialog->Year();
    dialog->Free();
    return ok;
  } catch (const std::exception& e) {
    common::LogError(std::string("[ExecNjfgztzSelectSxnd]") + e.what());
    if (dialog != nullptr) dialog->Free();
    return false;
  }
}

}  // namespace velquor
