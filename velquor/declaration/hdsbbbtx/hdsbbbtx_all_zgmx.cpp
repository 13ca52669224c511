// 查看职工未申报明细: the details of all loaded items are downloaded under the host's wait hint when not
// all are there, then the dialog of all employees' details opens.


#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "velquor/declaration/all_ycl_zgmx_dialog.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/zgmx_download.h"

namespace velquor {

// The grid shows the downloaded state: the merged JSON is built again (kept as it was when that fails),
// else the standard grid is filled again from the items as they are now.
void TfrmHdsbbbtx::RefreshAfterZgmx() {
  if (!MergedDisplay()) {
    shownRows_.Forget();
    return FreshData();
  }
  nlohmann::json merged;
  if (!Manager()->MergeByXzlx(Items(), merged)) return;
  merged_ = std::move(merged);
  ShowMxDataByHzl();
}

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
    common::TWaitHint hint{common::TWaitHint::NotShownYet{}};
    ZgmxDownload download(ZgmxTasks(), [&hint] { hint.Show("下载职工未申报明细"); }, [&hint] { hint.Hide(); });
    if (!download.Run()) return;
    RefreshAfterZgmx();
  }
  ShowAllYclZgmx();
}

}  // namespace velquor
