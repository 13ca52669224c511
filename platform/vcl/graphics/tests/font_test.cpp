/*
 * Checks the conversion between font size and height, when a font announces a change, and how
 * named colours resolve to RGB values.
 */
#include "vcl/graphics/font.h"

#include <gtest/gtest.h>

#include "vcl/graphics/color.h"

namespace vcl {
namespace {

TEST(Font, SizeAndHeightConvertAt96PixelsPerInch) {
  // Height = -round(points * 96 / 72); Size = -round(height * 72 / 96), halves away from zero.
  struct Case {
    // For 10 points, 10 * 96 / 72 = 13.33 gives -13, and back 13 * 72 / 96 = 9.75 gives 10.
    int points;
    int height;
  } cases[] = {{9, -12}, {10, -13}, {11, -15}, {12, -16}, {14, -19}, {8, -11}};
  for (const Case& c : cases) {
    TFont font;
    font.SetSize(c.points);
    EXPECT_EQ(font.Height(), c.height) << c.points;
    font.SetHeight(c.height);
    EXPECT_EQ(font.Size(), c.points) << c.height;
  }
}

// A new font already has this name and height, so setting them again is silent. Assign alters
// style and colour together but fires once.
TEST(Font, ChangeFiresOnlyOnRealChanges) {
  TFont font;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  font.SetName("宋体");
  font.SetHeight(-12);
  EXPECT_EQ(changes, 0);
  font.SetStyle({TFontStyle::fsBold});
  font.SetColor(clRed);
  EXPECT_EQ(changes, 2);
  TFont other;
  font.Assign(other);
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(font.SameAs(other));
}

TEST(Color, SystemColorsResolveToTheClassicScheme) {
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(clHighlight), 0xFF9933);  // 0x00BBGGRR of RGB(0x33, 0x99, 0xFF)
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
  EXPECT_EQ(ColorToRGB(clNone), clBlack);
}

}  // namespace
}  // namespace vcl
