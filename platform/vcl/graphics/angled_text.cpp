/*
 * Draws one piece of text along a rotated baseline by moving and turning the cairo axes.
 */
#include "vcl/graphics/angled_text.h"

#include <cairo.h>

#include <numbers>

#include "vcl/graphics/cairo_context.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/text_layout.h"

namespace vcl {

void TextOutAngled(TCanvas& canvas, int x, int y, const std::string& text, int degrees) {
  TextLayout layout(canvas.Font(), text);
  CairoContext context(canvas);
  cairo_t* cr = context.get();
  cairo_translate(cr, x, y);
  // Cairo's y axis points down, so the minus makes positive degrees counter-clockwise.
  cairo_rotate(cr, -degrees * std::numbers::pi / 180.0);
  layout.Paint(cr, 0, -layout.Metric().Ascent, canvas.Font().Color());
}

}  // namespace vcl
