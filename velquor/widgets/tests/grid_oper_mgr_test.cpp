// The operation column's overlay: over the column or pinned right, rows, clicks on words only, and the
// operation column's width that cannot be dragged.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/message.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/text_layout.h"
#include "velquor/widgets/grid_oper_mgr.h"
#include "win/messages.h"
#include "win/system_info.h"

namespace velquor {
namespace {

void Press(vcl::TControl& control, win::UINT message, int x, int y) {
  control.Perform(message, message == win::WM_LBUTTONDOWN ? vcl::MK_LBUTTON : 0, win::MAKELPARAM(x, y));
}
void ClickAt(vcl::TControl& control, int x, int y) {
  Press(control, win::WM_MOUSEMOVE, x, y);
  Press(control, win::WM_LBUTTONDOWN, x, y);
  Press(control, win::WM_LBUTTONUP, x, y);
}

// A 400 x 300 form filled by a grid of 6 columns of 100 (the first fixed), a header and 9 rows of 40;
// the operation column is 2.
class GridOperMgrTest : public ::testing::Test {
protected:
  GridOperMgrTest() {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 400, 300);
    main = vcl::Create<grid::TAdvStringGrid>(form.get());
    main->SetParent(form.get());
    main->SetAlign(vcl::alClient);
    main->SetColCount(6);
    main->SetRowCount(10);
    main->SetDefaultColWidth(100);
    main->SetDefaultRowHeight(40);
    grid::TGridOptions options = main->Options();
    main->SetOptions(options.Include(grid::goRowSelect).Include(grid::goColSizing));
    form->Show();
    mgr = std::make_unique<TGridOperMgr>(*main, 2);
    mgr->OnClick = [this](int row, const std::string& word) { clicks.push_back(std::to_string(row) + word); };
    mgr->Place();
  }
  int TextWidth(const std::string& text) { return vcl::MeasureText(mgr->OverlayGrid().Font(), text).cx; }
  int DataRowMiddle() { return 40 + 20; }

  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  grid::TAdvStringGrid* main = nullptr;
  std::unique_ptr<TGridOperMgr> mgr;
  std::vector<std::string> clicks;
};

TEST_F(GridOperMgrTest, TheOverlayLiesOverTheColumnAndIsPinnedRightWhenItScrollsAway) {
  EXPECT_FALSE(main->Options().Contains(grid::goRowSelect));
  controls::TBrelPanel& panel = mgr->Panel();
  EXPECT_EQ(panel.Left(), 200);
  EXPECT_EQ(panel.Width(), 100);
  // The rows overflow the grid: the panel reaches down to the horizontal scroll bar the wide columns need.
  EXPECT_EQ(panel.Height(), 300 - win::GetSystemMetrics(win::SM_CYHSCROLL));
  EXPECT_FALSE(mgr->LeftLine().Visible());
  EXPECT_EQ(mgr->OverlayGrid().Cells(0, 0), "操作");

  main->SetLeftCol(3);  // column 2 scrolled away to the left
  ASSERT_TRUE(main->VertScrollBarVisible());
  EXPECT_EQ(panel.Left(), 400 - 100 - win::GetSystemMetrics(win::SM_CYHSCROLL));
  EXPECT_TRUE(mgr->LeftLine().Visible());

  main->SetRowCount(4);  // all rows fit: no bar, the panel ends below the last row
  main->SetLeftCol(2);
  main->SetLeftCol(3);
  EXPECT_EQ(panel.Left(), 300);
  EXPECT_EQ(panel.Height(), 4 * 40);
}

TEST_F(GridOperMgrTest, OnlyAClickOnAWordFires) {
  mgr->BeginRows(2);
  mgr->SetRowLinks(1, {"修改", "删除"});
  mgr->SetRowLinks(2, {"查看"});
  mgr->EndRows();
  EXPECT_EQ(mgr->OverlayGrid().Cells(0, 1), "修改  删除");
  EXPECT_EQ(mgr->OverlayGrid().RowHeights(1), 40);
  grid::TAdvStringGrid& overlay = mgr->OverlayGrid();
  const int left = overlay.CellRect(0, 1).Left;
  const int first = TextWidth("修改");
  const int gap = TextWidth("  ");
  const int y = DataRowMiddle();

  ClickAt(overlay, left + first / 2, y);
  ClickAt(overlay, left + first + gap / 2, y);                     // between the words
  ClickAt(overlay, left + first + gap + TextWidth("删除") / 2, y);
  ClickAt(overlay, left + TextWidth("修改  删除") + 4, y);         // right of the last word
  ClickAt(overlay, left + first / 2, 40 + 2);                      // above the text's band
  ClickAt(overlay, left + 2, 80 + 20);
  EXPECT_EQ(clicks, (std::vector<std::string>{"1修改", "1删除", "2查看"}));
  EXPECT_EQ(main->Row(), 2);
  EXPECT_EQ(mgr->WordAt(left + first + gap / 2, y), "");
}

TEST_F(GridOperMgrTest, TheOperationColumnKeepsItsWidthAndOtherColumnsMoveTheOverlay) {
  auto drag = [&](int x0, int x1) {
    Press(*main, win::WM_LBUTTONDOWN, x0, 10);
    Press(*main, win::WM_MOUSEMOVE, x1, 10);
    Press(*main, win::WM_LBUTTONUP, x1, 10);
  };
  drag(299, 260);  // the operation column's border
  EXPECT_EQ(main->ColWidths(2), 100);
  EXPECT_EQ(mgr->Panel().Left(), 200);
  drag(199, 230);  // column 1's border
  EXPECT_EQ(main->ColWidths(1), 130);
  EXPECT_EQ(mgr->Panel().Left(), 230);
}

TEST_F(GridOperMgrTest, AfterClearRowsOnlyTheHeaderShows) {
  mgr->BeginRows(3);
  mgr->SetRowLinks(1, {"修改"});
  mgr->SetRowLinks(2, {"", "查看"});  // an empty word keeps its separator
  mgr->EndRows();
  EXPECT_EQ(mgr->OverlayGrid().Cells(0, 2), "  查看");
  mgr->ClearRows();
  grid::TAdvStringGrid& overlay = mgr->OverlayGrid();
  EXPECT_EQ(overlay.RowCount(), 2);
  EXPECT_EQ(overlay.RowHeights(1), 0);
  EXPECT_EQ(overlay.Cells(0, 1), "");
  EXPECT_EQ(overlay.Cells(0, 0), "操作");
}

}  // namespace
}  // namespace velquor
