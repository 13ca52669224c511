// 查看职工未申报明细: the details of all loaded items are downloaded under the host's wait hint when not
// all are there, then the dialog of all employees' details opens.

#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "velquor/declaration/all_ycl_zgmx_dialog.h"
#include "velquor/declaration/hdsbbbtx_view.h"
#include "velquor/declaration/zgmx_download.h"

namespace velquor {

void TfrmHdsbbbtx::btnAllZgmxClick(vcl::TObject*) {
  SetEnabled(false);
  btnAllZgmx->SetEnabled(false);
  struct EnableAgain {
    TfrmHdsbbbtx& view;
    ~EnableAgain() {
      view.SetEnabled(true);
      view.btnAllZgmx->SetEnabled(true);
    }
  } enableAgain{*this};
  if (!Manager()->IsAllZgmxDownloaded()) {
    common::GetIUIService()->ShowInfo("职工未申报明细数据量较大，下载时间较长，请耐心等待", 0);
    ZgmxDownload download(
        ZgmxTasks(), [] { common::GetIPlatformManager()->ShowWaitHint("下载职工未申报明细"); },
        [] { common::GetIPlatformManager()->HideWaitHint(); });
    if (!download.Run()) return;
    if (!MergedDisplay()) FreshData();
  }
  ShowAllYclZgmx();
}

}  // namespace velquor
