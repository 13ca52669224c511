/*
 * Stores a new colour or style in the brush and then fires OnChange, skipping both when nothing
 * would differ.
 */
#include "vcl/graphics/brush.h"

namespace vcl {

void TBrush::SetColor(TColor color) {
  if (color != color_ || style_ == TBrushStyle::bsClear) {
    color_ = color;
    style_ = TBrushStyle::bsSolid;
    Changed();
  }
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style != style_) {
    style_ = style;
    Changed();
  }
}

// OnChange is not copied, so each brush keeps its own listener.
void TBrush::Assign(const TBrush& other) {
  if (color_ == other.color_ && style_ == other.style_) {
    return;
  }
  color_ = other.color_;
  style_ = other.style_;
  Changed();
}

void TBrush::Changed() {
  if (OnChange) {
    OnChange();
  }
}

}  // namespace vcl
