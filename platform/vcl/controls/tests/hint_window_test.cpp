// A hint window shows its text in the hint colours over the forms at the rectangle it is given.
#include "vcl/controls/hint_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"

namespace vcl {
namespace {

// Counts the pixels whose three channels add up to less than 384, an average below 128: black (0)
// counts, white (765) does not. Right and Bottom are exclusive.
int DarkPixels(const Surface& s, const TRect& area) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      const TColor c = s.Pixel(x, y);
      n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
    }
  }
  return n;
}

TEST(HintWindowTest, CalcHintRectWrapsWithinTheWidthAndAddsTheMargins) {
  THintWindow hint;
  const TRect shortRect = hint.CalcHintRect(300, "Hint");
  EXPECT_EQ(shortRect.Left, 0);
  EXPECT_EQ(shortRect.Top, 0);
  TCanvas measure;
  // Measuring in the hint's own font leaves the margins as the sole difference: 6 pixels across
  // and 2 down.
  measure.Font() = hint.Font();
  EXPECT_EQ(shortRect.Width(), measure.TextWidth("Hint") + 6);
  EXPECT_EQ(shortRect.Height(), measure.TextHeight("Hint") + 2);

  const TRect wrapped = hint.CalcHintRect(80, "a hint text long enough to wrap over several lines");
  EXPECT_LE(wrapped.Width(), 80 + 6);
  // Taking off the 2 pixel margin gives the height of one line, so the long text must fill at
  // least three.
  EXPECT_GE(wrapped.Height(), 3 * (shortRect.Height() - 2));
}

TEST(HintWindowTest, AnActiveHintIsPaintedOverTheFormInTheHintColoursUntilReleased) {
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  form->SetBounds(200, 100, 320, 240);
  form->SetColor(clWhite);
  THintWindow hint;
  TRect rect = hint.CalcHintRect(200, "Hint text");
  // The hint is placed in screen coordinates. With the form at (200, 100), form point (40, 30) is
  // screen point (240, 130).
  rect = {rect.Left + 240, rect.Top + 130, rect.Right + 240, rect.Bottom + 130};  // form point (40, 30)
  hint.ActivateHint(rect, "Hint text");
  EXPECT_TRUE(hint.PopupShown());
  // One picture is taken while the hint is up and one after its release, so the same pixels can be
  // compared in both.
  const Surface shown = RenderToSurface(*form);
  hint.ReleaseHandle();
  EXPECT_FALSE(hint.PopupShown());
  const Surface released = RenderToSurface(*form);

  // The painted window is 4 pixels taller than the rectangle passed in; the frame pixel at the
  // bottom right corner pins this down.
  const TRect box{40, 30, 40 + rect.Width(), 30 + rect.Height() + 4};
  EXPECT_EQ(shown.Pixel(box.Left, box.Top), ColorToRGB(clWindowFrame));
  EXPECT_EQ(shown.Pixel(box.Right - 1, box.Bottom - 1), ColorToRGB(clWindowFrame));
  EXPECT_EQ(shown.Pixel(box.Right, box.Bottom), clWhite);  // just outside
  EXPECT_EQ(shown.Pixel(box.Left + 1, box.Top + 1), ColorToRGB(clInfoBk));
  EXPECT_EQ(shown.Pixel(box.Right - 2, box.Bottom - 2), ColorToRGB(clInfoBk));
  // Leaves out the one pixel frame, so that its colour cannot be counted as text.
  const TRect inside{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
  EXPECT_GT(DarkPixels(shown, inside), 20);  // the text in clInfoText

  EXPECT_EQ(released.Pixel(box.Left + 1, box.Top + 1), clWhite);
  EXPECT_EQ(DarkPixels(released, inside), 0);
}

}  // namespace
}  // namespace vcl
