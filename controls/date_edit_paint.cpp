// TjwXPCustomDateEdit: painting the rounded box, its border by state and its button.
#include "controls/calendar_form.h"
#include "controls/date_edit.h"
#include "controls/kit_colors.h"
#include "controls/nuv_public.h"
#include "vcl/graphics/canvas.h"
#include "win/region.h"

namespace controls {

namespace {

// The side of the square that ButtonBounds reserves and that both glyphs are laid out in; their
// inner offsets are fixed pixel counts, so another size would move the box without scaling the
// drawing.
constexpr int kGlyphSize = 16;  // each of the two glyphs of the button picture
constexpr vcl::TColor kGlyphColor = 10066329;

// A leaf of a calendar: a frame with a darker top band and two rings.
void DrawCalendarGlyph(vcl::TCanvas& canvas, const vcl::TRect& r) {
  // The glyph is drawn with the brush alone, since FrameRect and FillRect both take their colour
  // from it; the pen is left as it was.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(kGlyphColor);
  canvas.FrameRect({r.Left + 1, r.Top + 3, r.Right - 1, r.Bottom - 1});
  canvas.FillRect({r.Left + 1, r.Top + 3, r.Right - 1, r.Top + 6});
  canvas.FillRect({r.Left + 4, r.Top + 1, r.Left + 6, r.Top + 5});
  canvas.FillRect({r.Right - 6, r.Top + 1, r.Right - 4, r.Top + 5});
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Dots are 2 pixels wide on a 3 pixel step, which leaves a 1 pixel gap: with r.Left at 0 the
      // columns start at 4, 7 and 10 and the rows at 8 and 11, inside the frame.
      const int x = r.Left + 4 + col * 3, y = r.Top + 8 + row * 3;
      canvas.FillRect({x, y, x + 2, y + 2});
    }
  }
}

// A round grey mark with a white cross.
void DrawClearGlyph(vcl::TCanvas& canvas, const vcl::TRect& r) {
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(13421772);
  // The pen gets the fill's grey as well, because Ellipse outlines with the pen and would
  // otherwise show a rim in another colour.
  canvas.Pen().SetColor(13421772);
  canvas.Ellipse(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  // Two diagonals cross at the centre, and the second pair of pixels, one to the left, makes each
  // stroke two pixels wide. In a 16 pixel box at 0 the centre is 8 and the cross covers columns 4
  // to 11.
  for (int i = -3; i <= 3; ++i) {
    canvas.SetPixel(cx + i, cy + i, vcl::clWhite);
    canvas.SetPixel(cx + i, cy - i, vcl::clWhite);
    canvas.SetPixel(cx + i - 1, cy + i, vcl::clWhite);
    canvas.SetPixel(cx + i - 1, cy - i, vcl::clWhite);
  }
}

}  // namespace

// Paints from back to front: background, border, button, and for a disabled control the text as
// well, at the inner edit's position and in its font. The background must come first, since it
// covers the whole client area.
void TjwXPCustomDateEdit::PaintControl(vcl::TCanvas& canvas) {
  win::SetWindowRgn(Handle(), win::CreateRoundRectRgn(0, 0, Width() - 1, Height() - 1, 4, 4), win::TRUE);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsSolid);
  canvas.Brush().SetColor(IsEnabled() ? vcl::clWhite : kDisabledBackground);
  canvas.FillRect(ClientRect());
  DrawBorder(canvas);
  DrawButton(canvas);
  if (!IsEnabled()) {
    vcl::TCanvasState state(canvas);
    canvas.Font().Assign(edit_->Font());
    canvas.Font().SetColor(kEditTextColor);
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
    // Centres the line in the edit's height: an edit at top 6 with height 20 and a text 14 high
    // gives y = 6 + 3 = 9.
    const int y = edit_->Top() + (edit_->Height() - canvas.TextHeight(Text())) / 2;
    canvas.TextOut(edit_->Left() + 2, y, Text());
  }
}

// The first matching state wins: disabled, then an error, then hover or an open calendar, then
// idle. An error counts only when the hint type is htErr and there is a hint text. Both edit_ and
// calendarForm_ are used without a null check, so they must exist before the first paint.
void TjwXPCustomDateEdit::DrawBorder(vcl::TCanvas& canvas) {
  vcl::TColor color = unFocusBorderColor_;
  if (!IsEnabled()) {
    color = disableColor_;
  } else if (edit_->HintType() == htErr && !edit_->HintText().empty()) {
    color = NuvStateColors.ErrorLine;
  } else if (hot_ || calendarForm_->IsShowing()) {
    color = focusBorderColor_;
  }
  vcl::TCanvasState state(canvas);
  canvas.Pen().SetColor(color);
  canvas.Pen().SetWidth(1);
  // The clear brush keeps RoundRect from filling over the background that PaintControl has already
  // laid down.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.RoundRect(0, 0, Width() - 2, Height() - 2, 6, 6);
}

// Places the glyph 6 pixels from the right edge, centred vertically: a client area of 180 by 28
// gives x = 158, y = 6 and the box (158, 6, 174, 22).
vcl::TRect TjwXPCustomDateEdit::ButtonBounds() const {
  const vcl::TRect client = ClientRect();
  const int x = client.Right - kGlyphSize - 6;
  const int y = (client.Height() - kGlyphSize) / 2;
  return {x, y, x + kGlyphSize, y + kGlyphSize};
}

void TjwXPCustomDateEdit::DrawButton(vcl::TCanvas& canvas) {
  // The box is stored again at each draw, so buttonRect_ matches the control's size as of the last
  // paint, not a resize since then.
  buttonRect_ = ButtonBounds();
  vcl::TCanvasState state(canvas);
  if (ClearGlyphShown()) {
    DrawClearGlyph(canvas, buttonRect_);
  } else {
    DrawCalendarGlyph(canvas, buttonRect_);
  }
}

}  // namespace controls
