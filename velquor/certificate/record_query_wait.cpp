/*
 * Repeats the caller's fetch until it reports an end, asking the user between passes whether to go
 * on. A finish or failure leaves the pass at once and becomes the matching outcome; only a pass
 * that runs out leads to the count-down.
 */
#include "velquor/certificate/record_query_wait.h"

#include <cstdint>

#include "common/common_utils.h"
#include "dialogs/djs_dialog.h"
#include "velquor/core/kit_dialog_layouts.h"
#include "common/wait_hint.h"

namespace velquor {

namespace {

constexpr int kFetchesPerPass = 60;
constexpr uint32_t kFetchPause = 2000;
constexpr int kRecordQueryGoOnSeconds = 15;

// One pass; Running when it ended with the query still running.
RecordFetch FetchPass(const std::function<RecordFetch()>& fetch) {
  // The hint ends with the pass, so it is gone before the count-down appears.
  const common::TWaitHint hint("查询缴费记录");
  for (int count = 0; count < kFetchesPerPass; ++count) {
    const RecordFetch state = fetch();
    if (state != RecordFetch::Running) return state;
    // Also runs after the last fetch of a pass: 60 pauses of 2000 ms make about two minutes, plus
    // the time of the fetches.
    common::TCommonUtils::Delay(kFetchPause);
  }
  return RecordFetch::Running;
}

}  // namespace

RecordPollOutcome WaitForRecordQuery(const std::function<RecordFetch()>& fetch) {
  for (;;) {
    switch (FetchPass(fetch)) {
      case RecordFetch::Finished:
        return RecordPollOutcome::Finished;
      case RecordFetch::Failed:
        return RecordPollOutcome::Failed;
      case RecordFetch::Running:
        break;
    }
    const KitDialogLayoutScope layouts;
    if (!dialogs::ShowCountDownDialog("查询缴费记录超时，系统将在%d秒后自动继续查询，您也可以点击【确定】按钮立即继续查询，"
                                      "或者点击【取消】按钮取消查询。",
                                      kRecordQueryGoOnSeconds, "提示")) {
      return RecordPollOutcome::Cancelled;
    }
  }
}

}  // namespace velquor
