/*
 * Keeps a font's attributes and calls OnChange only when a value really differs, with size in
 * points derived from the stored pixel height.
 */
#include "vcl/graphics/font.h"

#include <cmath>

namespace vcl {

namespace {

// Windows' MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
  // The product is formed in double, so a * b cannot overflow int before the division.
  return static_cast<int>(std::llround(static_cast<double>(a) * b / c));
}

}  // namespace

void TFont::SetName(const std::string& name) {
  if (name != name_) {
    name_ = name;
    Changed();
  }
}

int TFont::Size() const { return -MulDiv(height_, 72, kScreenPixelsPerInch); }

// At 96 pixels per inch, 10 points give 13.33, stored as -13; Size turns that into 9.75 and rounds
// it back to 10.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, kScreenPixelsPerInch, 72)); }

void TFont::SetHeight(int pixels) {
  if (pixels != height_) {
    height_ = pixels;
    Changed();
  }
}

void TFont::SetColor(TColor color) {
  if (color != color_) {
    color_ = color;
    Changed();
  }
}

void TFont::SetStyle(TFontStyles style) {
  if (!(style == style_)) {
    style_ = style;
    Changed();
  }
}

void TFont::SetCharset(int charset) {
  if (charset != charset_) {
    charset_ = charset;
    Changed();
  }
}

// OnChange is not copied: each font keeps its own listener.
void TFont::Assign(const TFont& other) {
  if (SameAs(other)) {
    return;
  }
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  charset_ = other.charset_;
  Changed();
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ && style_ == other.style_ &&
         charset_ == other.charset_;
}

void TFont::Changed() {
  if (OnChange) {
    OnChange();
  }
}

}  // namespace vcl
