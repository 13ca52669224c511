#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "grid/adv_string_grid.h"
#include "grid/check_marks.h"
#include "grid/image_list_glyphs.h"
#include "grid/virtual_string_tree.h"
#include "grid_test_support.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/image_list.h"
#include "vcl/graphics/png_image.h"
#include "vcl/graphics/surface.h"
#include "vcl/graphics/tests/same_pixels.h"
#include "vcl/graphics/text_layout.h"

namespace grid {
namespace {

using testing::Make;

constexpr vcl::TColor kLine = vcl::clBlue;
constexpr vcl::TColor kMerged = vcl::clYellow;
constexpr vcl::TColor kOn = vcl::clLime;
constexpr vcl::TColor kOff = vcl::clRed;

// Four columns of 40 and five rows of 20 (a header row), white cells, blue grid lines on the last pixel
// column and row of every cell.
testing::Owned<TAdvStringGrid> PlainGrid() {
  auto grid = Make<TAdvStringGrid>();
  grid->SetBounds(0, 0, 160, 100);
  grid->SetColCount(4);
  grid->SetRowCount(5);
  grid->SetFixedCols(0);
  grid->SetDefaultColWidth(40);
  grid->SetDefaultRowHeight(20);
  grid->SetFixedColor(vcl::clWhite);
  grid->SetGridLineColor(kLine);
  grid->SetFixedGridLineColor(kLine);
  grid->SetSelectionColor(vcl::clWhite);
  return grid;
}

vcl::Surface Render(vcl::TWinControl& control) {
  vcl::Surface surface(control.Width(), control.Height());
  vcl::TCanvas canvas(surface);
  control.PaintTo(canvas, 0, 0);
  return surface;
}

struct Probe {
  int x, y;
  vcl::TColor color;
};

void ExpectPixels(const vcl::Surface& surface, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) EXPECT_EQ(surface.Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(GridRenderTest, AMergedCellPaintsAsOneRectangle) {
  auto grid = PlainGrid();
  grid->MergeCells(1, 1, 2, 2);  // x 40..119, y 20..59
  grid->OnGetCellColor = [](vcl::TObject*, int row, int col, TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    if (col == 1 && row == 1) brush.SetColor(kMerged);
  };
  vcl::Surface s = Render(*grid);
  ExpectPixels(s, {
                      {41, 21, kMerged},  {79, 30, kMerged},   // where column 1's line would be
                      {60, 39, kMerged},                        // where row 1's line would be
                      {118, 58, kMerged}, {119, 40, kLine},    // the merge's own right line
                      {100, 59, kLine},   {39, 30, kLine},     // its bottom line; column 0's line
                      {121, 30, vcl::clWhite}, {60, 61, vcl::clWhite},
                  });
}

TEST(GridRenderTest, CheckGlyphsSitWhereTheAlignmentPutsThem) {
  auto grid = PlainGrid();
  SurfaceGlyphs glyphs(10, 10);
  int on = glyphs.AddFilled(kOn);
  int off = glyphs.AddFilled(kOff);
  grid->SetCheckGlyphs(&glyphs, on, off);
  grid->OnGetAlignment = [](vcl::TObject*, int, int col, TAlignment& h, TVAlignment&) {
    if (col == 0) h = taCenter;
    if (col == 3) h = taRightJustify;
  };
  grid->AddCheckBox(0, 3, true);   // centred in [0, 39) x [60, 79): x 14..23, y 64..73
  grid->AddCheckBox(0, 4, false);  // y 84..93
  grid->AddCheckBox(3, 1, true);   // right-aligned in [120, 159): x 147..156, y 24..33
  vcl::Surface s = Render(*grid);
  ExpectPixels(s, {
                      {14, 64, kOn},  {23, 73, kOn},  {13, 64, vcl::clWhite}, {24, 73, vcl::clWhite},
                      {14, 63, vcl::clWhite}, {14, 74, vcl::clWhite},
                      {14, 84, kOff}, {23, 93, kOff},
                      {147, 24, kOn}, {156, 33, kOn}, {146, 28, vcl::clWhite}, {157, 28, vcl::clWhite},
                  });
}

TEST(GridRenderTest, CheckGlyphsComeFromAnImageList) {
  auto grid = PlainGrid();
  auto* images = vcl::Create<vcl::TImageList>(nullptr);
  images->SetWidth(10);
  images->SetHeight(10);
  for (uint32_t argb : {0xFF00FF00u, 0xFFFF0000u}) {  // opaque lime, opaque red
    vcl::TPngImage picture(10, 10);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) picture.SetArgb(x, y, argb);
    }
    images->Add(picture);
  }
  ImageListGlyphs glyphs(*images);
  grid->SetCheckGlyphs(&glyphs, 0, 1);
  grid->OnGetAlignment = [](vcl::TObject*, int, int col, TAlignment& h, TVAlignment&) {
    if (col == 0) h = taCenter;
  };
  grid->AddCheckBox(0, 3, true);   // centred in [0, 39) x [60, 79): x 14..23, y 64..73
  grid->AddCheckBox(0, 4, false);  // y 84..93
  vcl::Surface s = Render(*grid);
  ExpectPixels(s, {{14, 64, kOn}, {23, 73, kOn}, {24, 73, vcl::clWhite}, {14, 84, kOff}, {23, 93, kOff}});
  images->Free();
}

TEST(GridRenderTest, PlainCheckMarksShowTheirFrameAndTick) {
  auto grid = PlainGrid();
  grid->AddCheckBox(2, 2, true);   // left-aligned: x 82..94, y 43..55
  grid->AddCheckBox(2, 3, false);  // y 63..75
  vcl::Surface s = Render(*grid);
  ExpectPixels(s, {
                      {82, 43, kMarkFrameColor}, {94, 55, kMarkFrameColor}, {83, 44, vcl::clWhite},
                      {87, 51, kMarkColor},  {87, 52, kMarkColor},  // the tick's corner, two pixels thick
                      {82, 63, kMarkFrameColor}, {87, 71, vcl::clWhite},
                  });
}

TEST(GridRenderTest, ImagesAndOwnerDrawingLandInTheirCells) {
  auto grid = PlainGrid();
  SurfaceGlyphs images(10, 10);
  grid->SetGridImages(&images);
  grid->AddImageIdx(1, 2, images.AddFilled(kOn));  // left in [40, 79) x [40, 59): x 42..51, y 44..53
  grid->OnDrawCell = [&grid](vcl::TObject*, int col, int row, const vcl::TRect& rect, TGridDrawState) {
    if (col != 3 || row != 4) return;
    vcl::TCanvas& canvas = *grid->Canvas();
    canvas.Pen().SetColor(kOff);  // a line on the left side, over the cell's own painting
    canvas.MoveTo(rect.Left, rect.Top);
    canvas.LineTo(rect.Left, rect.Bottom);
  };
  vcl::Surface s = Render(*grid);
  ExpectPixels(s, {
                      {42, 44, kOn}, {51, 53, kOn}, {41, 44, vcl::clWhite}, {52, 44, vcl::clWhite},
                      {120, 80, kOff}, {120, 99, kOff}, {121, 90, vcl::clWhite}, {119, 90, kLine},
                  });
}

TEST(GridRenderTest, OnlyTheRowsOnScreenArePainted) {
  auto grid = PlainGrid();
  grid->BeginUpdate();
  grid->SetRowCount(100000);
  grid->EndUpdate();
  Render(*grid);
  EXPECT_EQ(grid->PaintedCellCount(), 4 * 5);
  grid->SetTopRow(99990);
  grid->SetCells(0, 99990, "x");
  Render(*grid);
  EXPECT_EQ(grid->PaintedCellCount(), 4 * 5);
}

TEST(GridRenderTest, TreeChecksAndSelectionPaintInPlace) {
  auto tree = Make<TVirtualStringTree>();
  tree->SetBounds(0, 0, 120, 60);
  tree->SetDefaultNodeHeight(20);
  tree->SetOptions({toFullRowSelect});
  tree->SetSelectionColor(vcl::clAqua);
  SurfaceGlyphs glyphs(10, 10);
  tree->SetRadioGlyphs(&glyphs, glyphs.AddFilled(kOn), glyphs.AddFilled(kOff));
  PVirtualNode first = tree->AddChild(nullptr);
  PVirtualNode second = tree->AddChild(nullptr);
  tree->SetCheckType(first, ctRadioButton);
  tree->SetCheckType(second, ctRadioButton);
  tree->SetCheckState(second, csCheckedNormal);
  tree->SetSelected(second, true);
  vcl::Surface s = Render(*tree);
  // Level 0: the mark follows the button zone (4 + 18) and is centred in the row: y 5..14.
  ExpectPixels(s, {
                      {22, 5, kOff},  {31, 14, kOff}, {21, 5, vcl::clWhite},
                      {22, 25, kOn},  {31, 34, kOn},
                      {2, 22, vcl::clAqua}, {110, 38, vcl::clAqua},  // the whole second row
                      {2, 45, vcl::clWhite},
                  });
}

// The rows of the cell's rectangle that hold a pixel other than white.
std::pair<int, int> InkedRows(const vcl::Surface& s, const vcl::TRect& cell) {
  int first = -1, last = -1;
  for (int y = cell.Top; y < cell.Bottom; ++y) {
    for (int x = cell.Left; x < cell.Right; ++x) {
      if (s.Pixel(x, y) == vcl::clWhite) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  return {first, last};
}

TEST(GridRenderTest, WordWrapBreaksACellAtItsLineEndsCentredAsABlock) {
  auto grid = PlainGrid();
  grid->SetBounds(0, 0, 160, 160);
  grid->SetColWidths(1, 100);
  grid->SetRowHeights(1, 100);  // y 20..119
  grid->SetGridLineColor(vcl::clWhite);
  grid->SetCells(1, 1, "AB\nAB");
  const vcl::TRect cell{41, 21, 139, 118};
  const auto [oneFirst, oneLast] = InkedRows(Render(*grid), cell);
  grid->SetWordWrap(true);
  const auto [twoFirst, twoLast] = InkedRows(Render(*grid), cell);
  ASSERT_GE(oneFirst, 0);
  ASSERT_GE(twoFirst, 0);
  const int lineInk = oneLast - oneFirst + 1;
  EXPECT_GT(twoLast - twoFirst + 1, lineInk * 3 / 2);  // two lines
  EXPECT_NEAR((twoFirst + twoLast) / 2, 70, 4);        // the block centred in the row
}

TEST(GridRenderTest, FixedCellsFadeFromTheGradientsFirstColourAtTheTopToItsLastAtTheBottom) {
  auto grid = PlainGrid();
  grid->SetOptions(TGridOptions(grid->Options()).Exclude(goFixedHorzLine).Exclude(goFixedVertLine));
  grid->SetFixedGradient(vcl::clRed, vcl::clBlue);
  grid->OnGetCellColor = [](vcl::TObject*, int row, int col, TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    if (row == 0 && col == 3) brush.SetColor(kMerged);
  };
  vcl::Surface s = Render(*grid);
  // The header row is y 0..19: row 9 is 9/19 of the way, red 255 * 10/19 and blue 255 * 9/19, rounded.
  ExpectPixels(s, {
                      {10, 0, vcl::clRed}, {10, 19, vcl::clBlue}, {10, 9, vcl::RGB(134, 0, 121)},
                      {79, 0, vcl::clRed}, {79, 19, vcl::clBlue},  // every fixed cell alike
                      {130, 0, kMerged}, {130, 19, kMerged},        // a cell coloured by the event
                      {10, 21, vcl::clWhite},                        // data rows keep their colour
                  });
  grid->SetFixedGradient(vcl::clNone, vcl::clBlue);
  ExpectPixels(Render(*grid), {{10, 0, vcl::clWhite}, {10, 19, vcl::clWhite}});
}

TEST(GridRenderTest, TheFocusedGridFramesItsCurrentCellUnlessTheFrameIsHidden) {
  testing::Owned<vcl::TForm> form(vcl::Create<vcl::TForm>(nullptr));
  auto grid = PlainGrid();
  grid->SetParent(form.get());
  form->Show();
  grid->FocusCell(1, 1);
  form->SetActiveControl(nullptr);
  // The current cell (1, 1) is x 40..78, y 20..38 inside its lines; the frame inverts its pixels of even x + y.
  const std::initializer_list<Probe> framed{{40, 20, vcl::clBlack}, {41, 20, vcl::clWhite}, {42, 20, vcl::clBlack},
                                            {78, 38, vcl::clBlack}, {40, 30, vcl::clBlack}, {40, 31, vcl::clWhite},
                                            {60, 30, vcl::clWhite}, {80, 20, vcl::clWhite}};
  const std::initializer_list<Probe> plain{{40, 20, vcl::clWhite}, {42, 20, vcl::clWhite}, {78, 38, vcl::clWhite}};
  ExpectPixels(Render(*grid), plain);  // not focused
  grid->SetFocus();
  ExpectPixels(Render(*grid), framed);
  grid->SetHideFocusRect(true);
  ExpectPixels(Render(*grid), plain);
}

// A view's colour handler paints every cell; the selection still shows. Cells 1..2 of rows 1..2 are
// selected, (2, 2) current: cell (c, r) is x 40c..40c+38, y 20r..20r+18 inside its lines, and the focus
// frame inverts the pixels of even x + y on its edges ((80, 40) is its top-left corner).
TEST(GridRenderTest, TheSelectionShowsOverACellColourHandlerAndTheFocusedCellHasItsFrame) {
  constexpr vcl::TColor kCell = vcl::clLime, kSelected = vcl::clAqua;
  constexpr vcl::TColor kFramedCell = vcl::clFuchsia, kFramedSelected = vcl::clRed;  // lime and aqua inverted
  testing::Owned<vcl::TForm> form(vcl::Create<vcl::TForm>(nullptr));
  auto grid = PlainGrid();
  grid->SetParent(form.get());
  grid->SetSelectionColor(kSelected);
  grid->OnGetCellColor = [](vcl::TObject*, int, int, TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(kCell);
  };
  form->Show();
  grid->FocusCell(1, 1);
  grid->ExtendSelection(2, 2);
  const TGridOptions plain = grid->Options();
  struct Case {
    const char* name;
    bool focused;
    TGridOptions options;
    bool showSelection, hideFocusRect;
    vcl::TColor selected, current, corner, besideInRow, otherCol;  // (1, 1), (2, 2), (80, 40), (3, 2), (0, 2)
  };
  const Case cases[] = {
      {"not focused: the current cell is selected like the others", false, plain, true, false, kSelected, kSelected,
       kSelected, kCell, kCell},
      {"focused: the current cell keeps its colour, framed", true, plain, true, false, kSelected, kCell, kFramedCell,
       kCell, kCell},
      {"goDrawFocusSelected", true, TGridOptions(plain).Include(goDrawFocusSelected), true, false, kSelected,
       kSelected, kFramedSelected, kCell, kCell},
      {"goRowSelect: whole rows", true, TGridOptions(plain).Include(goRowSelect), true, false, kSelected, kSelected,
       kFramedSelected, kSelected, kSelected},
      {"no ShowSelection", true, plain, false, false, kCell, kCell, kFramedCell, kCell, kCell},
      {"focus frame hidden", true, plain, true, true, kSelected, kCell, kCell, kCell, kCell},
  };
  auto centre = [](int col, int row) { return std::pair{40 * col + 20, 20 * row + 10}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->SetOptions(c.options);
    grid->SetShowSelection(c.showSelection);
    grid->SetHideFocusRect(c.hideFocusRect);
    if (c.focused) grid->SetFocus(); else form->SetActiveControl(nullptr);
    ASSERT_EQ(grid->Focused(), c.focused);
    const vcl::Surface s = Render(*grid);
    const auto [x11, y11] = centre(1, 1);
    const auto [x22, y22] = centre(2, 2);
    const auto [x32, y32] = centre(3, 2);
    const auto [x02, y02] = centre(0, 2);
    ExpectPixels(s, {{x11, y11, c.selected}, {x22, y22, c.current}, {80, 40, c.corner}, {81, 40, c.current},
                     {x32, y32, c.besideInRow}, {x02, y02, c.otherCol}, {centre(1, 3).first, centre(1, 3).second, kCell},
                     {x11, 0, kCell}});  // a header cell is never selected
  }
}

// The rightmost column with ink in the upper half of the rows the text inks, inside the cell.
int RightmostInkAboveTheBaseline(const vcl::Surface& s, const vcl::TRect& cell) {
  const auto [first, last] = InkedRows(s, cell);
  int right = -1;
  for (int y = first; y <= (first + last) / 2; ++y) {
    for (int x = cell.Left; x < cell.Right; ++x) {
      if (s.Pixel(x, y) != vcl::clWhite) right = std::max(right, x);
    }
  }
  return right;
}

TEST(GridRenderTest, EnhancedTextSizingEndsATextTooWideForItsCellInDots) {
  auto grid = PlainGrid();
  grid->SetGridLineColor(vcl::clWhite);
  grid->SetCells(1, 1, "MMMMMMMMMMMM");
  const vcl::TRect cell{40, 20, 79, 39};
  const int clipped = RightmostInkAboveTheBaseline(Render(*grid), cell);
  grid->SetEnhTextSize(true);
  const int dotted = RightmostInkAboveTheBaseline(Render(*grid), cell);
  EXPECT_GE(clipped, 74);  // letters up to the text area's right edge (77)
  EXPECT_GE(dotted, 42);
  EXPECT_LT(dotted, clipped - 4);  // the dots sit low where the letters were cut
}

TEST(GridRenderTest, ACellOfTenMegabytesDrawsAsOneOfItsFirstThreeHundredCharacters) {
  // The long text is cut before it is measured, then clipped, ellipsised or wrapped as a short one is.
  const std::string sentence = "单位编号 0001 应缴费额，本月合计 12,345.67 元。";
  std::string huge = sentence;
  while (huge.size() < 10'000'000) huge += sentence;
  const std::string first300(vcl::CutToChars(huge, 300));
  struct Case {
    bool ellipsis, wrap;
  } cases[] = {{false, false}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    auto grid = PlainGrid();
    grid->SetColWidths(1, 100);
    grid->SetRowHeights(1, 40);
    grid->SetEnhTextSize(c.ellipsis);
    grid->SetWordWrap(c.wrap);
    grid->SetCells(1, 1, first300);
    const vcl::Surface shortCell = Render(*grid);
    grid->SetCells(1, 1, huge);
    const vcl::Surface longCell = Render(*grid);
    const vcl::TRect cell{40, 20, 139, 59};
    EXPECT_NE(InkedRows(shortCell, cell).first, -1) << c.ellipsis << c.wrap;  // the text shows
    EXPECT_TRUE(vcl::testing::SamePixels(shortCell, longCell)) << c.ellipsis << c.wrap;
  }
}

}  // namespace
}  // namespace grid
