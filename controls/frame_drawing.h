#pragma once
// Frame lines of the kit's panels: rings of one-pixel lines on chosen sides, the classic 3-D styles and
// the rounded flat frame. Every routine returns the rectangle left inside what it drew.

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/color.h"
#include "vcl/graphics/geometry.h"

namespace controls {

enum TFrameStyleEx : uint8_t {
  fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup,
  fsFlatBold, fsFlatRounded
};
using TFrameStyle = TFrameStyleEx;  // fsNone..fsFlatBold
const std::vector<std::string>& FrameStyleNames();

// Bit mask: sdLeft 1, sdTop 2, sdRight 4, sdBottom 8.
enum TSide : uint8_t { sdLeft = 1, sdTop = 2, sdRight = 4, sdBottom = 8 };
using TSides = uint8_t;
constexpr TSides AllSides = sdLeft | sdTop | sdRight | sdBottom;
const std::vector<std::string>& SideNames();

// One ring: ulColor on the left and top lines, lrColor on the right and bottom ones (clNone: nothing).
vcl::TRect DrawFrameSides(vcl::TCanvas& canvas, vcl::TRect rect, vcl::TColor ulColor, TSides sides,
                          vcl::TColor lrColor);
// count rings, outer first.
vcl::TRect DrawFrameLines(vcl::TCanvas& canvas, vcl::TRect rect, vcl::TColor ulColor, TSides sides, int count,
                          vcl::TColor lrColor);
vcl::TRect Draw3DEdge(vcl::TCanvas& canvas, vcl::TRect rect, bool lowered, TSides sides);
vcl::TRect DrawButtonEdge(vcl::TCanvas& canvas, vcl::TRect rect, bool down, TSides sides);
vcl::TRect DrawStyledFrame(vcl::TCanvas& canvas, vcl::TRect rect, TFrameStyleEx style, TSides sides);
// The listed sides, shortened where a neighbouring side is listed too, with a pixel set diagonally inside
// each such corner; the inside lies two pixels in.
vcl::TRect DrawRoundedFrame(vcl::TCanvas& canvas, vcl::TRect rect, vcl::TColor color, TSides sides);

// Everything a panel's frames depend on.
struct PanelFrames {
  TFrameStyleEx outer = fsNone;
  TFrameStyleEx inner = fsNone;
  TSides sides = AllSides;
  int borderWidth = 0;
  int bevelWidth = 1;
  vcl::TColor parentColor = vcl::clBtnFace;
  vcl::TColor color = vcl::clBtnFace;
  vcl::TColor flatColor = vcl::clBtnShadow;  // already shifted in lightness
  vcl::TColor borderShadow = vcl::clBtnShadow;
  vcl::TColor borderHighlight = vcl::clBtnHighlight;
  vcl::TColor borderColor = vcl::clBtnShadow;
  bool seeThrough = false;
};

// Outer frame, BorderWidth band, inner frame; returns the rectangle inside them.
vcl::TRect DrawPanelFrames(vcl::TCanvas& canvas, vcl::TRect rect, const PanelFrames& frames);
// The width a frame style takes on each listed side.
int FrameStyleWidth(TFrameStyleEx style, int bevelWidth);

}  // namespace controls
