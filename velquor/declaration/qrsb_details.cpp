// The employees behind the confirm-and-declare items (one item's count, or all items), and the remarks
// of its special-payment items.

#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "velquor/declaration/all_ycl_zgmx_dialog.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/frm_bz.h"
#include "velquor/declaration/hdsbryxx_view.h"
#include "velquor/declaration/qrsb_columns.h"
#include "velquor/declaration/qrsb_view.h"
#include "velquor/declaration/row_names.h"
#include "velquor/declaration/top_splash.h"
#include "velquor/declaration/zgmx_download.h"

namespace velquor {

namespace {

constexpr char kAllDetailsSplash[] = "下载职工未申报明细";

}  // namespace

// A row without an item, or whose item has no persons, is ignored. Details not yet downloaded are
// fetched first, after a yes from the user; details already there go straight to the view at the
// end.
void TFrmHdsb_Qrsb::ClickPersons(int row) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr || !item->GetHasZgmx()) return;
  if (!item->GetZgmxDownloaded()) {
    if (!AskUser("是否下载未申报职工明细？")) return;
    bool downloaded = false;
    rtl::ComPtr<host::IProgressView> progress;
    common::GetIUIService()->GetProgress(progress);
    ShowTopSplash("下载职工明细");
    // The splash has to go on both paths: a throwing download hides it here and passes the
    // exception on, a returning one hides it just below.
    try {
      downloaded =
          item->DownloadZgmx(common::GetIKjywrInfo()->GetDjxh(), item->GetRecordNo() > 0, progress.Get(), 100);
    } catch (...) {
      HideTopSplash();
      throw;
    }
    HideTopSplash();
    if (!downloaded) {
      std::string text;
      item->GetErrorText(text);
      // An error text containing "10042" is shown as it stands; any other gets the download-failed
      // prefix.
      WarnUser(text.find("10042") != std::string::npos ? text : "下载未申报职工失败：" + text);
      return;
    }
    grid_->Invalidate();
  }
  ShowHdsbryxxForItem(item.Get(), -1, -1);
}

// Only an item whose source is "02" gets the editor; for any other the remark is merely shown.
void TFrmHdsb_Qrsb::ClickRemark(int row) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr) return;
  std::string remark = ItemText(*item, &host::IRcsbMx::GetBz);
  if (ItemText(*item, &host::IRcsbMx::GetSjly) != "02") {
    ShowBz(remark);
    return;
  }
  // A cancelled edit leaves both item and grid as they were.
  if (!EditBz(remark)) return;
  item->SetBz(remark);
  // The cell holds its own copy of the text, and the export reads the cells, so it must follow the
  // item.
  grid_->SetCells(kQrsbBz, row, remark);
}

void TFrmHdsb_Qrsb::btnAllZgmxClick(vcl::TObject*) {
  btnAllZgmx->SetEnabled(false);
  // The destructor enables the button again on every way out, including the early return after a
  // failed run and an exception.
  struct EnableAgain {
    controls::TNuvSpeedButton* button;
    ~EnableAgain() { button->SetEnabled(true); }
  } enableAgain{btnAllZgmx};
  if (!Manager()->IsAllZgmxDownloaded()) {
    InformUser("职工未申报明细数据量较大，下载时间较长，请耐心等待");
    ZgmxDownload download(ZgmxTasks(), [] { ShowTopSplash(kAllDetailsSplash); }, [] { HideTopSplash(); });
    if (!download.Run()) return;
    FillGrid();
  }
  ShowAllYclZgmx();
}

}  // namespace velquor
