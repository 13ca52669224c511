#pragma once
// Text measured and drawn through pango on the library's font setup, at 96 pixels per inch. A TFont's
// negative height is the character (em) height in pixels; a positive one the cell height (ascent plus
// descent). Used on the user-interface thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/graphics/color.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/geometry.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;

namespace vcl {

// Bounds on what pango is given. A text longer than any control can show is cut first: pango measures
// every character it is handed, and a line of millions runs past the range of its coordinates.
// One line: more characters than the widest screen shows at the smallest font.
inline constexpr size_t kMaxLineChars = 4096;
// Text of many lines (a memo, a wrapped cell, a report's text block): far more than a screen shows.
inline constexpr size_t kMaxTextChars = 32768;

// The first max_chars characters of text (a malformed byte counts as one); never splits a character.
std::string_view CutToChars(std::string_view text, size_t max_chars);

// A new pango context over a font map of its own on the house font setup, at 96 pixels per inch, for
// Chinese. It is kept until the process ends and never torn down: pango's own font thread may still be
// sorting fonts for its font map then, and a font map shut down under that thread crashes the process.
PangoContext* NewHousePangoContext();

// What the original reports as a font's text metric, in pixels.
struct TTextMetric {
  int Height = 0;  // the cell: ascent + descent
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
};

// One line of text in one font; a text beyond kMaxLineChars characters is cut there.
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
  // The text pango lays out.
  const std::string& Shown() const { return text_; }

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
