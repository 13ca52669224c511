// Details of an item of a submitted declaration, fetched by the declaration's voucher number: one request,
// then polls in rounds of 60, two seconds apart; after a round the user may wait for another.

#include <string>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "common/wait_hint.h"
#include "velquor/declaration/manager_polling.h"
#include "velquor/core/row_names.h"
#include "velquor/declaration/zgmx_failure.h"

namespace velquor {

bool TfrmHdsbbbtx::DownloadRecordZgmx(host::IRcsbMx& item, common::TWaitHint& hint, bool mayAsk) {
  auto manager = Manager();
  auto keepManagerError = [&] {
    std::string text;
    manager->GetErrorText(text);
    item.SetErrorText(text);
    return false;
  };
  std::string requestId;
  if (!manager->BeginRecordZgmx(yzpzxh_, ItemText(item, &host::IRcsbMx::GetSblsh),
                                ItemText(item, &host::IRcsbMx::GetMxKey), requestId)) {
    return keepManagerError();
  }
  const std::string taskKey = ItemText(item, &host::IRcsbMx::GetTaskKey);
  for (;;) {
    for (int poll = 0; poll < kManagerPollsPerRound; ++poll) {
      int32_t count = 0;
      const int32_t state = manager->PollRecordZgmx(requestId, taskKey, item.GetRecordNo(), count);
      if (state == -1) return keepManagerError();
      if (state == 0) {
        item.SetZgmxComplete(count >= item.GetJfrs());
        return true;
      }
      common::TCommonUtils::Delay(kManagerPollPause);
    }
    item.SetErrorText("查询超时");
    if (!mayAsk) return false;
    hint.Hide();
    if (!common::GetIUIService()->AskYesNo("下载职工明细数据超时，是否继续等待？", 0)) return false;
    hint.Show(kZgmxDownloadHint);
  }
}

}  // namespace velquor
