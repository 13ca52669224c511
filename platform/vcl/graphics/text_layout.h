#pragma once
// Text measured and drawn through pango on the library's font setup, at 96 pixels per inch. A TFont's
// negative height is the character (em) height in pixels; a positive one the cell height (ascent plus
// descent). Used on the user-interface thread only.

#include <string>
#include <utility>
#include <vector>

#include "vcl/graphics/color.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/geometry.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace vcl {

// What the original reports as a font's text metric, in pixels.
struct TTextMetric {
  int Height = 0;  // the cell: ascent + descent
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
};

// One line of text in one font.
class TextLayout {
public:
  TextLayout(const TFont& font, const std::string& text);
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;
  ~TextLayout();

  // Underlines the characters in [begin, end) (byte offsets) as well, for an accelerator prefix.
  void Underline(size_t begin, size_t end);
  // Width and cell height; the height is the font's even for an empty text.
  TSize Extent() const;
  TTextMetric Metric() const;
  // The characters that no face of the font setup has: each shows as a box of its code.
  int MissingGlyphs() const;
  // Draws with the cell's top-left at (x, y) in the context's user space.
  void Paint(cairo_t* cr, int x, int y, TColor color) const;

private:
  void ApplyAttributes();

  PangoLayout* layout_;
  std::vector<std::pair<size_t, size_t>> underlined_;
  std::string source_;  // the text given
  std::string text_;    // the text shown
  bool underline_all_;
  bool strike_out_;
};

// Shortcuts for one line.
TSize MeasureText(const TFont& font, const std::string& text);
TTextMetric FontMetric(const TFont& font);

}  // namespace vcl
