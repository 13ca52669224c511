/*
 * Carries out what a click on an item grid means: checking groups, opening an item's persons and
 * showing or editing its remark. Grid row 0 is the header, so row n shows item n - 1. A check-box
 * change passes from the grid to the items and then into the totals, in that order.
 */
#include "vcl/graphics/font.h"
#include "velquor/declaration/chosen_totals.h"
#include "velquor/declaration/hdsbryxx/item_clicks.h"

#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "grid/adv_string_grid.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/bz_dialog.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/core/row_names.h"

namespace velquor {

// Finds runs of neighbours with equal merge text. Texts A, A, B merge rows 1 and 2 and leave row 3
// alone; an A after the B would start a new run.
void MergeGroupCheckBoxes(grid::TAdvStringGrid& grid, host::IRcsbMxItems& items) {
  const int count = items.GetCount();
  int first = 1;
  while (first <= count) {
    const std::string key = ItemText(*items.GetItem(first - 1), &host::IRcsbMx::GetMergeText);
    int last = first;
    while (last < count && ItemText(*items.GetItem(last), &host::IRcsbMx::GetMergeText) == key) ++last;
    if (last > first) grid.MergeCells(0, first, 1, last - first + 1);
    first = last + 1;
  }
}

void ItemsFollowCheckBoxes(grid::TAdvStringGrid& grid, host::IRcsbMxItems& items) {
  for (int row = 1; row <= items.GetCount(); ++row) {
    bool state = false;
    // A merged cell keeps its box in its base cell, so each row it covers reads the state there.
    grid.GetCheckBoxState(0, grid.BaseCell(0, row).Y, state);
    items.GetItem(row - 1)->SetSelected(state);
  }
}

ChosenTotals FollowCheckBoxChange(grid::TAdvStringGrid& grid, host::IRcsbMxItems& items, int row, bool checked) {
  // The boxes are made consistent first, because the items copy them and the sum reads the items.
  common::SyncGridCheckBoxes(grid, 0, row, checked);
  ItemsFollowCheckBoxes(grid, items);
  std::vector<rtl::ComPtr<host::IRcsbMx>> all;
  for (int i = 0; i < items.GetCount(); ++i) all.push_back(items.GetItem(i));
  return SumChosen(all);
}

void DrawAsLink(vcl::TFont& font) {
  font.SetColor(common::kGridLinkColor);
  vcl::TFontStyles style = font.Style();
  style.Include(vcl::TFontStyle::fsUnderline);
  font.SetStyle(style);
}

void OpenItemPersons(host::IRcsbMx& item, const std::function<void(bool)>& hint) {
  if (!item.GetHasZgmx()) return;
  if (!item.GetZgmxDownloaded()) {
    if (!common::Ask("是否下载未申报职工明细？")) return;
    rtl::ComPtr<host::IProgressView> progress;
    common::GetIUIService()->GetProgress(progress);
    bool downloaded = false;
    // Every way out of the download must call hint(false), which is why the catch block takes the
    // hint down and rethrows.
    hint(true);
    try {
      downloaded = item.DownloadZgmx(common::GetIKjywrInfo()->GetDjxh(), item.GetRecordNo() > 0, progress.Get(), 100);
    } catch (...) {
      hint(false);
      throw;
    }
    hint(false);
    if (!downloaded) {
      std::string text;
      item.GetErrorText(text);
      // An error text containing 10042 is shown as it is; others get the failure prefix.
      common::Warn(text.find("10042") != std::string::npos ? text : "下载未申报职工失败：" + text);
      return;
    }
  }
  ShowHdsbryxxForItem(&item, -1, -1);
}

void ClickItemRemark(grid::TAdvStringGrid& grid, int col, int row, host::IRcsbMx& item) {
  std::string remark = ItemText(item, &host::IRcsbMx::GetBz);
  if (ItemText(item, &host::IRcsbMx::GetSjly) != "02") {
    ShowBz(remark);
    return;
  }
  // Declining the edit leaves both item and cell unchanged; accepting it updates both, so the grid
  // needs no refill.
  if (!EditBz(remark)) return;
  item.SetBz(remark);
  grid.SetCells(col, row, remark);
}

}  // namespace velquor
