#include "common/tree_header_cell.h"

#include <gtest/gtest.h>

#include <memory>

#include "grid/virtual_string_tree.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"

namespace common {
namespace {

using Tree = std::unique_ptr<grid::TVirtualStringTree, vcl::Freer>;

// A tree whose 30-pixel header has the columns A (60), a hidden one, B (100) and C (40, minimum 30),
// painted by the house handler on a white ground.
Tree HouseTree() {
  Tree tree(vcl::Create<grid::TVirtualStringTree>(nullptr));
  tree->SetBounds(0, 0, 200, 60);
  tree->Header().SetHeight(30);
  tree->Header().SetOptions({grid::hoVisible, grid::hoOwnerDraw});
  auto add = [&](const char* text, int width) -> grid::TVirtualTreeColumn& {
    grid::TVirtualTreeColumn& column = tree->Header().AddColumn();
    column.SetText(text);
    column.SetWidth(width);
    return column;
  };
  add("A", 60);
  add("hidden", 50).SetVisible(false);
  add("缴费金额", 100);
  add("C", 40).SetMinWidth(30);
  tree->OnHeaderDraw = DrawTreeHeaderCell;
  return tree;
}

vcl::Surface Render(grid::TVirtualStringTree& tree) {
  vcl::Surface surface(tree.Width(), tree.Height());
  vcl::TCanvas canvas(surface);
  canvas.Brush().SetColor(vcl::clWhite);
  canvas.FillRect({0, 0, tree.Width(), tree.Height()});
  tree.PaintTo(canvas, 0, 0);
  return surface;
}

// The horizontal and vertical extent of caption ink (neither fill nor line colour) inside x0..x1-1.
struct Ink {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  bool Any() const { return right >= 0; }
};

Ink InkBetween(const vcl::Surface& s, int x0, int x1, int height) {
  Ink ink;
  for (int y = 0; y < height; ++y) {
    for (int x = x0; x < x1; ++x) {
      const vcl::TColor c = s.Pixel(x, y);
      if (c == kTreeHeaderFillColor || c == kTreeHeaderLineColor) continue;
      ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y), std::max(ink.bottom, y)};
    }
  }
  return ink;
}

TEST(TreeHeaderCellTest, PaintsLinesFillAndACentredCaption) {
  Tree tree = HouseTree();
  const vcl::Surface s = Render(*tree);
  // Column B spans x 60..159: its line on the last pixel column and row, the fill inside.
  EXPECT_EQ(s.Pixel(159, 5), kTreeHeaderLineColor);
  EXPECT_EQ(s.Pixel(70, 29), kTreeHeaderLineColor);
  EXPECT_EQ(s.Pixel(61, 1), kTreeHeaderFillColor);
  EXPECT_EQ(s.Pixel(158, 28), kTreeHeaderFillColor);
  // Its caption fits (room 88) and is centred in the cell, counted from A's right edge.
  const Ink ink = InkBetween(s, 60, 159, 29);
  ASSERT_TRUE(ink.Any());
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 60 + 50, 3);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 15, 3);
  // A's caption lies in A.
  EXPECT_TRUE(InkBetween(s, 0, 59, 29).Any());
}

TEST(TreeHeaderCellTest, AColumnWhoseMinimumWidthTakesTheRoomShowsNoCaption) {
  Tree tree = HouseTree();
  const vcl::Surface s = Render(*tree);
  // C spans x 160..199; its minimum width 30 is not below 40 - 12.
  EXPECT_FALSE(InkBetween(s, 160, 199, 29).Any());
  EXPECT_EQ(s.Pixel(170, 10), kTreeHeaderFillColor);
  tree->Header().Column(3).SetMinWidth(27);
  EXPECT_TRUE(InkBetween(Render(*tree), 160, 199, 29).Any());
}

}  // namespace
}  // namespace common
