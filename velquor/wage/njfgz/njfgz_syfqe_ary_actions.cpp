// The first-month by-person view's start (refresh question, preparation, declaration mode, the notice),
// its switch to the by-type view, and its actions on staged rows: single entry, delete and submit.

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/wage/first_month/first_month_accessors.h"
#include "velquor/wage/first_month/first_month_staging.h"
#include "velquor/wage/first_month/first_month_submission.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/njfgz/njfgz_dglr_syfqe_ary_dialog.h"
#include "velquor/wage/njfgz/njfgz_syfqe_ary_view.h"
#include "velquor/wage/wage_person_grid.h"
#include "velquor/wage/wage_row_actions.h"
#include "velquor/wage/wage_service_error.h"

namespace velquor {

namespace {

constexpr char kFirstMonthTypeViewFunction[] = "M7300-01-03-01-13";
constexpr char kFirstMonthPersonSubmitRoutine[] = "TfrmNjfgz_syfqe_ary.btnSubmitClick";
// The doubled "的" is the text the users know.
constexpr char kNotice[] = "请注意！此功能仅适用于为首月工作未满全月的的职工申报首月非全额的缴费工资";

}  // namespace

// With noHint_ set, the view goes straight to the staged rows and keeps them. Otherwise the
// preparation and the mode check must succeed first, and leftover staged rows are cleared before
// the page loads.
void TfrmNjfgz_syfqe_ary::Start() {
  if (!noHint_) {
    ShowUpdateYgcbxxIfNeeded(true, true, false);
    if (!PrepareFirstMonthKind(*wages_)) {
      common::GetIUIService()->ShowInfo(WageServiceError(*wages_), 0);
      CloseSelf();
      return;
    }
    // On false the view has already been closed, so the start ends without clearing rows or
    // showing the notice.
    if (!CheckDeclarationMode()) return;
    wages_->ClearStagedRows(nullptr);
    common::GetIUIService()->ShowInfo(kNotice, 0);
  }
  LoadStagedPage();
}

// False when the view closes: it switched to the by-type view or the unit declares in neither way.
bool TfrmNjfgz_syfqe_ary::CheckDeclarationMode() {
  // By-person support is tested first, so a unit that allows both ways stays in this view.
  if (wages_->SupportsDeclareByPerson(HostProgressView().Get())) return true;
  if (wages_->SupportsDeclareByType(HostProgressView().Get())) {
    SwitchToTypeView("");
  } else {
    common::GetIUIService()->ShowInfo("该单位不支持按人员（按险种）申报", 0);
  }
  // Needed also when SwitchToTypeView returned early, since it closes the view only after a
  // successful preparation.
  CloseSelf();
  return false;
}

// Takes params by value because SetParamValue writes into the copy. The by-type service is
// prepared before its view opens; if that fails, the method shows the error and closes nothing.
void TfrmNjfgz_syfqe_ary::SwitchToTypeView(std::string params) {
  rtl::ComPtr<host::Injfgz_syfqe_axzIntf> byType = GetInjfgz_syfqe_axzIntf();
  if (!PrepareFirstMonthKind(*byType)) {
    common::GetIUIService()->ShowInfo(WageServiceError(*byType), 0);
    return;
  }
  common::GetIBaseFuncs()->SetParamValue(params, "PrevFuncCode", "NONFUNCTION001");
  common::GetIPlatformManager()->OpenFunction(nullptr, kFirstMonthTypeViewFunction, params);
  CloseSelf();
}

// Nothing is dropped until both checks pass: missing support or a refused confirmation puts the
// mark back on rbAry and keeps the staged rows.
void TfrmNjfgz_syfqe_ary::rbAxzMouseDown(vcl::TObject*) {
  if (!wages_->SupportsDeclareByType(HostProgressView().Get())) {
    rbAry->SetChecked(true);
    common::GetIUIService()->ShowInfo("该单位不支持按险种申报", 0);
    return;
  }
  if (!ConfirmDroppingStaged(ShownRows())) {
    rbAry->SetChecked(true);
    return;
  }
  wages_->ClearStagedRows(HostProgressView().Get());
  // Brings the grid in line with the cleared rows, which matters if SwitchToTypeView fails and
  // this view stays open.
  LoadStagedPage();
  SwitchToTypeView("");
}

// Picks from pageRows_, so delete and submit act on the ticked rows of the loaded page only.
rtl::ComPtr<host::Injfgz_ryItems> TfrmNjfgz_syfqe_ary::CollectCheckedRows() const {
  rtl::ComPtr<host::Injfgz_ryItems> rows;
  wages_->NewPersonItems(rows);
  grid_->CopyTickedRows(*pageRows_, *rows);
  return rows;
}

void TfrmNjfgz_syfqe_ary::btnDglrClick(vcl::TObject*) {
  ShowNjfgzDglr_syfqe_ary();
  // Reloads however the dialog ended, since no result is taken from it.
  LoadStagedPage();
}

void TfrmNjfgz_syfqe_ary::btnDeleteClick(vcl::TObject*) {
  common::LogTrace trace("TfrmNjfgz_syfqe_ary.btnDeleteClick");
  rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
  // The first callback refers to the local rows, so it must run before this method returns.
  RunWageDelete(*wages_, rows->GetCount(),
                {[&] { return wages_->DeleteStagedRows(rows.Get(), HostProgressView().Get()); },
                 [this] { LoadStagedPage(); }});
}

void TfrmNjfgz_syfqe_ary::btnSubmitClick(vcl::TObject*) {
  common::LogEnter(kFirstMonthPersonSubmitRoutine);
  rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
  // A new list keeps the errors of an earlier check out. It is a member because ExportErrorRows
  // reads it when called from the error dialog.
  wages_->NewPersonItems(errorRows_);
  if (!wages_->CheckBeforeSubmit(rows.Get(), errorRows_, HostProgressView().Get())) {
    // Refused rows are listed in the dialog; a failed check that names no rows gives the service's
    // own message instead.
    if (errorRows_ && errorRows_->GetCount() > 0) {
      ShowNjfgz_cwjl(rows->GetCount(), errorRows_.Get(), [this](vcl::TObject*) { ExportErrorRows(); });
    } else {
      common::GetIUIService()->ShowInfo(WageServiceError(*wages_), 0);
    }
    // The early exit writes its own leave entry to pair with LogEnter above.
    common::LogLeave(kFirstMonthPersonSubmitRoutine);
    return;
  }
  RunFirstMonthSubmission(*btnSubmit, *wages_,
                          {kFirstMonthPersonSubmitRoutine, rows->GetCount(),
                           [&](int32_t& total, int32_t& accepted) {
                             wages_->SubmitDeclaration(rows.Get(), total, accepted, HostProgressView().Get());
                           },
                           [this] { LoadStagedPage(); }});
}

void TfrmNjfgz_syfqe_ary::ExportErrorRows() {
  // A null list is passed on as 0 rows.
  ExportFirstMonthErrorRows(*wages_, errorRows_ ? errorRows_->GetCount() : 0, [this](const std::string& file) {
    wages_->ExportRows(file, errorRows_.Get(), HostProgressView().Get());
  });
}

}  // namespace velquor
