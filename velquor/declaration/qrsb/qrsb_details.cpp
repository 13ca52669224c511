// The employees behind the confirm-and-declare items (one item's count, or all items), and the remarks
// of its special-payment items.

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "velquor/declaration/all_ycl_zgmx_dialog.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/hdsbryxx/item_clicks.h"
#include "velquor/declaration/qrsb/qrsb_columns.h"
#include "velquor/declaration/qrsb/qrsb_view.h"
#include "velquor/core/row_names.h"
#include "velquor/widgets/top_splash.h"
#include "velquor/declaration/zgmx_download.h"

namespace velquor {

namespace {

constexpr char kAllDetailsSplash[] = "下载职工未申报明细";

}  // namespace

// Opens the employees of the row's item, with a splash shown and hidden through the callback, then
// updates the picture in the count cell and repaints the grid. A row without an item does nothing.
void TFrmHdsb_Qrsb::ClickPersons(int row) {
  rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row);
  if (item == nullptr) return;
  OpenItemPersons(*item, [](bool shown) {
    if (shown) ShowTopSplash("下载职工明细");
    else HideTopSplash();
  });
  ShowDetailsPicture(kQrsbJfrs, row, *item);
  grid_->Invalidate();
}

void TFrmHdsb_Qrsb::ClickRemark(int row) {
  // Rows without an item are ignored here as well.
  if (rtl::ComPtr<host::IRcsbMx> item = ItemOfRow(row)) ClickItemRemark(*grid_, kQrsbBz, row, *item);
}

void TFrmHdsb_Qrsb::btnAllZgmxClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb_Qrsb.btnAllZgmxClick", [&] {
    // The whole view waits, as the download processes messages between its polls.
    SetEnabled(false);
    btnAllZgmx->SetEnabled(false);
    // Enables the view and the button again on every way out of the handler: the normal end, the
    // early return after an unfinished download, and an exception.
    struct EnableAgain {
      TFrmHdsb_Qrsb& view;
      ~EnableAgain() {
        view.SetEnabled(true);
        view.btnAllZgmx->SetEnabled(true);
      }
    } enableAgain{*this};
    // The notice and the download are skipped once everything has been fetched, and the dialog
    // opens at once.
    if (!Manager()->IsAllZgmxDownloaded()) {
      common::Inform("职工未申报明细数据量较大，下载时间较长，请耐心等待");
      ZgmxDownload download(ZgmxTasks(), [] { ShowTopSplash(kAllDetailsSplash); }, [] { HideTopSplash(); });
      // A download that did not succeed ends here, so neither the grid nor the dialog shows
      // partial details.
      if (!download.Run()) return;
      // The grid is filled again before the dialog opens, so that its rows reflect the downloaded
      // details.
      FillGrid();
    }
    ShowAllYclZgmx();
  });
}

}  // namespace velquor
