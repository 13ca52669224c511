// Fitting a text to a width with an ellipsis.

#include <gtest/gtest.h>

#include <memory>

#include "ostrane/core/fit_text.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/canvas.h"

namespace ostrane {
namespace {

// Measures each expected width on the same canvas that is passed to FitTextWithEllipsis, so the
// checks hold for whatever font that canvas uses. The bitmap is there only to supply the canvas.
class FitTextTest : public ::testing::Test {
protected:
  FitTextTest() { bitmap_->SetSize(10, 10); }
  const vcl::TCanvas& Canvas() { return bitmap_->Canvas(); }
  int Width(const std::string& text) { return Canvas().TextWidth(text); }

  std::unique_ptr<vcl::TBitmap, vcl::Freer> bitmap_{vcl::Create<vcl::TBitmap>()};
};

TEST_F(FitTextTest, FittingTextsStayAndOthersAreCutBelowTheWidth) {
  const std::string text = "深圳市南山区云帆科技有限公司";
  EXPECT_EQ(FitTextWithEllipsis(Canvas(), text, Width(text), false), text);
  EXPECT_EQ(FitTextWithEllipsis(Canvas(), "", 100, true), "...");
  // A width equal to the ellipsis alone already gives an empty result; one pixel more, the first
  // width of the loop below, gives at least "...".
  EXPECT_EQ(FitTextWithEllipsis(Canvas(), text, Width("..."), false), "");
  EXPECT_EQ(FitTextWithEllipsis(Canvas(), text, Width("...") - 1, true), "");
  for (int width : {Width("...") + 1, Width("深圳...") + 3, Width(text) - 1, Width(text) / 2}) {
    const std::string fitted = FitTextWithEllipsis(Canvas(), text, width, false);
    ASSERT_GE(fitted.size(), 3u) << width;
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "...") << width;
    EXPECT_EQ(text.rfind(fitted.substr(0, fitted.size() - 3), 0), 0u) << width;
    EXPECT_LE(Width(fitted), width) << width;
  }
}

TEST_F(FitTextTest, TheLastCharacterIsNeverKept) {
  // With the last argument true the ellipsis is added even though 1000 pixels would hold the whole
  // text, and one whole character makes way for it, not one byte.
  EXPECT_EQ(FitTextWithEllipsis(Canvas(), "张三", 1000, true), "张...");
  EXPECT_EQ(FitTextWithEllipsis(Canvas(), "abc", 1000, true), "ab...");
}

}  // namespace
}  // namespace ostrane
