/*
 * Asks for a year in a modal dialog and returns the text of the date edit. FormShow takes the
 * current year as the lower bound and hooks up the calendar. A calendar pick and the confirm
 * button both pass through YearAccepted, so a typed year meets the same bound as a picked one.
 * ExecTxzggzSelnd covers the whole life of the dialog, from creation to release.
 */
#include "velquor/wage/txzggz/txzggz_selnd_dialog.h"

#include <exception>

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmTxzggz_selnd_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/form_classes.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

constexpr char kYearFormat[] = "yyyy";

}  // namespace

TfrmTxzggz_selnd::TfrmTxzggz_selnd(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmTxzggz_selnd(*this);
}

const vcl::TComponentClass& TfrmTxzggz_selnd::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmTxzggz_selnd>("TfrmTxzggz_selnd", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmTxzggz_selnd::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmTxzggz_selnd::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  // The first four characters of the formatted date are the year: "2031-05-09" gives "2031".
  defaultYear_ = rtl::Copy(rtl::FormatDateTime("yyyy-mm-dd", rtl::Now()), 1, 4);
  int year = 0;
  rtl::TryStrToInt(defaultYear_, year);
  dtSxnd->SetDate(rtl::EncodeDate(year, 1, 1));
  // The date needs a month and day, so January 1 stands in; the text is set after it so that the
  // edit shows the bare year.
  dtSxnd->SetText(defaultYear_);
  SetDateEditFont(*dtSxnd, "微软雅黑", 11, 3355443);
  dtSxnd->OnSelectDate = [this](vcl::TObject* s, double date, bool& can) { dtSxndSelectDate(s, date, can); };
  // A closing calendar shows the date it keeps, in the edit's own format.
  dtSxnd->OnCalendarFormHide = [this](vcl::TObject*) {
    dtSxnd->SetText(rtl::FormatDateTime(dtSxnd->DateFmt(), dtSxnd->Date()));
  };
}

// A text that is no four-digit year counts as one before the default.
bool TfrmTxzggz_selnd::YearAccepted(const std::string& year) {
  // With exactly four digits on both sides, comparing as text gives the same order as comparing as
  // numbers: against "2031", "2030" is refused while "2031" and "2040" pass.
  const bool fourDigits = year.size() == 4 && year.find_first_not_of("0123456789") == std::string::npos;
  if (fourDigits && !(year < defaultYear_)) return true;
  common::GetIUIService()->ShowInfo("不能调整默认生效年度以前的年度", 0);
  return false;
}

void TfrmTxzggz_selnd::dtSxndSelectDate(vcl::TObject*, double date, bool& canSelect) {
  // Setting canSelect to false turns the picked date down.
  canSelect = YearAccepted(rtl::FormatDateTime(kYearFormat, date));
}

void TfrmTxzggz_selnd::btnOKClick(vcl::TObject*) {
  // Typed text does not go through the calendar event, so it is checked here. On refusal no modal
  // result is set and the dialog stays open.
  if (YearAccepted(rtl::Trim(dtSxnd->Text()))) SetModalResult(vcl::mrOk);
}

void TfrmTxzggz_selnd::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ExecTxzggzSelnd(std::string& year) {
  TfrmTxzggz_selnd* dialog = nullptr;
  bool ok = false;
  try {
    dialog = vcl::Create<TfrmTxzggz_selnd>(nullptr);
    ok = dialog->ShowModal() == vcl::mrOk;
    // Read before the dialog is freed below.
    year = rtl::Trim(dialog->dtSxnd->Text());
  } catch (const std::exception& e) {
    // An exception goes to the log and not to the caller; if it comes before ShowModal returns, ok
    // is still false and the call looks like a cancel.
    common::LogError(std::string("[ExecTxzggzSelnd]") + e.what());
  }
  if (dialog != nullptr) dialog->Free();
  return ok;
}

}  // namespace velquor
