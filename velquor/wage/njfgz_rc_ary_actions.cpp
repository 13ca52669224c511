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
#include "velquor/wage/wage_service_error.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

constexpr char kSubmitRoutine[] = "TfrmNjfgz_rc_ary.btnSubmitClick";
constexpr char kRecordsFunction[] = "M7300-01-03-02-00";
constexpr char kUnitTotalFunction[] = "M7300-01-16-01-00";
constexpr char kClearQuestion[] = "您添加的数据还未提交申报，此操作将清空原有数据，是否继续？";

}  // namespace

bool TfrmNjfgz_rc_ary::ConfirmClearStaged() {
  if (pageRows_ && pageRows_->GetCount() > 0 && !common::GetIUIService()->AskYesNo(kClearQuestion, 0)) return false;
  wages_->ClearStagedRows(HostProgress().Get());
  LoadStagedPage();
  return true;
}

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
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (!ui->AskYesNo(rtl::Format("是否确认删除选择的 %d 条数据？", {rows->GetCount()}), 0)) return;
  if (!wages_->DeleteStagedRows(rows.Get(), HostProgress().Get())) {
    ui->ShowInfo("删除失败。" + WageServiceError(*wages_), 0);
    return;
  }
  LoadStagedPage();
  ui->ShowInfo("删除成功。", 0);
}

// The batch-add dialog, again after each "保存并继续", without a second clear confirmation.
void TfrmNjfgz_rc_ary::BatchAddPersons() {
  if (!ConfirmClearStaged()) return;
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  for (;;) {
    rtl::ComPtr<host::Injfgz_qc> condition;
    wages_->NewQueryCondition(condition);
    const int result = ShowNjfgz_pltj_rc(condition.Get());
    if (result == 0) return;
    if (!wages_->BatchAddPersons(condition.Get(), HostProgress().Get())) {
      ui->ShowInfo("添加失败：" + WageServiceError(*wages_), 0);
      return;
    }
    LoadStagedPage();
    ui->ShowInfo("添加成功。", 0);
    if (result != 2) return;
  }
}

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
  wages_->NewPersonItems(errorRows_);
  bool passed = wages_->CheckBeforeSubmit(&rows, errorRows_, HostProgress().Get()) &&
                wages_->CheckSubmitRules(&rows, errorRows_, HostProgress().Get());
  if (passed) return true;
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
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
  const bool confirmed =
      common::GetIUIService()->AskYesNo(rtl::Format("共[%d]条数据，是否确认提交申报？", {rows->GetCount()}), 0);
  common::LogLeave(kSubmitRoutine);
  if (!confirmed) return;
  btnSubmit->SetEnabled(false);
  int32_t total = 0, accepted = 0;
  std::string error;
  try {
    wages_->SubmitDeclaration(rows.Get(), total, accepted, HostProgress().Get());
    error = WageServiceError(*wages_);
  } catch (const std::exception& e) {
    btnSubmit->SetEnabled(true);
    common::LogError(std::string("[") + kSubmitRoutine + "]" + e.what());
    throw;
  }
  btnSubmit->SetEnabled(true);
  ShowSubmitOutcome(total, accepted, error);
}

void TfrmNjfgz_rc_ary::ShowSubmitOutcome(int32_t total, int32_t accepted, const std::string& error) {
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (accepted == 0) {
    ui->ShowInfo(rtl::Format("提交失败：%s", {error}), 0);
    return;
  }
  if (common::GetISyspzxxIntf()->IsFunctionEnabled(kUnitTotalFunction) && common::GetIDwgzzeManager()->NeedDeclare() &&
      ui->AskYesNo("职工缴费工资提交成功，是否立即申报单位工资总额？", 0)) {
    common::GetIPlatformManager()->OpenFunction(nullptr, kUnitTotalFunction, "");
    CloseSelf();
    return;
  }
  LoadStagedPage();
  if (accepted < total) {
    ui->ShowInfo(rtl::Format("本次共提交[%d]条数据\r\n成功[%d]条，请在“申报记录”模块获取申报结果\r\n失败[%d]条，错误原因 \r\n%s",
                             {total, accepted, total - accepted, error}),
                 0);
    return;
  }
  ui->ShowInfo("提交成功，请稍后获取申报结果。", 0);
  std::string params;
  if (rtl::SameText(AreaDifferValue("zdfk_jfgzsb"), "true")) {
    common::GetIBaseFuncs()->SetParamValue(params, "autoresponse", "1");
  }
  common::GetIPlatformManager()->OpenFunction(nullptr, kRecordsFunction, params);
  CloseSelf();
}

// The frame lets go of the view once its queued messages have run; the opened view stays in front.
void TfrmNjfgz_rc_ary::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

}  // namespace velquor
