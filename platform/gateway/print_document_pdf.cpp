/*
 * Turns a print document's XML into lines of text and draws them on one A4 page.
 * PrintDocumentLines parses the XML and has AddLines walk it in document order; PrintDocumentPdf
 * joins those lines with line breaks, and DrawText lays them out and shrinks them until they fit.
 * Cairo hands the PDF's bytes to AppendBytes, which gathers them in the string that is returned.
 */
#include "gateway/print_document_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <pugixml.hpp>

namespace gateway {

namespace {

constexpr double kPageWidth = 595;  // A4 in points
constexpr double kPageHeight = 842;
constexpr double kMargin = 56;
constexpr char kFont[] = "WenQuanYi Micro Hei 11";
constexpr char kIndent[] = "\u3000\u3000";  // two full-width spaces a level

// Walks depth first. A field ends the walk at that element, a row goes one indent deeper, and a
// mere group keeps its parent's depth. An element with both attributes counts as a field, since
// "node-name" is tested first.
void AddLines(const pugi::xml_node& parent, int depth, std::vector<std::string>& lines) {
  std::string indent;
  for (int i = 0; i < depth; ++i) indent += kIndent;
  for (const pugi::xml_node& child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    if (const pugi::xml_attribute caption = child.attribute("node-name")) {
      lines.push_back(indent + caption.value() + "\uFF1A" + child.text().get());
    } else if (const pugi::xml_attribute index = child.attribute("index")) {
      lines.push_back(indent + index.value());
      AddLines(child, depth + 1, lines);
    } else {
      AddLines(child, depth, lines);
    }
  }
}

// The closure is the caller's std::string, which has to outlive the surface that writes to it.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws the text from the page's upper-left margin, wrapped at the right one, scaled down to fit.
void DrawText(cairo_t* cr, const std::string& text) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(kFont);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  const double width = kPageWidth - 2 * kMargin;
  const double height = kPageHeight - 2 * kMargin;
  double scale = 1;
  // A smaller scale leaves room for longer lines, so the text is wrapped anew at width / scale on
  // each pass. With 730 points of height, a layout 1460 tall gives scale 0.5 and a wrap width of
  // 966 instead of 483. If the fourth pass is still too tall, the last multiplication makes that
  // very layout exactly as high as the room, only narrower.
  for (int fitting = 0; fitting < 4; ++fitting) {
    pango_layout_set_width(layout, static_cast<int>(width / scale * PANGO_SCALE));
    int layoutWidth = 0, layoutHeight = 0;
    pango_layout_get_size(layout, &layoutWidth, &layoutHeight);
    const double drawn = static_cast<double>(layoutHeight) / PANGO_SCALE * scale;
    if (drawn <= height) break;
    scale *= height / drawn;
  }
  // The start point is set before scaling, so the margin stays 56 points whatever the scale.
  cairo_move_to(cr, kMargin, kMargin);
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, 0, 0, 0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

}  // namespace

std::optional<std::vector<std::string>> PrintDocumentLines(std::string_view xml, std::string& error) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = std::string("the print document is no XML: ") + parsed.description() + " at " +
            std::to_string(parsed.offset);
    return std::nullopt;
  }
  if (!document.document_element()) {
    error = "the print document has no document element";
    return std::nullopt;
  }
  std::vector<std::string> lines;
  AddLines(document.document_element(), 0, lines);
  return lines;
}

std::optional<std::string> PrintDocumentPdf(std::string_view xml, std::string& error) {
  auto lines = PrintDocumentLines(xml, error);
  if (!lines) return std::nullopt;
  std::string text;
  for (const std::string& line : *lines) text += (text.empty() ? "" : "\n") + line;
  std::string bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  DrawText(cr, text);
  cairo_show_page(cr);
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF, so the status is read and the bytes are used only
  // after it.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("the PDF cannot be drawn: ") + cairo_status_to_string(status);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace gateway
