/*
 * Opens a cairo context on a surface and destroys it with the object, throwing ECanvasError when
 * there is no surface to draw on.
 */
#include "vcl/graphics/cairo_context.h"

#include <cairo.h>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/surface.h"

namespace vcl {

namespace {

cairo_t* ContextOn(const Surface* surface) {
  if (surface == nullptr || surface->Handle() == nullptr) {
    throw ECanvasError("Canvas does not allow drawing");
  }
  return cairo_create(surface->Handle());
}

}  // namespace

CairoContext::CairoContext(const TCanvas& canvas) : cr_(ContextOn(canvas.Target())) {
  // SurfaceClip is in surface coordinates, so it must be applied before the translation;
  // afterwards it would be shifted by the origin.
  TRect clip = canvas.SurfaceClip();
  cairo_rectangle(cr_, clip.Left, clip.Top, clip.Width(), clip.Height());
  cairo_clip(cr_);
  cairo_translate(cr_, canvas.Origin().X, canvas.Origin().Y);
}

CairoContext::CairoContext(Surface& surface) : cr_(ContextOn(&surface)) {}

CairoContext::~CairoContext() { cairo_destroy(cr_); }

void CairoContext::Clip(const TRect& rect) {
  cairo_rectangle(cr_, rect.Left, rect.Top, rect.Width(), rect.Height());
  cairo_clip(cr_);
}

}  // namespace vcl
