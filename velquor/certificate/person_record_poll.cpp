#include "velquor/certificate/person_record_poll.h"

#include "common/common_utils.h"
#include "common/payment_certificate_accessors.h"
#include "dialogs/frm_djs.h"
#include "velquor/core/kit_dialog_layouts.h"
#include "velquor/declaration/host_wait_hint.h"

namespace velquor {

namespace {

constexpr int kFetchesPerPass = 60;
constexpr uint32_t kFetchPause = 2000;
constexpr int kGoOnSeconds = 15;
constexpr int32_t kFinished = 0;
constexpr int32_t kFailed = -1;

}  // namespace

bool PersonRecordPoll::FetchPending() {
  auto query = common::GetIPaymentRecordQuery();
  if (!done_) {
    const int32_t answer = query->FetchJfjlResult(serial_, records_);
    if (answer == kFailed) return false;
    done_ = answer == kFinished;
  }
  if (!historyDone_) {
    const int32_t answer = query->FetchLsJfjlResult(*history_, historyRecords_);
    if (answer == kFailed) return false;
    historyDone_ = answer == kFinished;
  }
  return true;
}

RecordPollOutcome PersonRecordPoll::Run() {
  for (;;) {
    {
      const HostWaitHint hint("查询缴费记录");
      for (int fetch = 0; fetch < kFetchesPerPass; ++fetch) {
        if (!FetchPending()) return RecordPollOutcome::Failed;
        if (Done()) return RecordPollOutcome::Finished;
        common::TCommonUtils::Delay(kFetchPause);
      }
    }
    const KitDialogLayoutScope layouts;
    if (!dialogs::ShowCountDownDialog("查询缴费记录超时，系统将在%d秒后自动继续查询，您也可以点击【确定】按钮立即继续查询，"
                                      "或者点击【取消】按钮取消查询。",
                                      kGoOnSeconds, "提示")) {
      return RecordPollOutcome::Cancelled;
    }
  }
}

}  // namespace velquor
