// The grid in a window on an X server (Xvfb), driven only by a person's pointer and keys through XTest: a
// click, a Shift+click and Shift+Down select a range that the screen shows in the selection colour, over
// the colour a view's handler gives every cell, with the current cell framed; PageDown moves a page on.

// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <functional>

#include "grid/adv_string_grid.h"

namespace grid {
namespace {

using vcl::display::testing::DesktopFixture;

constexpr vcl::TColor kCell = vcl::clLime;
constexpr vcl::TColor kSelected = vcl::clAqua;
constexpr vcl::TColor kFramedCell = vcl::clFuchsia;  // lime under the focus frame's inverted dots

// Empty cells of 60 x 20 (a header row and column), thirty rows, a handler that paints every cell lime.
class GridWindowTest : public DesktopFixture {
protected:
  void Arrange() override {
    form = &MakeForm(80, 60, 320, 200, "表格");
    grid = Place<TAdvStringGrid>(*form, 10, 10, 290, 150);
    grid->SetColCount(4);
    grid->SetRowCount(30);
    grid->SetDefaultColWidth(60);
    grid->SetDefaultRowHeight(20);
    grid->SetSelectionColor(kSelected);
    grid->OnGetCellColor = [](vcl::TObject*, int, int, TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
      brush.SetColor(kCell);
    };
    ShowAndAwait(*form);
  }

  // A point of the cell in the form's window: its top-left pixel, or its centre.
  vcl::TPoint InWindow(int col, int row, bool centre = true) const {
    const vcl::TRect cell = grid->CellRect(col, row);
    const vcl::TPoint at = centre ? vcl::TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}
                                  : vcl::TPoint{cell.Left, cell.Top};
    const vcl::TPoint screen = grid->ClientToScreen(at);
    return {screen.X - form->Left(), screen.Y - form->Top()};
  }
  void ClickCell(int col, int row) {
    const vcl::TPoint at = InWindow(col, row);
    Click(*form, at.X, at.Y);
  }
  // Shift stays held until the grid has taken the click: a window manager may hold the press back (its
  // click-to-focus grab) past an early release.
  bool ShiftClickCell(int col, int row, const std::function<bool()>& taken) {
    const KeyCode shift = KeycodeFor(XK_Shift_L);
    XTestFakeKeyEvent(person, shift, True, CurrentTime);
    ClickCell(col, row);
    const bool done = PumpUntil(taken);
    XTestFakeKeyEvent(person, shift, False, CurrentTime);
    XFlush(person);
    return done;
  }
  // The window's picture once it shows what the grid paints now.
  vcl::Surface Settled() {
    EXPECT_TRUE(PumpUntil([&] { return SameAsRendered(*form); }));
    return Picture(*form);
  }
  vcl::TColor At(const vcl::Surface& picture, vcl::TPoint at) const { return picture.Pixel(at.X, at.Y); }
  static int PixelsOf(const vcl::Surface& picture, vcl::TColor colour) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) count += picture.Pixel(x, y) == colour;
    }
    return count;
  }

  vcl::TForm* form = nullptr;
  TAdvStringGrid* grid = nullptr;
};

TEST_P(GridWindowTest, ARangeSelectedByPointerAndKeysShowsOnTheScreenAndPageDownMovesOn) {
  const vcl::Surface before = Settled();
  ClickCell(1, 1);
  ASSERT_TRUE(PumpUntil([&] { return grid->Focused() && grid->Col() == 1 && grid->Row() == 1; }));
  ASSERT_TRUE(ShiftClickCell(2, 2, [&] { return grid->Selection() == TGridRect{1, 1, 2, 2}; }));
  Key(XK_Down, {XK_Shift_L});
  ASSERT_TRUE(PumpUntil([&] { return grid->Selection() == TGridRect{1, 1, 2, 3}; }));
  const vcl::Surface selected = Settled();

  // Every selected cell but the current one turned from the handler's colour to the selection colour.
  for (auto [col, row] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}}) {
    EXPECT_EQ(At(before, InWindow(col, row)), kCell) << col << "," << row;
    EXPECT_EQ(At(selected, InWindow(col, row)), kSelected) << col << "," << row;
  }
  EXPECT_EQ(At(selected, InWindow(3, 2)), kCell);
  EXPECT_EQ(At(selected, InWindow(2, 3)), kCell);  // the current cell, framed
  const vcl::TPoint corner = InWindow(2, 3, false);
  EXPECT_EQ(At(before, corner), kCell);
  EXPECT_EQ(At(selected, corner), kFramedCell);
  EXPECT_GT(DifferentPixels(before, selected), 0);
  EXPECT_GT(PixelsOf(selected, kSelected), 5 * 50 * 15);  // five cells' worth

  const int page = grid->VisibleRowCount();
  Key(XK_Next);
  ASSERT_TRUE(PumpUntil([&] { return grid->Row() == 3 + page; }));
  EXPECT_EQ(grid->TopRow(), 1 + page);
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 3 + page, 2, 3 + page}));
  const vcl::Surface paged = Settled();
  EXPECT_EQ(PixelsOf(paged, kSelected), 0);  // one cell, the current one, framed
  EXPECT_EQ(InWindow(2, 3 + page, false), corner);  // the current row kept its place on the screen
  EXPECT_EQ(At(paged, corner), kFramedCell);
  EXPECT_EQ(At(paged, InWindow(1, 1 + page)), kCell);
}

DESKTOP_TEST_SUITE(GridWindowTest);

}  // namespace
}  // namespace grid
