#include "report/text_block.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <memory>

#include "vcl/graphics/font_config.h"

namespace report {
namespace {

struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;

inline constexpr double kPadding = 2;

// One pango context per thread on the house font setup (every family maps to the house font), with
// unhinted metrics so that a PDF and a PNG of a page break lines alike.
class ReportPangoContext {
public:
  ReportPangoContext() {
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), vcl::HouseFontConfig());
    context_ = pango_font_map_create_context(map);
    g_object_unref(map);
    pango_cairo_context_set_resolution(context_, 96);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_language(context_, pango_language_from_string("zh-cn"));
  }
  ~ReportPangoContext() {
    PangoFontMap* map = pango_context_get_font_map(context_);
    pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(map));
    g_object_unref(context_);
  }
  ReportPangoContext(const ReportPangoContext&) = delete;
  ReportPangoContext& operator=(const ReportPangoContext&) = delete;
  PangoContext* Get() const { return context_; }

private:
  PangoContext* context_;
};

LayoutPtr MakeLayout(cairo_t* cr, const PreparedItem& memo) {
  static thread_local ReportPangoContext shared;
  PangoContext* context = shared.Get();
  pango_cairo_update_context(cr, context);
  LayoutPtr layout(pango_layout_new(context));

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, memo.FontName.c_str());
  pango_font_description_set_size(font, static_cast<int>(memo.FontSize * PANGO_SCALE));
  pango_font_description_set_weight(font, memo.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);

  int width = static_cast<int>((memo.Width - 2 * kPadding) * PANGO_SCALE);
  if (memo.WordWrap && width > 0) {
    pango_layout_set_width(layout.get(), width);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  } else if (width > 0) {
    pango_layout_set_width(layout.get(), width);  // for the alignment; long lines run on
  }
  PangoAlignment align = memo.HAlign == TfrxHAlign::Center  ? PANGO_ALIGN_CENTER
                         : memo.HAlign == TfrxHAlign::Right ? PANGO_ALIGN_RIGHT
                                                            : PANGO_ALIGN_LEFT;
  pango_layout_set_alignment(layout.get(), align);
  pango_layout_set_text(layout.get(), memo.Text.c_str(), static_cast<int>(memo.Text.size()));
  return layout;
}

}  // namespace

void DrawTextBlock(cairo_t* cr, const PreparedItem& memo) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (memo.Frame) {
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, memo.Left, memo.Top, memo.Width, memo.Height);
    cairo_stroke(cr);
  }
  if (!memo.Text.empty()) {
    cairo_rectangle(cr, memo.Left, memo.Top, memo.Width, memo.Height);
    cairo_clip(cr);
    LayoutPtr layout = MakeLayout(cr, memo);
    cairo_move_to(cr, memo.Left + kPadding, memo.Top + kPadding);
    pango_cairo_show_layout(cr, layout.get());
  }
  cairo_restore(cr);
}

double MeasureTextHeight(const PreparedItem& memo) {
  if (memo.Text.empty()) return 0;
  static thread_local cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  LayoutPtr layout = MakeLayout(cr, memo);
  int width = 0, height = 0;
  pango_layout_get_size(layout.get(), &width, &height);
  cairo_destroy(cr);
  return static_cast<double>(height) / PANGO_SCALE + 2 * kPadding;
}

}  // namespace report
