#pragma once
// A cairo context on a canvas's surface: user space is the canvas's coordinates and drawing is clipped
// to the canvas's clipping rectangle. For the drawing code of this library.

#include "vcl/graphics/geometry.h"

typedef struct _cairo cairo_t;

namespace vcl {

class TCanvas;
class Surface;

class CairoContext {
public:
  // Throws ECanvasError when the canvas has no surface.
  explicit CairoContext(const TCanvas& canvas);
  // The whole surface, unclipped.
  explicit CairoContext(Surface& surface);
  CairoContext(const CairoContext&) = delete;
  CairoContext& operator=(const CairoContext&) = delete;
  ~CairoContext();

  cairo_t* get() const { return cr_; }
  // Narrows the clip further (user-space rectangle).
  void Clip(const TRect& rect);

private:
  cairo_t* cr_;
};

}  // namespace vcl
