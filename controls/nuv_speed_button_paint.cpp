// Painting of the kit's speed button: an off-screen picture of the whole button, copied in one step.
#include "controls/nuv_public.h"
#include "controls/nuv_speed_button.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/graphics/focus_rect.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/graphic.h"
#include "vcl/controls/win_control.h"

namespace controls {

// A graphic in GlyphNew wins over Glyph, but both are cut by the same numGlyphs_. SetGlyph works
// that count out, while a picture put into GlyphNew does not, so with the count at 0 it is not
// drawn.
vcl::Surface TNuvSpeedButton::GlyphStrip() const {
  if (glyphNew_.Graphic() && !glyphNew_.Graphic()->Empty()) return glyphNew_.Graphic()->ToImage();
  return glyph_;
}

// A state falls back to cell 0 when the strip is too short for it: disabled needs 2 cells, down 3,
// hovered 4. Down is tested before hovered, so a pressed button under the mouse shows cell 2.
int TNuvSpeedButton::GlyphCellIndex(bool enabled, bool down) const {
  if (!enabled && numGlyphs_ >= 2) return 1;
  if (enabled && down && numGlyphs_ > 2) return 2;
  if (enabled && hovered_ && numGlyphs_ > 3) return 3;
  return 0;
}

void TNuvSpeedButton::Paint() {
  if (skinLoading_ || ComponentState().Contains(vcl::csLoading) || !ParentForm() || !Canvas()) return;
  vcl::Surface buffer(Width(), Height());
  vcl::TCanvas work(buffer);
  PaintButton(work);
  Canvas()->Draw(0, 0, buffer);
}

void TNuvSpeedButton::PaintButton(vcl::TCanvas& canvas) {
  const bool enabled = Enabled();
  const vcl::TRect whole{0, 0, Width(), Height()};
  // The parent's colour shows through wherever the button does not paint, as when transparent_
  // skips the fill.
  canvas.Brush().SetColor(Parent() ? Parent()->Color() : vcl::clBtnFace);
  canvas.FillRect(whole);

  const bool down = down_ && enabled;
  const int s = down && (style_ == bsNormal || style_ == bsModern) ? 1 : 0;
  const TButtonColors colors = ButtonColors(kind_, hovered_, enabled);
  if (!transparent_) {
    canvas.Brush().SetColor(colors.fill);
    canvas.Pen().SetColor(colors.border);
    canvas.Rectangle(whole);
  }
  DrawButtonFrame(canvas, whole, colors.border, enabled, colors.glow);

  // Bold and colour go to the canvas's font, leaving the control's own Font alone; bold has to be
  // set before TextExtent measures the caption.
  canvas.Font().Assign(Font());
  if (down && style_ == bsEncarta) {
    vcl::TFontStyles bold = canvas.Font().Style();
    bold.Include(vcl::TFontStyle::fsBold);
    canvas.Font().SetStyle(bold);
  }
  canvas.Font().SetColor(colors.text);

  const vcl::Surface strip = GlyphStrip();
  // A strip 64 wide with 4 cells gives 16; no cells give 0, which also tells ButtonText and the
  // drawing below that there is no glyph.
  const int gw = numGlyphs_ == 0 ? 0 : strip.Width() / numGlyphs_;
  const vcl::TSize glyph{gw, gw == 0 ? 0 : strip.Height()};
  const std::string text = ButtonText(Caption(), gw > 0, layout_);
  const vcl::TSize textSize = text.empty() ? vcl::TSize{0, 0} : canvas.TextExtent(text);
  const TButtonPlacement at = PlaceGlyphAndText(layout_, alignment_, {{Width(), Height()}, textSize, glyph, s});

  if (!text.empty()) {
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
    vcl::TRect textRect = vcl::Bounds(at.text.X, at.text.Y, textSize.cx, textSize.cy);
    vcl::DrawText(canvas, text, textRect, vcl::DT_CENTER | vcl::DT_SINGLELINE | vcl::DT_VCENTER | vcl::DT_NOCLIP);
  }
  if (gw > 0) {
    vcl::TCanvasState state(canvas);
    canvas.IntersectClipRect(vcl::Bounds(at.glyph.X, at.glyph.Y, glyph.cx, glyph.cy));
    // The clip lets one cell through and the whole strip is shifted left: cell 2 of width 16 at x
    // 10 draws the strip from -22, which puts its column 32 at 10.
    canvas.Draw(at.glyph.X - GlyphCellIndex(enabled, down) * gw, at.glyph.Y, strip);
  }
  const vcl::TGraphic* arrow = glyphArrow_.Graphic();
  if (PopupMenu() && arrow && !arrow->Empty()) {
    vcl::Draw(canvas, Width() - arrow->Width() - 5, (Height() - arrow->Height()) / 2, *arrow);
  }
  // The focus looks as the mouse over it does; the mark tells where Enter goes.
  if (Focused()) vcl::DrawFocusRect(canvas, whole.Inflate(-3, -3));
}

}  // namespace controls
