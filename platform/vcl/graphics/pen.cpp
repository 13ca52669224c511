/*
 * Setters store a new value and then call OnChange, but stay silent when the value is the one
 * already held.
 */
#include "vcl/graphics/pen.h"

#include <algorithm>

namespace vcl {

void TPen::SetColor(TColor color) {
  if (color != color_) {
    color_ = color;
    Changed();
  }
}

void TPen::SetWidth(int width) {
  // Clamped before the comparison, so SetWidth(0) on a pen of width 1 notifies nobody.
  width = std::max(width, 1);
  if (width != width_) {
    width_ = width;
    Changed();
  }
}

void TPen::SetStyle(TPenStyle style) {
  if (style != style_) {
    style_ = style;
    Changed();
  }
}

void TPen::Assign(const TPen& other) {
  if (color_ == other.color_ && width_ == other.width_ && style_ == other.style_) {
    return;
  }
  // OnChange itself is not copied: each pen keeps its own observer.
  color_ = other.color_;
  width_ = other.width_;
  style_ = other.style_;
  Changed();
}

void TPen::Changed() {
  if (OnChange) {
    OnChange();
  }
}

}  // namespace vcl
