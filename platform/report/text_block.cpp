/*
 * Lays out a prepared memo's text with Pango and either draws it on a cairo context or returns the
 * height it needs. Both public functions use the same layout step, with the same font, width and
 * padding, so a measured height suits what is drawn later. They share one Pango context, made on
 * first use, and hold one lock until their layout is released.
 */
#include "report/text_block.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <mutex>
#include <string_view>

#include "vcl/graphics/text_layout.h"

namespace report {
namespace {

struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;

// Kept free on each side: a memo 160 wide leaves 156 for text.
inline constexpr double kPadding = 2;

// The process's one context for report text: unhinted metrics, so that a PDF and a PNG of a page break
// lines alike. Pango contexts and font maps are not safe across threads: every use holds the lock.
PangoContext* ReportContext() {
  static PangoContext* const context = [] {
    PangoContext* made = vcl::NewHousePangoContext();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(made, options);
    cairo_font_options_destroy(options);
    return made;
  }();
  return context;
}

std::mutex& ReportTextLock() {
  static std::mutex lock;
  return lock;
}

LayoutPtr MakeLayout(cairo_t* cr, const PreparedItem& memo) {
  PangoContext* context = ReportContext();
  // The context is shared, so it must be matched to this target's transformation before the layout
  // is made.
  pango_cairo_update_context(cr, context);
  LayoutPtr layout(pango_layout_new(context));

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, memo.FontName.c_str());
  // Pango counts in 1024ths: size 9 becomes 9216.
  pango_font_description_set_size(font, static_cast<int>(memo.FontSize * PANGO_SCALE));
  pango_font_description_set_weight(font, memo.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);

  // A memo no wider than its padding gives zero or less; no width is set then.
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
  const std::string_view text = vcl::CutToChars(memo.Text, vcl::kMaxTextChars);
  // The length is passed because a cut view has no closing null.
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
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
    // Clipped after the frame is stroked, as the clip would remove the outer half of its line.
    cairo_clip(cr);
    // Declared before the layout, so the layout is released first, still under the lock.
    std::lock_guard hold(ReportTextLock());
    LayoutPtr layout = MakeLayout(cr, memo);
    cairo_move_to(cr, memo.Left + kPadding, memo.Top + kPadding);
    pango_cairo_show_layout(cr, layout.get());
  }
  cairo_restore(cr);
}

double MeasureTextHeight(const PreparedItem& memo) {
  if (memo.Text.empty()) return 0;
  std::lock_guard hold(ReportTextLock());
  // Measuring needs a cairo context but draws nothing, so one pixel, kept for later calls, is
  // enough.
  static cairo_surface_t* const scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  LayoutPtr layout = MakeLayout(cr, memo);
  int width = 0, height = 0;
  pango_layout_get_size(layout.get(), &width, &height);
  cairo_destroy(cr);
  // For example, 20480 units are 20 pixels, and 24 with both paddings.
  return static_cast<double>(height) / PANGO_SCALE + 2 * kPadding;
}

}  // namespace report
