// Top-left changes, column sizing by the header border (refusable), and the scroll bars: which show, what
// they take off the client area, and how their arrows, track, thumb and the wheel scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "grid_test_support.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/color.h"
#include "vcl/graphics/surface.h"

namespace grid {
namespace {

using testing::Make;

// Columns of 50 (one fixed), rows of 20 (one fixed), in 200 x 100.
class GridScrollEventsTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid_ = Make<TAdvStringGrid>();
    grid_->SetBounds(0, 0, 200, 100);
    grid_->SetColCount(6);
    grid_->SetRowCount(10);
    grid_->SetDefaultColWidth(50);
    grid_->SetDefaultRowHeight(20);
    grid_->OnTopLeftChanged = [this](vcl::TObject*) { ++topLeftChanges_; };
  }
  // Presses on x0 in the header, moves to x1 and lets go there.
  void DragHeader(int x0, int x1) {
    testing::MouseDownAt(*grid_, x0, 10);
    testing::MoveTo(*grid_, (x0 + x1) / 2, 10);
    testing::MoveTo(*grid_, x1, 10);
    grid_->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(x1, 10));
  }
  testing::Owned<TAdvStringGrid> grid_;
  int topLeftChanges_ = 0;
};

TEST_F(GridScrollEventsTest, TopLeftChangedFiresOnlyWhenTheTopRowOrLeftColumnMoves) {
  grid_->SetCells(1, 1, "a");  // no scrolling
  grid_->SetTopRow(3);
  grid_->SetTopRow(3);
  EXPECT_EQ(topLeftChanges_, 1);
  grid_->ScrollInView(5, 3);
  EXPECT_EQ(grid_->LeftCol(), 4);  // 133 pixels beside the fixed column and the vertical bar
  EXPECT_EQ(topLeftChanges_, 2);
  grid_->BeginUpdate();
  grid_->SetLeftCol(1);
  grid_->SetLeftCol(2);
  grid_->EndUpdate();
  EXPECT_EQ(topLeftChanges_, 4);  // inside an update each move is told as well
}

TEST_F(GridScrollEventsTest, AHeaderBorderDragResizesUnlessRefused) {
  std::vector<std::string> seen;
  grid_->OnColumnSizing = [&](vcl::TObject*, int col, int width, bool& allow) {
    seen.push_back(std::to_string(col) + ":" + std::to_string(width));
    allow = col != 2;
  };
  int sized = 0;
  grid_->OnColumnSize = [&](vcl::TObject*, int) { ++sized; };
  DragHeader(100, 80);  // without goColSizing nothing sizes
  EXPECT_TRUE(seen.empty());

  TGridOptions options = grid_->Options();
  grid_->SetOptions(options.Include(goColSizing));
  DragHeader(99, 120);  // column 1's border (its right edge at 100)
  EXPECT_EQ(grid_->ColWidths(1), 70);
  EXPECT_EQ(sized, 2);
  DragHeader(170, 130);  // column 2's border, now at 170: refused
  EXPECT_EQ(grid_->ColWidths(2), 50);
  EXPECT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "2:10");  // its left at 50 + 70
  EXPECT_EQ(sized, 2);
  DragHeader(140, 150);  // the middle of a header is no border
  EXPECT_EQ(grid_->ColWidths(2), 50);
}

TEST_F(GridScrollEventsTest, TheVerticalBarShowsWhenRowsOverflowAndBarsAllowIt) {
  EXPECT_TRUE(grid_->VertScrollBarVisible());  // 10 rows of 20 in 100
  grid_->SetScrollBars(vcl::ssHorizontal);
  EXPECT_FALSE(grid_->VertScrollBarVisible());
  grid_->SetScrollBars(vcl::ssBoth);
  grid_->SetColCount(4);  // 200 wide: no horizontal bar takes height away
  grid_->SetRowCount(5);
  EXPECT_FALSE(grid_->VertScrollBarVisible());  // exactly fits
}

// 300 x 200 of cells in 200 x 100: each bar the style allows shows and takes 17 pixels off the client area,
// where its arrow button is painted over the cells it cuts.
TEST_F(GridScrollEventsTest, AllowedBarsTakeTheirWidthOffTheClientAreaAndPaintThere) {
  struct Case {
    vcl::TScrollStyle style;
    vcl::TRect client;
    bool horz, vert;
  } cases[] = {
      {vcl::ssBoth, {0, 0, 183, 83}, true, true},
      {vcl::ssVertical, {0, 0, 183, 100}, false, true},
      {vcl::ssHorizontal, {0, 0, 200, 83}, true, false},
      {vcl::ssNone, {0, 0, 200, 100}, false, false},
  };
  for (const Case& c : cases) {
    grid_->SetScrollBars(c.style);
    EXPECT_EQ(grid_->ClientRect(), c.client) << int(c.style);
    EXPECT_EQ(grid_->VertScrollBarVisible(), c.vert) << int(c.style);
    EXPECT_EQ(grid_->ScrollBarParts(vcl::sbHorizontal).track.IsEmpty(), !c.horz) << int(c.style);
    vcl::Surface surface(200, 100);
    vcl::TCanvas canvas(surface);
    grid_->PaintTo(canvas, 0, 0);
    // Inside the faces of the down and the right arrow, clear of their chevrons; a data cell without bars.
    auto rgb = [](bool bar) { return vcl::ColorToRGB(bar ? vcl::clBtnFace : vcl::clWindow); };
    EXPECT_EQ(surface.Pixel(186, c.client.Bottom - 14), rgb(c.vert)) << int(c.style);
    EXPECT_EQ(surface.Pixel(c.client.Right - 14, 86), rgb(c.horz)) << int(c.style);
  }
}

// Rows of 20 below a 20-pixel header in 83: a page shows three rows and the last top row is 7 (rows 7..9).
TEST_F(GridScrollEventsTest, ArrowsTrackAndThumbScrollTheGridWithoutTouchingItsCells) {
  int clicked = 0;
  grid_->OnClickCell = [&](vcl::TObject*, int, int) { ++clicked; };
  struct Step {
    int x, y;
    int topRow, leftCol;
  } steps[] = {
      {191, 75, 2, 1},  // down arrow
      {191, 5, 1, 1},   // up arrow
      {191, 50, 4, 1},  // track below the thumb: a page
      {191, 50, 7, 1},  // again: the last page
      {191, 75, 7, 1},  // no further
      {191, 20, 4, 1},  // track above the thumb
      {175, 91, 4, 2},  // right arrow
      {5, 91, 4, 1},    // left arrow
      {191, 91, 4, 1},  // the corner does nothing
  };
  for (const Step& s : steps) {
    testing::ClickAt(*grid_, s.x, s.y);
    EXPECT_EQ(grid_->TopRow(), s.topRow) << s.x << "," << s.y;
    EXPECT_EQ(grid_->LeftCol(), s.leftCol) << s.x << "," << s.y;
  }
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(grid_->Row(), 1);

  // The thumb (track 17..66, the standard 17 long) taken 3 pixels in and dragged to the end, back,
  // and let go: a move after that scrolls nothing.
  grid_->SetTopRow(1);
  EXPECT_EQ(grid_->ScrollBarParts(vcl::sbVertical).thumb, (vcl::TRect{183, 17, 200, 34}));
  testing::MouseDownAt(*grid_, 191, 20);
  testing::MoveTo(*grid_, 191, 40);
  EXPECT_EQ(grid_->TopRow(), 5);  // thumb at 37: 20 of 32 free pixels, 73 of 117 pixels: the row at 80
  testing::MoveTo(*grid_, 191, 99);
  EXPECT_EQ(grid_->TopRow(), 7);
  testing::MoveTo(*grid_, 191, 10);
  EXPECT_EQ(grid_->TopRow(), 1);
  grid_->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(191, 10));
  testing::MoveTo(*grid_, 191, 99);
  EXPECT_EQ(grid_->TopRow(), 1);
  EXPECT_EQ(clicked, 0);
}

TEST_F(GridScrollEventsTest, TheWheelScrollsThreeRowsANotchAndPassesOnWhenRowsFit) {
  auto wheel = [this](int delta) {
    return grid_->Perform(win::WM_MOUSEWHEEL, win::MAKEWPARAM(0, static_cast<uint16_t>(delta)), 0);
  };
  EXPECT_EQ(wheel(-120), 1);
  EXPECT_EQ(grid_->TopRow(), 4);
  wheel(-240);
  EXPECT_EQ(grid_->TopRow(), 7);  // the last page
  wheel(120);
  EXPECT_EQ(grid_->TopRow(), 4);
  grid_->SetRowHeights(3, 0);  // a hidden row is no step
  wheel(120);
  EXPECT_EQ(grid_->TopRow(), 1);
  grid_->SetRowCount(3);
  EXPECT_EQ(wheel(-120), 0);
  EXPECT_EQ(grid_->TopRow(), 1);
}

// Rows of 20 below a 20-pixel header in 200 x 100, both bars shown: the vertical track is 17..66 (49 long)
// for 63 of 80 scrolled pixels, the horizontal one 17..166 (149 long) for 133 of 250.
TEST_F(GridScrollEventsTest, ProportionalThumbsShowTheShareOnScreenOthersTheStandardLength) {
  grid_->SetRowCount(5);
  // The thumb's length as painted, along the vertical bar's middle from the top of its track.
  auto paintedThumb = [this] {
    vcl::Surface surface(200, 100);
    vcl::TCanvas canvas(surface);
    grid_->PaintTo(canvas, 0, 0);
    const vcl::TColor thumb = surface.Pixel(191, 20);
    int length = 0;
    for (int y = 17; y < 66 && surface.Pixel(191, y) == thumb; ++y) ++length;
    return length;
  };
  EXPECT_EQ(grid_->ScrollBarParts(vcl::sbVertical).thumb, (vcl::TRect{183, 17, 200, 34}));
  EXPECT_EQ(grid_->ScrollBarParts(vcl::sbHorizontal).thumb, (vcl::TRect{17, 83, 34, 100}));
  const int standard = paintedThumb();
  grid_->SetScrollProportional(true);
  EXPECT_EQ(grid_->ScrollBarParts(vcl::sbVertical).thumb, (vcl::TRect{183, 17, 200, 55}));  // 49 * 63 / 80
  EXPECT_EQ(grid_->ScrollBarParts(vcl::sbHorizontal).thumb, (vcl::TRect{17, 83, 96, 100}));  // 149 * 133 / 250
  EXPECT_EQ(paintedThumb() - standard, 38 - 17);
  // Dragged to the end, the longer thumb still reaches the last page.
  testing::MouseDownAt(*grid_, 191, 20);
  testing::MoveTo(*grid_, 191, 99);
  grid_->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(191, 99));
  EXPECT_EQ(grid_->TopRow(), 2);
  EXPECT_EQ(grid_->ScrollBarParts(vcl::sbVertical).thumb, (vcl::TRect{183, 28, 200, 66}));
}

}  // namespace
}  // namespace grid
