#pragma once
// Draws prepared pages: onto any cairo context, into a PDF (bytes) or a PNG file.

#include <string>
#include <vector>

#include "report/prepared_page.h"
#include "vcl/graphics/surface.h"

typedef struct _cairo cairo_t;

namespace report {

void PaintPage(cairo_t* cr, const PreparedPage& page);
// The pages as one PDF document with searchable text.
std::string RenderPdf(const std::vector<PreparedPage>& pages);
// The page on white, scale times its size at 96 pixels per inch.
vcl::Surface RenderSurface(const PreparedPage& page, double scale = 1.0);
// The page as a PNG at 96 pixels per inch on white; EFileError when it cannot be written.
void RenderPng(const PreparedPage& page, const std::string& path);

}  // namespace report
