#pragma once
// The condition panel's frame outlines read from painted pixels: the runs of a frame colour that a
// vertical line crosses from the top, two per frame.

#include <gtest/gtest.h>

#include <string>

#include "vcl/controls/control.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"
#include "velquor/widgets/header_frame.h"

namespace velquor::testing {

inline int HeaderOutlinesCrossed(const vcl::Surface& surface, int x, int color = kHeaderFrameColor) {
  int runs = 0;
  bool inside = false;
  for (int y = 0; y < surface.Height(); ++y) {
    const bool framed = surface.Pixel(x, y) == color;
    if (framed && !inside) ++runs;
    inside = framed;
  }
  return runs;
}

// The panel as its view paints it, crossed at column x (its middle when negative): a column through no
// field, whose own border may have the frame colour.
inline int PaintedHeaderOutlines(vcl::TControl& panel, int x = -1, int color = kHeaderFrameColor) {
  vcl::Application->ProcessMessages();
  const vcl::Surface surface = vcl::RenderToSurface(panel);
  return HeaderOutlinesCrossed(surface, x < 0 ? surface.Width() / 2 : x, color);
}

// An expanded panel shows both frames; a click on its expand label folds it to foldedHeight with the buttons'
// frame alone, in the collapsed frame's colour. The expanded panel's picture goes to picturePath.
inline void ExpectHeaderFramesFold(vcl::driver::TestDriver& driver, vcl::TControl& panel, vcl::TControl& expand,
                                   int foldedHeight, const std::string& picturePath, int x = -1) {
  EXPECT_EQ(PaintedHeaderOutlines(panel, x), 4);
  vcl::RenderToPng(panel, picturePath);
  driver.Click(expand);
  EXPECT_EQ(panel.Height(), foldedHeight);
  EXPECT_EQ(PaintedHeaderOutlines(panel, x, kCollapsedHeaderFrameColor), 2);
}

}  // namespace velquor::testing
