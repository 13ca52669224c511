// A report of 1,000 rows (four memos each, page header and footer on every page) prepared from its
// template and exported to PDF, against pango and cairo drawing the same texts at the same places into a
// PDF directly. The ratio printed at the end compares the CPU time of both sides (target: at most 3).

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "report/pdf_export.h"
#include "report/report.h"
#include "vcl/data/client_data_set.h"

namespace {

// The row count is also spelled out in the benchmark names and in the label printed by main, so a
// change here must be carried into those strings.
constexpr int kRows = 1000;

// The dataset name "rows" and the field names must match those given in Fixture and MakeRows.
// Widths are in 1/96 inch: 210 mm less two margins of 10 mm leaves 190 mm, about 718 units, and
// the four row memos fill exactly that (60 + 300 + 160 + 198).
const char* const kTemplate = R"(<report><page width="210" height="297" margin="10">
  <band kind="PageHeader" name="Header" height="40">
    <memo name="mmoTitle" width="718" height="30" size="16" bold="1" align="center">缴费明细</memo>
  </band>
  <band kind="MasterData" name="Row" height="22" dataset="rows">
    <memo name="mmoNo" left="0" width="60" height="20">[rows."no"]</memo>
    <memo name="mmoName" left="60" width="300" height="20">[rows."name"]</memo>
    <memo name="mmoAmount" left="360" width="160" height="20" align="right">[rows."amount"]</memo>
    <memo name="mmoDate" left="520" width="198" height="20">[rows."date"]</memo>
  </band>
  <band kind="PageFooter" name="Footer" height="20">
    <memo name="mmoPage" width="718" height="20" align="center">第[Page#]页</memo>
  </band>
</page></report>)";

// The fields are defined before CreateDataSet, which builds the data set from them; each row is
// then one Append and Post pair. All values are strings, so no number or date formatting enters
// the measurement. Row 1000 gets the amount "37000.50".
std::unique_ptr<vcl::TClientDataSet> MakeRows() {
  auto data = std::make_unique<vcl::TClientDataSet>();
  for (const char* field : {"no", "name", "amount", "date"}) data->FieldDefs().Add(field, vcl::TFieldType::ftString, 60);
  data->CreateDataSet();
  for (int i = 1; i <= kRows; ++i) {
    data->Append();
    data->FieldByName("no").SetAsString(std::to_string(i));
    data->FieldByName("name").SetAsString("深圳市第" + std::to_string(i) + "号测试单位");
    data->FieldByName("amount").SetAsString(std::to_string(i * 37 % 100000) + ".50");
    data->FieldByName("date").SetAsString("2026-12-13");
    data->Post();
  }
  return data;
}

// Member order matters: rows keeps the pointer taken from data, so data must be built first and
// destroyed last. The process id in the folder name keeps runs at the same time apart, and the
// destructor removes the folder with both PDFs in it.
struct Fixture {
  std::unique_ptr<vcl::TClientDataSet> data = MakeRows();
  report::TfrxDBDataset rows{"rows", data.get()};
  std::string folder = std::filesystem::temp_directory_path() / ("m7-report-bench-" + std::to_string(getpid()));
  Fixture() { std::filesystem::create_directories(folder); }
  ~Fixture() { std::filesystem::remove_all(folder); }
};

// Built on the first call and kept until the program exits. Both benchmarks reach it before their
// timed loops, so filling the data set is not measured.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_ReportOf1000RowsToPdf(benchmark::State& state) {
  Fixture& fixture = Shared();
  for (auto _ : state) {
    // A new report and export object per iteration puts parsing the template into the measured
    // time, along with preparing and exporting. Only the data set is shared between iterations.
    report::TfrxReport report;
    report.DataSets.push_back(&fixture.rows);
    report::TfrxPDFExport pdf;
    pdf.FileName = fixture.folder + "/report.pdf";
    if (!report.LoadFromBytes(kTemplate) || !report.PrepareReport() || !report.Export(pdf))
      state.SkipWithError(report.Errors().Text().c_str());
  }
}

// Cairo hands over the PDF in pieces, so each call appends to the string behind closure. The
// length is passed on because PDF data may contain zero bytes.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The same texts in the same places, taken once from a prepared report.
const std::vector<report::PreparedPage>& Placed() {
  // The lambda returns the pages by value, so they outlive the local report. Later calls return
  // the same vector without preparing anything.
  static const std::vector<report::PreparedPage> pages = [] {
    report::TfrxReport report;
    report.DataSets.push_back(&Shared().rows);
    report.LoadFromBytes(kTemplate);
    report.PrepareReport();
    return report.PreparedPages();
  }();
  return pages;
}

void DrawText(cairo_t* cr, const report::PreparedItem& item) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // At 96 dpi a point size becomes layout units of 1/96 inch, the unit of the item positions: the
  // 16-point title is 21.3 units high, and the page scale of 0.75 brings it back to 16 points. It
  // is set before the layout has measured any text.
  pango_cairo_context_set_resolution(pango_layout_get_context(layout), 96);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, item.FontName.c_str());
  pango_font_description_set_size(font, static_cast<int>(item.FontSize * PANGO_SCALE));
  pango_font_description_set_weight(font, item.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  // The layout has taken its own copy of the description, so this one can be freed at once.
  pango_font_description_free(font);
  // Two units of padding on each side, matching the offset of 2 in the move below: a memo 60 wide
  // wraps its text at 56.
  pango_layout_set_width(layout, static_cast<int>((item.Width - 4) * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, item.HAlign == report::TfrxHAlign::Center  ? PANGO_ALIGN_CENTER
                                     : item.HAlign == report::TfrxHAlign::Right ? PANGO_ALIGN_RIGHT
                                                                                : PANGO_ALIGN_LEFT);
  pango_layout_set_text(layout, item.Text.c_str(), static_cast<int>(item.Text.size()));
  cairo_move_to(cr, item.Left + 2, item.Top + 2);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void BM_CairoDraws1000RowsToPdf(benchmark::State& state) {
  const auto& pages = Placed();
  const std::string path = Shared().folder + "/cairo.pdf";
  for (auto _ : state) {
    std::string bytes;
    // The page size is A4 in points: 210 mm is 595.3 and 297 mm is 841.9. The string must outlive
    // the surface, which writes into it until it is finished.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 595.3, 841.9);
    cairo_t* cr = cairo_create(surface);
    for (const auto& page : pages) {
      cairo_save(cr);
      // Turns 1/96 inch into points (72 / 96). The save and restore around it keep the factor from
      // building up: without them the second page would be drawn at 0.5625.
      cairo_scale(cr, 0.75, 0.75);
      for (const auto& item : page.Items) DrawText(cr, item);
      cairo_restore(cr);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing the surface writes out the rest of the PDF through AppendBytes, so bytes is
    // complete only after this and must not be saved earlier.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    std::ofstream(path, std::ios::binary) << bytes;
  }
}

BENCHMARK(BM_ReportOf1000RowsToPdf)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CairoDraws1000RowsToPdf)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  // The two names must equal the registered function names, measured side first, since the ratio
  // is looked up by them.
  reporter.PrintRatio("1,000-row report to PDF / cairo alone", "BM_ReportOf1000RowsToPdf", "BM_CairoDraws1000RowsToPdf",
                      3);
  return RatioExitCode();
}
