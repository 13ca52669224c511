/*
 * Turns a TFont and a string into a pango layout that can be measured, underlined and painted. The
 * constructor cuts the text, repairs its encoding, maps it for symbol fonts and then sets font and
 * attributes, so later calls work on finished text. The layouts share one lazily created screen
 * context, which the cell-height search and the font metrics use too. FontMetric keeps its results
 * in a process-wide map, while MeasureText builds a temporary layout on each call.
 */
#include "vcl/graphics/text_layout.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "rtl/utf8.h"
#include "vcl/graphics/font_config.h"
#include "vcl/graphics/symbol_fonts.h"

namespace vcl {

namespace {

constexpr int kDefaultEmPixels = 12;  // a height of 0 asks for the default size

// The process's one context for screen text: hinted, greyscale antialiasing. Used on the user-interface
// thread only.
PangoContext* NewScreenContext() {
  PangoContext* context = NewHousePangoContext();
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  // Hinted metrics round advances and line heights to whole pixels, which is why cell heights do
  // not scale exactly with the em size and EmForCellHeight has to search.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  return context;
}

// Built on the first call and never released; the static holds the reference for the life of the
// process.
PangoContext* SharedContext() {
  static PangoContext* const context = NewScreenContext();
  return context;
}

// The caller frees the result. The size is absolute, in pango units, so the context's resolution
// does not scale it again: 12 pixels becomes 12 * 1024 = 12288. Underline and strike-out are not
// part of a description; ApplyAttributes adds them.
PangoFontDescription* DescriptionAt(const TFont& font, double em_pixels) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.Name().empty() ? "Sans" : font.Name().c_str());
  pango_font_description_set_absolute_size(description, em_pixels * PANGO_SCALE);
  TFontStyles style = font.Style();
  pango_font_description_set_weight(description,
                                    style.Contains(TFontStyle::fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description,
                                   style.Contains(TFontStyle::fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

// The line height pango gives the font at an em height.
int CellHeight(const TFont& font, double em_pixels) {
  // The layout is given no text, yet pango still reports one line with the font's height, so the
  // result depends on the font alone.
  PangoLayout* layout = pango_layout_new(SharedContext());
  PangoFontDescription* description = DescriptionAt(font, em_pixels);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return logical.height;
}

// A positive height asks for the cell height: the largest em height whose cell fits in it.
double EmForCellHeight(const TFont& font, int cell_height) {
  // The first guess scales from a cell measured at 100 pixels. If that cell is 117 high, a request
  // for 20 gives 2000 / 117 = 17.09, so 17. The loops below then correct for rounding.
  constexpr double kReferenceEm = 100;
  int em = std::max(1, static_cast<int>(std::lround(cell_height * kReferenceEm / CellHeight(font, kReferenceEm))));
  // Stops at 1, so a request smaller than the smallest cell still yields a usable em size.
  while (em > 1 && CellHeight(font, em) > cell_height) {
    --em;
  }
  // Tries the next size up, since a guess rounded down may leave room for a larger em that still
  // fits.
  while (CellHeight(font, em + 1) <= cell_height) {
    ++em;
  }
  return em;
}

// Resolves the sign convention of heights: -16 gives an em of 16, 0 gives 12, and 16 searches for
// the em whose cell fits in 16 pixels.
double EmPixels(const TFont& font) {
  int height = font.Height();
  if (height < 0) {
    return -height;
  }
  return height == 0 ? kDefaultEmPixels : EmForCellHeight(font, height);
}

// Broken UTF-8 is shown with replacement characters rather than refused.
std::string MakeValid(std::string_view text) {
  // With an explicit length, an embedded NUL fails validation as well and is replaced, so building
  // the result from a C string below does not cut the text short.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

// The range is half-open and counted in bytes of the laid-out text. The list takes ownership of
// the attribute, so callers must not free it.
void AddAttribute(PangoAttrList* list, PangoAttribute* attribute, size_t begin, size_t end) {
  attribute->start_index = static_cast<guint>(begin);
  attribute->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, attribute);
}

}  // namespace

PangoContext* NewHousePangoContext() {
  // The FreeType type is requested explicitly because the cast on the next line needs a
  // fontconfig-based map.
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), HouseFontConfig());
  PangoContext* context = pango_font_map_create_context(map);
  g_object_unref(map);  // the context keeps it
  pango_cairo_context_set_resolution(context, kScreenPixelsPerInch);
  // The language guides font choice for Han characters, which share code points between Chinese
  // and Japanese but differ in shape.
  pango_context_set_language(context, pango_language_from_string("zh-cn"));
  return context;
}

// The result is a view into text, so that text must outlive it. For "aé中" and a limit of 2, end
// goes 0, 1, 3 and the first three bytes are returned.
std::string_view CutToChars(std::string_view text, size_t max_chars) {
  size_t end = 0;
  for (size_t chars = 0; chars < max_chars && end < text.size(); ++chars) {
    end += rtl::Utf8CharLength(text, end);
  }
  return text.substr(0, end);
}

// text_ is computed from source_, so source_ must stay declared before it in the class. Cutting
// comes first, which keeps the validation and symbol mapping bounded for huge input.
TextLayout::TextLayout(const TFont& font, const std::string& text)
    : layout_(pango_layout_new(SharedContext())),
      source_(MakeValid(CutToChars(text, kMaxLineChars))),
      text_(SymbolFontText(font.Name(), source_)),
      underline_all_(font.Style().Contains(TFontStyle::fsUnderline)),
      strike_out_(font.Style().Contains(TFontStyle::fsStrikeOut)) {
  PangoFontDescription* description = DescriptionAt(font, EmPixels(font));
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);
  // Line breaks in the text are kept within the one line instead of starting new paragraphs.
  pango_layout_set_single_paragraph_mode(layout_, TRUE);
  pango_layout_set_text(layout_, text_.c_str(), static_cast<int>(text_.size()));
  ApplyAttributes();
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

void TextLayout::Underline(size_t begin, size_t end) {
  // Offsets count in the text given; a symbol font's text may have changed byte lengths, not characters.
  auto shown = [this](size_t offset) {
    // Goes from byte to character number in source_, then back to a byte in text_. If two one-byte
    // characters became three-byte ones, offset 1 maps to 3 and 2 to 6. Offsets past the end are
    // clamped to it.
    glong chars = g_utf8_pointer_to_offset(source_.c_str(), source_.c_str() + std::min(offset, source_.size()));
    return static_cast<size_t>(g_utf8_offset_to_pointer(text_.c_str(), chars) - text_.c_str());
  };
  underlined_.push_back({shown(begin), shown(end)});
  ApplyAttributes();
}

// Rebuilds the list from the flags and stored ranges, because setting attributes replaces the
// layout's previous list. Must run again after any change to underlined_.
void TextLayout::ApplyAttributes() {
  // Without lines to draw the layout keeps no list: pango then skips the attribute passes of its layout.
  if (!underline_all_ && underlined_.empty() && !strike_out_) {
    pango_layout_set_attributes(layout_, nullptr);
    return;
  }
  PangoAttrList* list = pango_attr_list_new();
  if (underline_all_) {
    AddAttribute(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, text_.size());
  }
  for (auto [begin, end] : underlined_) {
    AddAttribute(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), begin, end);
  }
  if (strike_out_) {
    AddAttribute(list, pango_attr_strikethrough_new(TRUE), 0, text_.size());
  }
  pango_layout_set_attributes(layout_, list);
  // The layout holds its own reference by now; this drops the one from creation.
  pango_attr_list_unref(list);
}

TSize TextLayout::Extent() const {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout_, nullptr, &logical);
  return {logical.width, logical.height};
}

int TextLayout::MissingGlyphs() const { return pango_layout_get_unknown_glyphs_count(layout_); }

TTextMetric TextLayout::Metric() const {
  TTextMetric metric;
  metric.Height = Extent().cy;
  metric.Ascent = PANGO_PIXELS(pango_layout_get_baseline(layout_));
  // Taken by subtraction so that ascent and descent add up exactly to the height: a height of 20
  // with a baseline at 15.6 gives 16 and 4.
  metric.Descent = metric.Height - metric.Ascent;
  PangoFontMetrics* metrics =
      pango_context_get_metrics(SharedContext(), pango_layout_get_font_description(layout_), nullptr);
  metric.AveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(metrics));
  pango_font_metrics_unref(metrics);
  return metric;
}

// Save and restore keep the caller's source colour intact. Channels are scaled to cairo's 0 to 1
// range, so 255 becomes 1.0.
void TextLayout::Paint(cairo_t* cr, int x, int y, TColor color) const {
  TColor rgb = ColorToRGB(color);
  cairo_save(cr);
  cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout_);
  cairo_restore(cr);
}

TSize MeasureText(const TFont& font, const std::string& text) { return TextLayout(font, text).Extent(); }

// Metrics depend only on the face, size and style; text is drawn on the UI thread only, so a plain cache
// spares a layout per DrawText call.
TTextMetric FontMetric(const TFont& font) {
  using Key = std::tuple<std::string, int, uint8_t>;
  static std::map<Key, TTextMetric> cache;
  // Colour is left out because it does not affect metrics. The height is the requested one, so 0
  // and -12 get separate entries although both mean an em of 12.
  const Key key{font.Name(), font.Height(), font.Style().Bits()};
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  TTextMetric metric = TextLayout(font, "").Metric();
  cache.emplace(key, metric);
  return metric;
}

}  // namespace vcl
