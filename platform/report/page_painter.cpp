/*
 * Draws prepared items through cairo in layout pixels and leaves the size of the output to the
 * transformation set beforehand. PaintPage is the shared core: RenderPdf calls it scaled to points
 * for each page, RenderSurface calls it on a white bitmap, and RenderPng saves such a bitmap.
 */
#include "report/page_painter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

#include "report/text_block.h"
#include "rtl/exception.h"

namespace report {
namespace {

// A point is 1/72 inch and a layout pixel 1/96, so 800 pixels become 600 points.
inline constexpr double kPointsPerPixel = 72.0 / 96.0;

void PaintPicture(cairo_t* cr, const PreparedItem& item) {
  cairo_surface_t* image = item.Image.Handle();
  // An image without width or height would make the scale below divide by zero.
  if (!image || item.Image.Width() == 0 || item.Image.Height() == 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, item.Left, item.Top, item.Width, item.Height);
  cairo_clip(cr);
  cairo_translate(cr, item.Left, item.Top);
  // Each direction has its own factor, so the picture fills its box even if its proportions
  // change: 200 pixels in a box 100 wide are halved.
  cairo_scale(cr, item.Width / item.Image.Width(), item.Height / item.Image.Height());
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Cairo hands over the document in successive pieces; closure is the string that RenderPdf
// returns.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void PaintPage(cairo_t* cr, const PreparedPage& page) {
  for (const PreparedItem& item : page.Items) {
    if (item.IsPicture)
      PaintPicture(cr, item);
    else
      DrawTextBlock(cr, item);
  }
}

std::string RenderPdf(const std::vector<PreparedPage>& pages) {
  std::string bytes;
  double width = pages.empty() ? 595 : pages.front().Width * kPointsPerPixel;
  double height = pages.empty() ? 842 : pages.front().Height * kPointsPerPixel;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
  cairo_t* cr = cairo_create(surface);
  for (const PreparedPage& page : pages) {
    // Has to come before any drawing on the page, since it sets the size of the current page.
    cairo_pdf_surface_set_size(surface, page.Width * kPointsPerPixel, page.Height * kPointsPerPixel);
    cairo_save(cr);
    cairo_scale(cr, kPointsPerPixel, kPointsPerPixel);
    PaintPage(cr, page);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the remaining bytes, so the status and the string are complete only after
  // this.
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw rtl::Exception(std::string("PDF: ") + cairo_status_to_string(status));
  return bytes;
}

vcl::Surface RenderSurface(const PreparedPage& page, double scale) {
  // Rounded up so that a fraction of a pixel at the edge is kept: 793.7 gives 794.
  vcl::Surface surface(static_cast<int>(std::ceil(page.Width * scale)), static_cast<int>(std::ceil(page.Height * scale)));
  cairo_t* cr = cairo_create(surface.Handle());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  PaintPage(cr, page);
  cairo_destroy(cr);
  surface.MarkDirty();
  return surface;
}

void RenderPng(const PreparedPage& page, const std::string& path) { RenderSurface(page).SavePng(path); }

}  // namespace report
