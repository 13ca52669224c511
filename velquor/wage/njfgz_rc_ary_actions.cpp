// The new-hire by-person view's actions on staged rows: clearing before an import, the ticked rows,
// delete and submit with its outcome.

#include "common/intf/syspzxx_intf.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"
#include "velquor/wage/frm_njfgz_cwjl.h"
#include "velquor/wage/frm_njfgz_pltj_rc.h"
#include "velquor/wage/frm_njfgz_plxg.h"
#include "velquor/wage/frm_njfgz_rc_ary.h"
#include "velquor/wage/wage_person_grid.h"
#include "velquor/wage/wage_row_actions.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_submission.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// Passed both to the log on entry and to RunWageSubmission, so the two name the same routine.
constexpr char kSubmitRoutine[] = "TfrmNjfgz_rc_ary.btnSubmitClick";
constexpr char kClearQuestion[] = "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？";

}  // namespace

// Asks only when the shown page has rows; a null or empty page is cleared without a question. On
// "no" nothing changes and false tells the caller to stop. After clearing, the page is loaded
// again so that pageRows_ doesn't keep rows the service has dropped.
bool TfrmNjfgz_rc_ary::ConfirmClearStaged() {
  if (pageRows_ && pageRows_->GetCount() > 0 && !common::GetIUIService()->AskYesNo(kClearQuestion, 0)) return false;
  wages_->ClearStagedRows(HostProgress().Get());
  LoadStagedPage();
  return true;
}

// TickedRows gives indexes into pageRows_, so the result covers the loaded page only. The list
// receives clones, not the page's own items. An index without a row is skipped: three ticks with
// one missing row give a list of two. With no ticks the list is empty, not null.
rtl::ComPtr<host::Injfgz_ryItems> TfrmNjfgz_rc_ary::CollectCheckedRows() const {
  rtl::ComPtr<host::Injfgz_ryItems> rows;
  wages_->NewPersonItems(rows);
  for (int32_t index : grid_->TickedRows()) {
    rtl::ComPtr<host::Injfgz_ryItem> row, copy;
    pageRows_->GetItem(index, row);
    if (!row) continue;
    row->Clone(copy);
    rows->Add(copy.Get());
  }
  return rows;
}

void TfrmNjfgz_rc_ary::btnDeleteClick(vcl::TObject*) {
  common::LogTrace trace("TfrmNjfgz_rc_ary.btnDeleteClick");
  rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
  // The first callback holds the local rows by reference, so it has to run before this handler
  // returns.
  RunWageDelete(*wages_, rows->GetCount(),
                {[&] { return wages_->DeleteStagedRows(rows.Get(), HostProgress().Get()); },
                 [this] { LoadStagedPage(); }});
}

// The batch-add dialog, again after each "保存并继续", without a second clear confirmation.
void TfrmNjfgz_rc_ary::BatchAddPersons() {
  if (!ConfirmClearStaged()) return;
  RunWageBatchAdd(
      *wages_, [this](host::Injfgz_qc* condition) { return wages_->BatchAddPersons(condition, HostProgress().Get()); },
      [this] { LoadStagedPage(); });
}

// Works on clones of the ticked rows: the dialog fills params, the service applies them to the
// clones, and the save puts these back among the staged rows. Leaving the dialog without OK
// returns before any row is touched.
void TfrmNjfgz_rc_ary::btnBatchUpdateClick(vcl::TObject*) {
  rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
  rtl::ComPtr<host::IWageBatchParams> params;
  wages_->NewBatchModifyParams(params);
  if (!ShowNjfgz_plxg(*wages_, params, true)) return;
  wages_->ApplyBatchModify(params.Get(), rows, HostProgress().Get());
  wages_->SaveBatchModifiedRows(rows.Get(), HostProgress().Get());
  LoadStagedPage();
}

bool TfrmNjfgz_rc_ary::CheckRowsForSubmit(host::Injfgz_ryItems& rows) {
  // A new list for each check, so refusals from an earlier submit don't mix in. It is a member
  // because ExportErrorRows reads it later.
  wages_->NewPersonItems(errorRows_);
  // The rule check runs only when the first check passes, so after a first failure the list holds
  // that check's refusals alone.
  bool passed = wages_->CheckBeforeSubmit(&rows, errorRows_, HostProgress().Get()) &&
                wages_->CheckSubmitRules(&rows, errorRows_, HostProgress().Get());
  if (passed) return true;
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  // Refused rows open the error dialog: with 5 rows ticked and 2 refused, it gets the count 5 and
  // the list of 2. A failure that names no row shows the service's error text instead.
  if (errorRows_ && errorRows_->GetCount() > 0) {
    ShowNjfgz_cwjl(rows.GetCount(), errorRows_.Get(), [this](vcl::TObject*) { ExportErrorRows(); });
  } else {
    ui->ShowInfo(WageServiceError(*wages_), 0);
  }
  return false;
}

void TfrmNjfgz_rc_ary::btnSubmitClick(vcl::TObject*) {
  common::LogEnter(kSubmitRoutine);
  rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
  if (!CheckRowsForSubmit(*rows)) return;
  const bool leave = RunWageSubmission(
      *btnSubmit, {kSubmitRoutine, rows->GetCount(),
                   [&](int32_t& total, int32_t& accepted) {
                     wages_->SubmitDeclaration(rows.Get(), total, accepted, HostProgress().Get());
                   },
                   [this] { return WageServiceError(*wages_); }, [this] { LoadStagedPage(); }});
  // CloseSelf posts its message instead of closing at once, so this handler finishes first.
  if (leave) CloseSelf();
}

// The frame lets go of the view once its queued messages have run; the opened view stays in front.
void TfrmNjfgz_rc_ary::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

}  // namespace velquor
