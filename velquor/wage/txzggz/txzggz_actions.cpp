// The actions of the retirees' wage view: the start, the "添加" menu, delete, batch change, export and
// submission. Each handler lets no exception out: it is logged under the handler's name and told.
#include <exception>
#include <functional>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/association_texts.h"
#include "velquor/wage/txzggz/txzggz_view.h"
#include "velquor/wage/txzggz/txzggz_cwjl_form.h"
#include "velquor/wage/txzggz/txzggz_dglr_dialog.h"
#include "velquor/wage/txzggz/txzggz_plxg_form.h"
#include "velquor/wage/txzggz/txzggz_selnd_dialog.h"
#include "velquor/wage/txzggz/retiree_wage_files.h"
#include "velquor/wage/txzggz/retiree_wage_search.h"
#include "velquor/wage/wage_percent.h"
#include "velquor/wage/wage_view_texts.h"

namespace velquor {

// The order matters. Staged lines are cleared before anything can end the start, so a cancelled
// year leaves none behind. The year goes into the context before PrepareDeclaration receives that
// context, and the caption is set only once the preparation has succeeded. Both failures close the
// view.
void TfrmTxzggz::Start() {
  RunGuardedInforming("TfrmTxzggz.tmrInitTimer", "", [this] {
    wages_->ClearStagedRows(nullptr);
    ShowUpdateYgcbxxIfNeeded(true, true, false);
    std::string year;
    if (!ExecTxzggzSelnd(year)) {
      CloseSelf();
      return;
    }
    rtl::ComPtr<host::IDeclareContext> context;
    wages_->GetDeclareContext(context);
    context->SetEffectiveYear(year);
    if (!wages_->PrepareDeclaration(context.Get(), HostProgressView().Get())) {
      common::Inform(RetireeServiceError(*wages_));
      CloseSelf();
      return;
    }
    lblSxnd->SetCaption("生效年度：" + year);
  });
}

// Returns false only when lines are shown and the user declines; with an empty grid it clears
// without asking. The query afterwards brings the grid in line with the emptied staging, so
// callers may add at once.
bool TfrmTxzggz::ConfirmClearing() {
  if (ShownRows() > 0 && !common::Ask(kClearStagedQuestion)) return false;
  wages_->ClearStagedRows(HostProgressView().Get());
  Query();
  return true;
}

// picked_ must be set, as it is used unchecked. The service prepares the person first; then that
// person's lines are taken from the last search and staged. Nothing is queried here, so the grid
// shows the new lines only after a later Query.
void TfrmTxzggz::StagePickedPerson() {
  rtl::ComPtr<host::Ihntxzggz_qc> person = RetireePersonCondition(*wages_, *picked_);
  wages_->PreparePerson(person.Get());
  rtl::ComPtr<host::Ihntxzggz_items> lines = RetireeLinesOfPerson(*wages_, search_, *picked_);
  wages_->SaveRows(lines.Get(), nullptr);
}

// An unknown entry does nothing. The import and "add_zczg" replace the staged lines and so go
// through ConfirmClearing; "add_single" adds to them and does not ask.
void TfrmTxzggz::ppAddPopSelect(const std::string& entry) {
  RunGuardedInforming("TfrmTxzggz.ppAddPopSelect", "添加失败：", [this, name = rtl::LowerCase(entry)] {
    if (name == "add_single") {
      ExecTxzggzDglr();
      // Queried whatever the dialog returns: "保存并继续" may have staged people before the user
      // cancelled.
      Query();
    } else if (name == "import") {
      if (ConfirmClearing()) ImportRetireeWages(*wages_, [this] { Query(); });
    } else if (name == "download_template") {
      DownloadRetireeTemplate(*wages_);
    } else if (name == "add_zczg") {
      if (ConfirmClearing()) AddAllRetirees();
    }
  });
}

// Callers have the staged lines cleared through ConfirmClearing first. The query precedes the
// success message, so the new lines are already listed when it appears.
void TfrmTxzggz::AddAllRetirees() {
  if (!wages_->AddAllRetirees(HostProgressView().Get())) {
    common::Inform("添加失败：" + RetireeServiceError(*wages_));
    return;
  }
  Query();
  common::Inform("添加成功。");
}

// Passes no rows, so the ticks play no part in this export.
void TfrmTxzggz::btnExportTxzgClick(vcl::TObject*) {
  RunGuardedInforming("TfrmTxzggz.btnExportTxzgClick", "导出失败：", [this] { ExportAllRetirees(*wages_); });
}

void TfrmTxzggz::btnDeleteClick(vcl::TObject*) {
  RunGuardedInforming("TfrmTxzggz.btnDeleteClick", "删除失败。", [this] {
    // Taken once, so the number in the question and the rows deleted are the same set.
    rtl::ComPtr<host::Ihntxzggz_items> rows = TickedRows();
    if (!common::Ask(rtl::Format("是否确认删除选择的 %d 条数据？", {rows->GetCount()}))) return;
    // Starts only after the question, so the trace does not cover the time the user takes to
    // answer.
    common::LogTrace trace("TfrmTxzggz.btnDeleteClick");
    if (!wages_->DeleteStagedRows(rows.Get(), HostProgressView().Get())) {
      common::Inform("删除失败。" + RetireeServiceError(*wages_));
      return;
    }
    Query();
    common::Inform("删除成功。");
  });
}

// By ratio the wage is scaled in fixed point; a line without wage keeps none, and a result beyond the
// currency range leaves the line as it was (told once). A fixed amount replaces every wage.
void TfrmTxzggz::ChangeTicked(host::Ihntxzggz_items& rows, host::IWageBatchParams& params) {
  const double amount = params.GetChangeValue();
  // Kind 0 is the ratio; every other kind is treated as a fixed amount.
  const bool byRatio = params.GetChangeKind() == 0;
  int32_t outOfRange = 0;
  for (int32_t i = 0; i < rows.GetCount(); ++i) {
    rtl::ComPtr<host::Ihntxzggz_item> row;
    rows.GetItem(i, row);
    if (!byRatio) {
      row->SetWage(amount);
      continue;
    }
    // A negative wage marks a line without one. Scaled like the rest, -1 at 110 percent would turn
    // into -1.1. A negative ratio changes nothing either.
    if (row->GetWage() < 0 || amount < 0) continue;
    // Takes the percentage itself: 3000 with 110 gives 3300. An empty result means out of range.
    if (std::optional<double> changed = WageByPercent(row->GetWage(), amount)) {
      row->SetWage(*changed);
    } else {
      ++outOfRange;
    }
  }
  if (outOfRange > 0) common::Inform(rtl::Format("%d条数据按比率修改后的缴费工资超出金额范围，未修改。", {outOfRange}));
}

// ChangeTicked alters the row objects only; SaveBatchModifiedRows then hands them to the service,
// and the query reads them back and drops the ticks. A cancelled dialog returns before any row is
// touched.
void TfrmTxzggz::btnBatchUpdateClick(vcl::TObject*) {
  RunGuardedInforming("TfrmTxzggz.btnBatchUpdateClick", "批量修改失败：", [this] {
    rtl::ComPtr<host::Ihntxzggz_items> rows = TickedRows();
    rtl::ComPtr<host::IWageBatchParams> params;
    wages_->NewBatchModifyParams(params);
    if (!ExecTxzggzPlxg(params)) return;
    ChangeTicked(*rows, *params);
    wages_->SaveBatchModifiedRows(rows.Get(), nullptr);
    Query();
  });
}

// Returns 1 when exported, 0 when the user cancelled and -1 on failure. The caller stays silent on
// 0, and failure matters only with -1.
int TfrmTxzggz::ExportTicked(std::string& failure) {
  rtl::ComPtr<host::Ihntxzggz_items> rows = TickedRows();
  if (rows->GetCount() == 0) {
    failure = "请先选择要导出的数据。";
    return -1;
  }
  switch (ExportRetireeRows(*wages_, *rows, failure)) {
    case RetireeExport::kDone:
      return 1;
    case RetireeExport::kCancelled:
      return 0;
    default:
      break;
  }
  return -1;
}

void TfrmTxzggz::btnExportClick(vcl::TObject*) {
  RunGuardedInforming("TfrmTxzggz.btnExportClick", "导出失败：", [this] {
    std::string failure;
    const int exported = ExportTicked(failure);
    if (exported == 1) common::Inform("导出成功。");
    if (exported == -1) common::Inform("导出失败：" + failure);
  });
}

// Works on the records kept from the last rule check, and is called from the error dialog that
// btnSubmitClick opens.
void TfrmTxzggz::ExportErrorRows() {
  if (!errorRows_ || errorRows_->GetCount() == 0) {
    common::Inform("没有数据可以导出");
    return;
  }
  std::string failure;
  // The error dialog's export tells no outcome of the service, only a refused name or a failed copy.
  const RetireeExport exported = ExportRetireeRows(*wages_, *errorRows_, failure);
  if (exported == RetireeExport::kExists) common::Inform(failure);
  if (exported == RetireeExport::kCopyFailed) common::Inform("导出失败：" + failure);
}

void TfrmTxzggz::btnSubmitClick(vcl::TObject*) {
  common::LogTrace trace("TfrmTxzggz.btnSubmitClick");
  RunGuardedInforming("TfrmTxzggz.btnSubmitClick", "申报失败：", [this] {
    rtl::ComPtr<host::Ihntxzggz_items> rows = TickedRows();
    if (!wages_->CheckBeforeSubmit(rows.Get(), HostProgressView().Get())) {
      common::Inform(RetireeServiceError(*wages_));
      return;
    }
    // Dropped before each check, so that records of an earlier submission cannot be shown as those
    // of this one.
    errorRows_.Reset();
    if (!wages_->CheckSubmitRules(rows.Get(), errorRows_, HostProgressView().Get())) {
      // A refusal with records opens the dialog; one without any has only the service's text to
      // show.
      if (errorRows_ && errorRows_->GetCount() > 0) {
        ExecTxzggzCwjl(rows->GetCount(), errorRows_.Get(), [this](vcl::TObject*) { ExportErrorRows(); });
      } else {
        common::Inform(RetireeServiceError(*wages_));
      }
      return;
    }
    if (!common::Ask(rtl::Format("共[%d]条数据，是否确认提交申报？", {rows->GetCount()}))) return;
    // Disabled while the service works, so that a second click cannot submit the same rows again.
    btnSubmit->SetEnabled(false);
    bool submitted = false;
    try {
      submitted = wages_->SubmitDeclaration(rows.Get(), HostProgressView().Get());
    } catch (...) {
      // The button must come back on this path too; the rethrow leaves logging and telling to the
      // guard around the handler.
      btnSubmit->SetEnabled(true);
      throw;
    }
    // Enabled before the query, which then sets it by the ticks. The other way round, it would
    // stay enabled with nothing ticked.
    btnSubmit->SetEnabled(true);
    if (!submitted) {
      common::Inform("申报失败：" + RetireeServiceError(*wages_));
      return;
    }
    Query();
    common::Inform("申报成功。");
  });
}

// A refusal by the base class stands and no question is asked. With lines shown the user decides,
// and only a yes clears the staged lines.
void TfrmTxzggz::CanCloseQuery(vcl::TObject* sender, bool& canClose) {
  Tfrm_PageViewBase::CanCloseQuery(sender, canClose);
  if (!canClose || ShownRows() == 0) return;
  canClose = common::Ask(kClearStagedQuestion);
  if (canClose) wages_->ClearStagedRows(nullptr);
}

}  // namespace velquor
