// The actions of the retirees' wage view: the start, the "添加" menu, delete, batch change, export and
// submission. Each handler lets no exception out: it is logged under the handler's name and told.
#include <exception>
#include <functional>

#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/core/update_ygcbxx.h"
#include "velquor/core/user_messages.h"
#include "velquor/employee/association_texts.h"
#include "velquor/wage/frm_txzggz.h"
#include "velquor/wage/frm_txzggz_cwjl.h"
#include "velquor/wage/frm_txzggz_dglr.h"
#include "velquor/wage/frm_txzggz_plxg.h"
#include "velquor/wage/frm_txzggz_selnd.h"
#include "velquor/wage/retiree_wage_files.h"
#include "velquor/wage/retiree_wage_search.h"
#include "velquor/wage/wage_percent.h"
#include "velquor/wage/wage_view_texts.h"

namespace velquor {

namespace {

// Runs the handler; an exception is logged with the handler's name and told after the prefix.
void GuardedRetireeHandler(const char* routine, const char* prefix, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    // The log gets the handler's name, the user gets the prefix. Start passes an empty prefix, so
    // there the bare exception text is shown.
    common::LogError(std::string("[") + routine + "]" + e.what());
    InformUser(prefix + std::string(e.what()));
  }
}

}  // namespace

void TfrmTxzggz::Start() {
  GuardedRetireeHandler("TfrmTxzggz.tmrInitTimer", "", [this] {
    // Clearing comes before the year is asked for, so leaving the year dialog also leaves no lines
    // from an earlier session.
    wages_->ClearStagedRows(nullptr);
    ShowUpdateYgcbxxIfNeeded(true, true, false);
    std::string year;
    // Without a year there is nothing to declare for, so a cancelled dialog closes the whole view.
    if (!ExecTxzggzSelnd(year)) {
      CloseSelf();
      return;
    }
    rtl::ComPtr<host::IDeclareContext> context;
    wages_->GetDeclareContext(context);
    // The year has to be in the context before PrepareDeclaration receives it.
    context->SetEffectiveYear(year);
    if (!wages_->PrepareDeclaration(context.Get(), HostProgress().Get())) {
      InformUser(RetireeServiceError(*wages_));
      CloseSelf();
      return;
    }
    // Reached after a successful preparation, so the caption does not show a year the service
    // turned down.
    lblSxnd->SetCaption("生效年度：" + year);
  });
}

bool TfrmTxzggz::ConfirmClearing() {
  // Depends on the rows of the page on screen: with none shown the staged lines are cleared
  // without a question. False means the user declined and nothing was touched.
  if (ShownRows() > 0 && !AskUser(kClearStagedQuestion)) return false;
  wages_->ClearStagedRows(HostProgress().Get());
  Query();
  return true;
}

// Dereferences picked_, so the caller must have checked it, as btnSearchAddClick does. The person
// is prepared in the service before the lines are collected and saved.
void TfrmTxzggz::StagePickedPerson() {
  rtl::ComPtr<host::Ihntxzggz_qc> person = RetireePersonCondition(*wages_, *picked_);
  wages_->PreparePerson(person.Get());
  rtl::ComPtr<host::Ihntxzggz_items> lines = RetireeLinesOfPerson(*wages_, search_, *picked_);
  wages_->SaveRows(lines.Get(), nullptr);
}

void TfrmTxzggz::ppAddPopSelect(const std::string& entry) {
  // The lower-cased name is held by the lambda itself, and an entry that matches no branch does
  // nothing.
  GuardedRetireeHandler("TfrmTxzggz.ppAddPopSelect", "添加失败：", [this, name = rtl::LowerCase(entry)] {
    if (name == "add_single") {
      ExecTxzggzDglr();
      // Runs whatever way the entry dialog ended, so lines it staged before closing show up.
      Query();
    } else if (name == "import") {
      // The old lines are gone before the import starts, so an import that is then cancelled
      // leaves the list empty. The callback lets the import refresh this view.
      if (ConfirmClearing()) ImportRetireeWages(*wages_, [this] { Query(); });
    } else if (name == "download_template") {
      DownloadRetireeTemplate(*wages_);
    } else if (name == "add_zczg") {
      if (ConfirmClearing()) AddAllRetirees();
    }
  });
}

void TfrmTxzggz::AddAllRetirees() {
  // The staged lines were already cleared by ConfirmClearing, so a failure here does not bring
  // them back.
  if (!wages_->AddAllRetirees(HostProgress().Get())) {
    InformUser("添加失败：" + RetireeServiceError(*wages_));
    return;
  }
  Query();
  InformUser("添加成功。");
}

void TfrmTxzggz::btnExportTxzgClick(vcl::TObject*) {
  // Needs no ticks: it passes the service itself and not a selection.
  GuardedRetireeHandler("TfrmTxzggz.btnExportTxzgClick", "导出失败：", [this] { ExportAllRetirees(*wages_); });
}

void TfrmTxzggz::btnDeleteClick(vcl::TObject*) {
  GuardedRetireeHandler("TfrmTxzggz.btnDeleteClick", "删除失败。", [this] {
    // Collected once, so the number in the question and the rows deleted are the same set.
    rtl::ComPtr<host::Ihntxzggz_items> rows = TickedRows();
    if (!AskUser(rtl::Format("是否确认删除选择的 %d 条数据？", {rows->GetCount()}))) return;
    common::LogTrace trace("TfrmTxzggz.btnDeleteClick");
    if (!wages_->DeleteStagedRows(rows.Get(), HostProgress().Get())) {
      InformUser("删除失败。" + RetireeServiceError(*wages_));
      return;
    }
    Query();
    InformUser("删除成功。");
  });
}

// By ratio the wage is scaled in fixed point; a line without wage keeps none, and a result beyond the
// currency range leaves the line as it was (told once). A fixed amount replaces every wage.
void TfrmTxzggz::ChangeTicked(host::Ihntxzggz_items& rows, host::IWageBatchParams& params) {
  const double amount = params.GetChangeValue();
  // Kind 0 is the change by ratio; any other kind is treated as a fixed amount.
  const bool byRatio = params.GetChangeKind() == 0;
  int32_t outOfRange = 0;
  for (int32_t i = 0; i < rows.GetCount(); ++i) {
    rtl::ComPtr<host::Ihntxzggz_item> row;
    rows.GetItem(i, row);
    if (!byRatio) {
      row->SetWage(amount);
      continue;
    }
    // A negative wage marks a line without one. A negative ratio skips the line as well, so with
    // such a ratio no row changes.
    if (row->GetWage() < 0 || amount < 0) continue;
    if (std::optional<double> changed = WageByPercent(row->GetWage(), amount)) {
      row->SetWage(*changed);
    } else {
      // The row keeps its wage and the loop goes on. With five rows, one without a wage and two
      // beyond the range, two are changed and the message counts 2; the line without a wage is not
      // in that number.
      ++outOfRange;
    }
  }
  if (outOfRange > 0) InformUser(rtl::Format("%d条数据按比率修改后的缴费工资超出金额范围，未修改。", {outOfRange}));
}

void TfrmTxzggz::btnBatchUpdateClick(vcl::TObject*) {
  GuardedRetireeHandler("TfrmTxzggz.btnBatchUpdateClick", "批量修改失败：", [this] {
    rtl::ComPtr<host::Ihntxzggz_items> rows = TickedRows();
    rtl::ComPtr<host::IWageBatchParams> params;
    wages_->NewBatchModifyParams(params);
    // A cancel leaves here before a row has been touched.
    if (!ExecTxzggzPlxg(params)) return;
    ChangeTicked(*rows, *params);
    // Saves the whole selection, including rows that ChangeTicked left as they were; the new wages
    // reach the staged store here, and the Query then reads them back.
    wages_->SaveBatchModifiedRows(rows.Get(), nullptr);
    Query();
  });
}

int TfrmTxzggz::ExportTicked(std::string& failure) {
  rtl::ComPtr<host::Ihntxzggz_items> rows = TickedRows();
  // An empty selection is reported as a failure with its own text, so the caller needs no separate
  // check.
  if (rows->GetCount() == 0) {
    failure = "请先选择要导出的数据。";
    return -1;
  }
  switch (ExportRetireeRows(*wages_, *rows, failure)) {
    case RetireeExport::kDone:
      return 1;
    case RetireeExport::kCancelled:
      return 0;
    // An existing file, a failed copy and a failed export all end in -1, with the reason already
    // in failure.
    default:
      break;
  }
  return -1;
}

void TfrmTxzggz::btnExportClick(vcl::TObject*) {
  GuardedRetireeHandler("TfrmTxzggz.btnExportClick", "导出失败：", [this] {
    std::string failure;
    const int exported = ExportTicked(failure);
    // A cancelled export (0) matches neither line and stays silent.
    if (exported == 1) InformUser("导出成功。");
    if (exported == -1) InformUser("导出失败：" + failure);
  });
}

void TfrmTxzggz::ExportErrorRows() {
  // The list is null after a submit check that returned no error rows, so both cases are tested.
  if (!errorRows_ || errorRows_->GetCount() == 0) {
    InformUser("没有数据可以导出");
    return;
  }
  std::string failure;
  // The error dialog's export tells no outcome of the service, only a refused name or a failed copy.
  const RetireeExport exported = ExportRetireeRows(*wages_, *errorRows_, failure);
  if (exported == RetireeExport::kExists) InformUser(failure);
  if (exported == RetireeExport::kCopyFailed) InformUser("导出失败：" + failure);
}

void TfrmTxzggz::btnSubmitClick(vcl::TObject*) {
  common::LogTrace trace("TfrmTxzggz.btnSubmitClick");
  GuardedRetireeHandler("TfrmTxzggz.btnSubmitClick", "申报失败：", [this] {
    rtl::ComPtr<host::Ihntxzggz_items> rows = TickedRows();
    if (!wages_->CheckBeforeSubmit(rows.Get(), HostProgress().Get())) {
      InformUser(RetireeServiceError(*wages_));
      return;
    }
    // Dropped before the rule check, so error rows of an earlier attempt cannot be taken for the
    // result of this one.
    errorRows_.Reset();
    if (!wages_->CheckSubmitRules(rows.Get(), errorRows_, HostProgress().Get())) {
      // Rows mean that single lines broke a rule, and they are listed in their own dialog; without
      // rows the service's message is the only explanation. Either way nothing is submitted.
      if (errorRows_ && errorRows_->GetCount() > 0) {
        ExecTxzggzCwjl(rows->GetCount(), errorRows_.Get(), [this](vcl::TObject*) { ExportErrorRows(); });
      } else {
        InformUser(RetireeServiceError(*wages_));
      }
      return;
    }
    if (!AskUser(rtl::Format("共[%d]条数据，是否确认提交申报？", {rows->GetCount()}))) return;
    // Off while the service works, so a second click cannot submit the same rows again.
    btnSubmit->SetEnabled(false);
    bool submitted = false;
    try {
      submitted = wages_->SubmitDeclaration(rows.Get(), HostProgress().Get());
    } catch (...) {
      btnSubmit->SetEnabled(true);
      throw;
    }
    btnSubmit->SetEnabled(true);
    if (!submitted) {
      InformUser("申报失败：" + RetireeServiceError(*wages_));
      return;
    }
    // Reloads the staged lines, which also switches the row actions off again, the submit button
    // included.
    Query();
    InformUser("申报成功。");
  });
}

void TfrmTxzggz::CanCloseQuery(vcl::TObject* sender, bool& canClose) {
  Tfrm_PageViewBase::CanCloseQuery(sender, canClose);
  // A refusal by the base class stands, and a view showing no rows closes without a question.
  if (!canClose || ShownRows() == 0) return;
  canClose = AskUser(kClearStagedQuestion);
  // The staged lines are dropped only once the user has agreed; a "no" keeps both the view and the
  // lines.
  if (canClose) wages_->ClearStagedRows(nullptr);
}

}  // namespace velquor
