// The count (缴费人数) of an item with employee details opens the persons behind it; details not yet
// downloaded are downloaded first when the user agrees.

#include "common/service_accessors.h"
#include "velquor/declaration/hdsbbbtx_view.h"
#include "velquor/declaration/hdsbryxx_view.h"
#include "velquor/declaration/host_wait_hint.h"

namespace velquor {

void TfrmHdsbbbtx::ClickPersons(int row) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr || !item->GetHasZgmx()) return;
  if (!item->GetZgmxDownloaded()) {
    auto ui = common::GetIUIService();
    if (!ui->AskYesNo("是否下载职工明细数据？", 0)) return;
    bool downloaded = false;
    if (!DeclarationMode() && !yzpzxh_.empty()) {
      downloaded = DownloadRecordZgmx(*item, true);
    } else {
      HostWaitHint hint("正在下载，请稍候");
      downloaded = item->DownloadZgmx(common::GetIKjywrInfo()->GetDjxh(), item->GetRecordNo() > 0, nullptr, 0);
    }
    if (!downloaded) {
      std::string text;
      item->GetErrorText(text);
      ui->ShowWarning(text.find("10042") != std::string::npos ? text : "获取职工明细数据失败：" + text, 0);
      return;
    }
  }
  ShowHdsbryxxForItem(item.Get(), printFlag_, RecordId());
}

}  // namespace velquor
