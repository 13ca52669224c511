// TNuvEdit: the text, centred on its line within 8-pixel side margins, and the flat border in the colours
// of the edit's state.
#include "controls/nuv_edit.h"
#include "controls/nuv_public.h"
#include "vcl/graphics/canvas.h"

namespace controls {

namespace {

// PaintText is given the area already narrowed by this margin, so the clip and the text position
// change together with it.
constexpr int kTextMargin = 8;

}  // namespace

// Only the sides move in; top and bottom stay those of the client area. A client area 100 wide
// gives text from x = 8 up to, but not including, x = 92.
vcl::TRect TNuvEdit::TextArea() const {
  vcl::TRect r = ClientRect();
  return {r.Left + kTextMargin, r.Top, r.Right - kTextMargin, r.Bottom};
}

void TNuvEdit::PaintControl(vcl::TCanvas& canvas) {
  {
    // The clip must end with this block: the left and right border lines lie in the margins
    // outside TextArea, so PaintBorder would lose them if it were still set.
    vcl::TCanvasState state(canvas);
    canvas.IntersectClipRect(TextArea());
    canvas.Font().SetColor(TextColor());
    PaintText(canvas, TextArea());
  }
  PaintBorder(canvas);
}

// The order of the tests ranks the states: disabled and read-only hide an error, and an error
// hides the hot look. A disabled edit with only some sides listed gets a white line, the same
// colour as the erased sides.
void TNuvEdit::PaintBorder(vcl::TCanvas& canvas) {
  const auto& colors = NuvStateColors;
  if (sideLines_ == kAllSideLines) {
    if (!Enabled() || ReadOnly()) {
      DrawSoftFrame(canvas, ClientRect(), colors.NormalLine, colors.NormalHalo);
    } else if (InErrorState()) {
      DrawSoftFrame(canvas, ClientRect(), colors.ErrorLine, colors.ErrorHalo);
    } else if (hot_) {
      DrawSoftFrame(canvas, ClientRect(), colors.HotLine, colors.HotHalo);
    } else {
      DrawSoftFrame(canvas, ClientRect(), colors.NormalLine, colors.NormalHalo);
    }
    return;
  }
  vcl::TColor line = !Enabled()       ? vcl::clWhite
                     : ReadOnly()     ? colors.ReadOnlyLine
                     : InErrorState() ? colors.ErrorLine
                     : hot_           ? colors.HotLine
                                      : colors.NormalLine;
  PaintPartialBorder(canvas, line);
}

// A one-pixel rectangle, its unlisted sides painted over in white.
void TNuvEdit::PaintPartialBorder(vcl::TCanvas& canvas, vcl::TColor lineColor) {
  vcl::TRect r = ClientRect();
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(lineColor);
  canvas.Rectangle(r);
  canvas.Pen().SetColor(vcl::clWhite);
  auto erase = [&canvas](int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  // Each span starts one pixel in and LineTo leaves out its end point, so the corner pixels keep
  // lineColor and a listed neighbour keeps its full length. In a rectangle 20 high from y = 0 the
  // left span covers y = 1 to 18.
  if (!(sideLines_ & SideLineBit(SL_LEFT))) erase(r.Left, r.Top + 1, r.Left, r.Bottom - 1);
  if (!(sideLines_ & SideLineBit(SL_RIGHT))) erase(r.Right - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  if (!(sideLines_ & SideLineBit(SL_TOP))) erase(r.Left + 1, r.Top, r.Right - 1, r.Top);
  if (!(sideLines_ & SideLineBit(SL_BUTTOM))) erase(r.Left + 1, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
}

}  // namespace controls
