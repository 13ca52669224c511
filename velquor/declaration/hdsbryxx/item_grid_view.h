#pragma once
// The item grid the confirm-and-declare variants share (TFrmHdsbHB, TFrmHdsb_Qrsb, TFrmHdsb0203): one row
// per item of the list under the check-box column, consecutive items of one group under one box, the
// totals of the checked rows, and one click at a time. A view derives from it beside its form and keeps
// only what differs: how a row is written, what a fill prepares, how the totals show and what a click does.

#include <array>
#include <memory>
#include <string>

#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"

#include "grid/glyph_source.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TControl;
class TImageList;
class TLabel;
class TWinControl;
}  // namespace vcl

namespace velquor {

class HdsbRowNames;
struct ChosenTotals;

// The routines the view's log lines name ("TFrmHdsbHB.ShowHdxx"); without a check-box routine an
// exception of a check-box change is not caught.
struct ItemGridRoutines {
  const char* fill;
  const char* checkBox;
  const char* click;
};

// What follows the checked rows: 提交申报 and 导出, enabled while a row is checked, and the totals' labels
// (count, base, amount due, reduction, due or refundable, payable; a null label is left out) flowing in
// their panel.
// What the grid draws its check boxes, the details' two states and the pen from: indexes into glyphs.
struct ItemGridPictures {
  std::unique_ptr<grid::GlyphSource> glyphs;
  int checked = 0;
  int unchecked = 0;
  int detailsDownloaded = 0;
  int detailsPending = 0;
  int pen = 0;
  int sortSign = 0;
};

// Makes the pictures from a form's two image lists (filling them when empty); the folder that draws them
// files its maker when the plug-in loads.
using ItemGridPictureMaker = ItemGridPictures (*)(vcl::TImageList* gridList, vcl::TImageList* penList);
void FileItemGridPictureMaker(ItemGridPictureMaker maker);

struct ItemGridTotals {
  vcl::TControl* submit;
  vcl::TControl* exportRows;
  std::array<vcl::TLabel*, 6> labels;
  vcl::TWinControl* panel;
};

class ItemGridView {
public:
  grid::TAdvStringGrid* Grid() const { return grid_; }
  host::IRcsbMxItems* Items() const { return items_.Get(); }

protected:
  ItemGridView(ItemGridRoutines routines, int checkColumn);
  virtual ~ItemGridView();

  // The check boxes, the details' pictures, the pens and the sort sign from the form's two image lists;
  // without them (or without a filed maker) the grid draws its own boxes and no pictures.
  void UseGridPictures(vcl::TImageList* gridList, vcl::TImageList* penList);
  // The payer count's picture: details downloaded or not yet, none for an item without details.
  void ShowDetailsPicture(int col, int row, host::IRcsbMx& item);
  // The pen of a cell the user may edit, or none.
  void ShowPen(int col, int row, bool shown);
  // The sign of a header that sorts, on the column's header cell.
  void ShowSortSign(int col);

  // Only the header shows; submitting and exporting wait for a checked row.
  void ClearGrid();
  // The list's items in its order, each row's box from its item; the groups' boxes merged and the first
  // row's box followed, which shows the totals. An exception ends the fill and is logged.
  void FillGrid();
  // The header and the merged groups follow the box, the items their rows; then the totals show.
  void CheckBoxChanged(int row, bool checked);
  // The grid's check-box clicks and cell clicks to the handlers above.
  void HandleCheckBoxesAndClicks();
  // The item shown in a data row, null outside the list.
  rtl::ComPtr<host::IRcsbMx> ItemOfRow(int row) const;

  // Before the rows of a list that is not empty are written.
  virtual void PrepareRows() {}
  virtual void WriteRow(int row, host::IRcsbMx& item, HdsbRowNames& names) = 0;
  virtual ItemGridTotals TotalsControls() = 0;
  // A click that no other click's dialog holds up, guarded: a failure is logged and shown.
  virtual void ClickCell(int row, int col) = 0;

  grid::TAdvStringGrid* grid_ = nullptr;
  rtl::ComPtr<host::IRcsbMxItems> items_;

private:
  void GridClickCell(int row, int col);
  void FollowCheckBox(int row, bool checked);
  void EnableChosenActions(bool enabled);

  ItemGridRoutines routines_;
  int checkColumn_;
  ItemGridPictures pictures_;
  bool inClick_ = false;
};

}  // namespace velquor
