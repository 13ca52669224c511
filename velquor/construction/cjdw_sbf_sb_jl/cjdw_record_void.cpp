// Voiding a declaration in TFrmCjdwSbfSbJl: sent after the user agrees, then followed up to 90 times
// 2000 ms apart while it awaits feedback; its outcome told and its row redrawn from the record.

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "velquor/construction/cjdw_sbf_sb_jl/cjdw_sbf_sb_jl_view.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/progress_display.h"
#include "velquor/core/view_layout.h"

namespace velquor {

namespace {

// 90 polls of 2000 ms bound the waiting to 180 seconds.
constexpr int kVoidPolls = 90;
constexpr uint32_t kVoidPollWait = 2000;
constexpr int kVoidPendingStatus = 3;
constexpr int kVoidedStatus = 4;

}  // namespace

void TFrmCjdwSbfSbJl::VoidRecord(int row) {
  nlohmann::json* record = RecordOfRow(row);
  if (record == nullptr || !common::GetIUIService()->AskYesNo("是否作废本条记录？", 0)) return;
  auto component = common::GetICjdwSbfSbIntf();
  bool ok = false;
  {
    // One step for sending and one for each poll, 91 in all.
    ProgressDisplay progress("作废申报", kVoidPolls + 1);
    ok = component->VoidDeclaration(common::GetIKjywrInfo()->GetDjxh(), *record);
    AdvanceProgress(progress.View(), 1);
    for (int poll = 0; ok && poll < kVoidPolls; ++poll) {
      common::TCommonUtils::Delay(kVoidPollWait);
      // The status is checked after the wait and before the next fetch, so feedback that settles
      // the record is noticed one wait later. A record that is not pending after sending leaves
      // the loop without any fetch.
      if (MemberInt(*record, "sbzt", -1) != kVoidPendingStatus) break;
      ok = component->FetchVoidResult(*record);
      if (ok) AdvanceProgress(progress.View(), 1);
    }
  }
  auto ui = common::GetIUIService();
  // The progress display has left its scope by now, so messages appear without it. A failed call
  // returns before the row is redrawn.
  if (!ok) {
    std::string error;
    component->GetErrorText(error);
    ui->ShowWarning("作废失败：" + error, 0);
    return;
  }
  const int status = MemberInt(*record, "sbzt", -1);
  if (status == kVoidedStatus) ui->ShowInfo("作废成功", 0);
  else if (status == kVoidPendingStatus) ui->ShowInfo("作废处理中，请稍候获取结果", 0);
  else ui->ShowWarning("作废失败：【" + rtl::JsonMemberText(*record, "code") + "】" + rtl::JsonMemberText(*record, "message"), 0);
  // FirstRowIndex counts from 0 and grid rows from 1, so their sum is the position shown: 0 + 3
  // gives 3 on the first page.
  WriteRow(row, *record, FirstRowIndex(FCurPage) + row);
}

}  // namespace velquor
