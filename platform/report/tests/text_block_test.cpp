/*
 * Checks that text far beyond the length bound is cut before layout. Memos of one fixed shape are
 * measured and drawn, and the huge text must give the same height and pixels as a short beginning
 * of it.
 */
#include "report/text_block.h"

#include <gtest/gtest.h>

#include <string>

#include "vcl/graphics/cairo_context.h"
#include "vcl/graphics/surface.h"
#include "vcl/graphics/tests/same_pixels.h"
#include "vcl/graphics/text_layout.h"

namespace report {
namespace {

// The sentence must not be empty, or the loop would not end.
std::string TenMegabytesOf(const std::string& sentence) {
  std::string text = sentence;
  while (text.size() < 10'000'000) text += sentence;
  return text;
}

PreparedItem Memo(const std::string& text) {
  PreparedItem memo;
  memo.Left = 4;
  memo.Top = 4;
  memo.Width = 160;
  memo.Height = 40;
  memo.Text = text;
  memo.FontName = "宋体";
  memo.FontSize = 9;
  return memo;
}

vcl::Surface Drawn(const PreparedItem& memo) {
  vcl::Surface surface(170, 50);
  surface.Clear(vcl::clWhite);
  {
    // The context is closed with this block, before the surface is handed back.
    vcl::CairoContext context(surface);
    DrawTextBlock(context.get(), memo);
  }
  return surface;
}

bool HasInk(const vcl::Surface& surface) {
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) != vcl::clWhite) return true;
    }
  }
  return false;
}

TEST(TextBlockTest, ATextOfTenMegabytesIsCutBeforeItIsLaidOut) {
  const std::string huge = TenMegabytesOf("单位编号 0001 应缴费额，本月合计 12,345.67 元。");
  const std::string bounded(vcl::CutToChars(huge, vcl::kMaxTextChars));
  ASSERT_LT(bounded.size(), huge.size());
  // Measured as its first characters up to the bound, and drawn as its first 300 are in the memo's box.
  EXPECT_EQ(MeasureTextHeight(Memo(huge)), MeasureTextHeight(Memo(bounded)));
  // Shows that height does grow with text, so the equality above is not met by a constant.
  EXPECT_GT(MeasureTextHeight(Memo(bounded)), MeasureTextHeight(Memo(huge.substr(0, 3000))));
  const vcl::Surface first300 = Drawn(Memo(std::string(vcl::CutToChars(huge, 300))));
  // Two blank pictures would match as well.
  EXPECT_TRUE(HasInk(first300));
  EXPECT_TRUE(vcl::testing::SamePixels(Drawn(Memo(huge)), first300));
}

}  // namespace
}  // namespace report
