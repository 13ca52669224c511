// The count (缴费人数) of an item with employee details opens the persons behind it; details not yet
// downloaded are downloaded first when the user agrees.

#include <optional>

#include "common/service_accessors.h"
#include "grid/adv_string_grid.h"
#include "velquor/declaration/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx_view.h"
#include "velquor/declaration/hdsbryxx_view.h"
#include "velquor/declaration/host_wait_hint.h"
#include "velquor/declaration/zgmx_failure.h"

namespace velquor {

bool TfrmHdsbbbtx::DownloadItemZgmx(host::IRcsbMx& item, bool mayAsk) {
  if (!DeclarationMode() && !yzpzxh_.empty()) return DownloadRecordZgmx(item, mayAsk);
  return item.DownloadZgmx(common::GetIKjywrInfo()->GetDjxh(), item.GetRecordNo() > 0, nullptr, 0);
}

void TfrmHdsbbbtx::ClickPersons(int row) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr || !item->GetHasZgmx()) return;
  if (!item->GetZgmxDownloaded()) {
    if (!common::GetIUIService()->AskYesNo(kAskZgmxDownload, 0)) return;
    // The record download shows its own wait hint, as it hides it to ask between its rounds.
    std::optional<HostWaitHint> hint;
    if (DeclarationMode() || yzpzxh_.empty()) hint.emplace(kZgmxDownloadHint);
    const bool downloaded = DownloadItemZgmx(*item, true);
    hint.reset();
    if (!downloaded) {
      ShowZgmxFailure(*item);
      return;
    }
    if (item->GetZgmxDownloaded()) grid_->AddImageIdx(kColJfrs, row, kZgmxDownloadedPicture);
  }
  ShowHdsbryxxForItem(item.Get(), printFlag_, RecordId());
}

}  // namespace velquor
