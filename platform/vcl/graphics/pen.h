#pragma once
// The pen a canvas draws lines and outlines with.

#include <cstdint>
#include <functional>

#include "vcl/graphics/color.h"

namespace vcl {

enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen {
public:
  TPen() = default;
  TPen(const TPen& other) { Assign(other); }
  TPen& operator=(const TPen& other) {
    Assign(other);
    return *this;
  }

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  // Widths below 1 draw as 1, as the original's pens do.
  void SetWidth(int width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);

  // Copies every attribute and fires OnChange once when something differs.
  void Assign(const TPen& other);

  std::function<void()> OnChange;

private:
  void Changed();

  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = TPenStyle::psSolid;
};

}  // namespace vcl
