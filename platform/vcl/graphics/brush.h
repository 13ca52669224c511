#pragma once
// The brush a canvas fills areas with. A clear brush fills nothing and makes text and dash gaps
// transparent.

#include <cstdint>
#include <functional>

#include "vcl/graphics/color.h"

namespace vcl {

enum class TBrushStyle : uint8_t { bsSolid, bsClear };

class TBrush {
public:
  TBrush() = default;
  TBrush(const TBrush& other) { Assign(other); }
  TBrush& operator=(const TBrush& other) {
    Assign(other);
    return *this;
  }

  TColor Color() const { return color_; }
  // Setting a colour makes a clear brush solid again, as the original does.
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  bool IsClear() const { return style_ == TBrushStyle::bsClear; }

  // Copies every attribute and fires OnChange once when something differs.
  void Assign(const TBrush& other);

  std::function<void()> OnChange;

private:
  void Changed();

  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

}  // namespace vcl
