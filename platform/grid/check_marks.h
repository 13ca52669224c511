#pragma once
// Check box and radio button pictures: from glyph lists when given (checked and unchecked indexes),
// else plain ones drawn here: a box (circle) with a grey frame on white, a black tick (dot) when checked.

#include "grid/glyph_source.h"
#include "vcl/graphics/canvas.h"

namespace grid {

constexpr int kMarkSize = 13;
constexpr vcl::TColor kMarkFrameColor = vcl::clGray;
constexpr vcl::TColor kMarkColor = vcl::clBlack;

// Draw in the kMarkSize square with its top-left at (x, y).
void DrawCheckBoxMark(vcl::TCanvas& canvas, int x, int y, bool checked);
void DrawRadioMark(vcl::TCanvas& canvas, int x, int y, bool checked);

class MarkPictures {
public:
  void SetCheckGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex) {
    check_ = {glyphs, checkedIndex, uncheckedIndex};
  }
  void SetRadioGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex) {
    radio_ = {glyphs, checkedIndex, uncheckedIndex};
  }
  vcl::TSize Size(bool radio) const;
  void Draw(vcl::TCanvas& canvas, int x, int y, bool radio, bool checked) const;

private:
  struct Glyphs {
    const GlyphSource* source = nullptr;
    int checked = 0;
    int unchecked = 1;
  };
  Glyphs check_;
  Glyphs radio_;
};

}  // namespace grid
