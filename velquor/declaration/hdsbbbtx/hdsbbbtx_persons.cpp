// The count (缴费人数) of an item with employee details opens the persons behind it; details not yet
// downloaded are downloaded first when the user agrees.

#include "common/service_accessors.h"
#include "grid/adv_string_grid.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "common/wait_hint.h"
#include "velquor/declaration/zgmx_failure.h"

namespace velquor {

bool TfrmHdsbbbtx::DownloadItemZgmx(host::IRcsbMx& item, common::TWaitHint& hint, bool mayAsk) {
  if (!DeclarationMode() && !yzpzxh_.empty()) return DownloadRecordZgmx(item, hint, mayAsk);
  return item.DownloadZgmx(common::GetIKjywrInfo()->GetDjxh(), item.GetRecordNo() > 0, nullptr, 0);
}

void TfrmHdsbbbtx::ClickPersons(int row) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr || !item->GetHasZgmx()) return;
  if (!item->GetZgmxDownloaded()) {
    if (!common::GetIUIService()->AskYesNo(kAskZgmxDownload, 0)) return;
    common::TWaitHint hint(kZgmxDownloadHint);
    const bool downloaded = DownloadItemZgmx(*item, hint, true);
    hint.Hide();
    if (!downloaded) {
      ShowZgmxFailure(*item);
      return;
    }
    if (item->GetZgmxDownloaded()) grid_->AddImageIdx(kColJfrs, row, kZgmxDownloadedPicture);
  }
  ShowHdsbryxxForItem(item.Get(), printFlag_, RecordId());
}

}  // namespace velquor
