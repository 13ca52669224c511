// Forms against cairo alone:
//   - a form of 1,000 labelled panels built from its layout file (read and parsed each time) and painted
//     (freeing it is left out of the time);
//   - a form of 200 labelled panels painted and saved as PNG.
// The baseline of each draws the same rectangles, frames and texts straight with cairo and pango (same
// fonts, same sizes; the PNG one saves the same file), so the ratio printed at the end is what the form
// library costs over the drawing itself.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "rtl/class_registry.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/custom_control.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/graphics/font_config.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"

namespace {

using vcl::TColor;

// A grid of labelled panels: where each lies, its colour and its caption.
struct Grid {
  int count;
  int columns;
  int cellWidth;
  int cellHeight;

  int Width() const { return columns * cellWidth; }
  int Height() const { return (count + columns - 1) / columns * cellHeight; }
  int Left(int i) const { return i % columns * cellWidth + 1; }
  int Top(int i) const { return i / columns * cellHeight + 1; }
  int PanelWidth() const { return cellWidth - 2; }
  int PanelHeight() const { return cellHeight - 2; }
  static TColor Color(int i) { return vcl::RGB(static_cast<uint8_t>(160 + i % 96), 200, 240); }
  static std::string Caption(int i) { return "面板" + std::to_string(i); }
};

constexpr Grid kLayoutGrid{1000, 40, 36, 22};
constexpr Grid kPngGrid{200, 20, 60, 30};
constexpr int kFontPixels = 12;

// A panel as the plain panels paint themselves: its colour (painted by the form), a black frame and the
// caption in the middle.
class TBenchPanel : public vcl::TCustomControl {
public:
  using TCustomControl::TCustomControl;
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<TBenchPanel>("TBenchPanel", &TCustomControl::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

protected:
  void Paint() override {
    vcl::TCanvas& canvas = *Canvas();
    canvas.Brush().SetColor(vcl::clBlack);
    canvas.FrameRect(ClientRect());
    canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
    vcl::TRect area = ClientRect();
    vcl::DrawText(canvas, Caption(), area, vcl::DT_CENTER | vcl::DT_VCENTER | vcl::DT_SINGLELINE);
  }
};

template <const char* kName>
class TGridForm : public vcl::TForm {
public:
  using TForm::TForm;
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls = vcl::MakeComponentClass<TGridForm>(kName, &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};
constexpr char kLayoutFormName[] = "TLayoutGridForm";
constexpr char kPngFormName[] = "TPngGridForm";
using TLayoutGridForm = TGridForm<kLayoutFormName>;
using TPngGridForm = TGridForm<kPngFormName>;

std::string LayoutText(const std::string& className, const Grid& grid) {
  std::string text = "object " + className.substr(1) + ": " + className + "\n";
  text += "  ClientWidth = " + std::to_string(grid.Width()) + "\n";
  text += "  ClientHeight = " + std::to_string(grid.Height()) + "\n";
  text += "  Color = clWhite\n  Font.Height = -" + std::to_string(kFontPixels) + "\n";
  for (int i = 0; i < grid.count; ++i) {
    text += "  object Panel" + std::to_string(i) + ": TBenchPanel\n";
    text += "    Left = " + std::to_string(grid.Left(i)) + "\n";
    text += "    Top = " + std::to_string(grid.Top(i)) + "\n";
    text += "    Width = " + std::to_string(grid.PanelWidth()) + "\n";
    text += "    Height = " + std::to_string(grid.PanelHeight()) + "\n";
    text += "    Color = " + std::to_string(Grid::Color(i)) + "\n";
    text += "    Caption = '" + Grid::Caption(i) + "'\n";
    text += "  end\n";
  }
  return text + "end\n";
}

// A folder of the two layouts and the binding that reads them, for the whole run.
class BenchForms {
public:
  BenchForms() : folder_(std::filesystem::temp_directory_path() / ("form_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "LayoutGridForm.lay") << LayoutText(kLayoutFormName, kLayoutGrid);
    std::ofstream(folder_ / "PngGridForm.lay") << LayoutText(kPngFormName, kPngGrid);
    library_.SetFolder(folder_);
    vcl::RegisterStandardClasses(registry_);
    registry_.Register(TBenchPanel::StaticClass());
    vcl::InstallLayoutBinding(registry_, library_);
  }
  ~BenchForms() {
    vcl::RemoveLayoutBinding();
    std::filesystem::remove_all(folder_);
  }

  vcl::LayoutLibrary& Library() { return library_; }
  std::string PngPath(const char* name) const { return (folder_ / name).string(); }

private:
  std::filesystem::path folder_;
  rtl::ClassRegistry registry_;
  vcl::LayoutLibrary library_{"."};
};

BenchForms& Forms() {
  static BenchForms forms;
  return forms;
}

// Raw pango on the library's font setup, as the baseline draws its texts.
class RawText {
public:
  RawText() {
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), vcl::HouseFontConfig());
    context_ = pango_font_map_create_context(map);
    g_object_unref(map);
    pango_cairo_context_set_resolution(context_, 96);
    font_ = pango_font_description_from_string("Sans");
    pango_font_description_set_absolute_size(font_, kFontPixels * PANGO_SCALE);
  }
  ~RawText() {
    pango_font_description_free(font_);
    g_object_unref(context_);
  }

  // The text centred in the rectangle.
  void DrawCentred(cairo_t* cr, const std::string& text, int x, int y, int width, int height) const {
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, font_);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    cairo_move_to(cr, x + (width - logical.width) / 2, y + (height - logical.height) / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }

private:
  PangoContext* context_;
  PangoFontDescription* font_;
};

void SetSourceColor(cairo_t* cr, TColor color) {
  cairo_set_source_rgb(cr, vcl::GetRValue(color) / 255.0, vcl::GetGValue(color) / 255.0,
                       vcl::GetBValue(color) / 255.0);
}

// The grid drawn with cairo and pango alone: fill, one-pixel frame, centred caption per panel.
cairo_surface_t* DrawGridWithCairo(const Grid& grid, const RawText& text) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, grid.Width(), grid.Height());
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < grid.count; ++i) {
    int x = grid.Left(i), y = grid.Top(i), w = grid.PanelWidth(), h = grid.PanelHeight();
    SetSourceColor(cr, Grid::Color(i));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    text.DrawCentred(cr, Grid::Caption(i), x, y, w, h);
  }
  cairo_destroy(cr);
  return surface;
}

void BM_LayoutFormOf1000Panels(benchmark::State& state) {
  BenchForms& forms = Forms();
  for (auto _ : state) {
    forms.Library().ClearCache();  // the file is read and parsed every time
    auto* form = vcl::Create<TLayoutGridForm>(nullptr);
    vcl::Surface picture = vcl::RenderToSurface(*form);
    benchmark::DoNotOptimize(picture.Data());
    state.PauseTiming();  // freeing the form is not part of the task
    form->Free();
    state.ResumeTiming();
  }
}

void BM_CairoDraws1000Panels(benchmark::State& state) {
  RawText text;
  for (auto _ : state) {
    cairo_surface_t* surface = DrawGridWithCairo(kLayoutGrid, text);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
  }
}

void BM_FormOf200PanelsToPng(benchmark::State& state) {
  BenchForms& forms = Forms();
  std::unique_ptr<TPngGridForm, vcl::Freer> form(vcl::Create<TPngGridForm>(nullptr));
  std::string path = forms.PngPath("form.png");
  for (auto _ : state) vcl::RenderToPng(*form, path);
}

void BM_CairoDraws200PanelsToPng(benchmark::State& state) {
  RawText text;
  std::string path = Forms().PngPath("cairo.png");
  for (auto _ : state) {
    cairo_surface_t* surface = DrawGridWithCairo(kPngGrid, text);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
  }
}

BENCHMARK(BM_LayoutFormOf1000Panels)->Unit(benchmark::kMillisecond)->Apply(InShortTurns);
BENCHMARK(BM_CairoDraws1000Panels)->Unit(benchmark::kMillisecond)->Apply(InShortTurns);
BENCHMARK(BM_FormOf200PanelsToPng)->Unit(benchmark::kMillisecond)->Apply(InShortTurns);
BENCHMARK(BM_CairoDraws200PanelsToPng)->Unit(benchmark::kMillisecond)->Apply(InShortTurns);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("1,000 panels from a layout file, painted / cairo alone", "BM_LayoutFormOf1000Panels",
                      "BM_CairoDraws1000Panels", 2);
  reporter.PrintRatio("200 panels painted to PNG / cairo alone", "BM_FormOf200PanelsToPng",
                      "BM_CairoDraws200PanelsToPng", 3);
  return RatioExitCode();
}
