// Fills 10,000 rows of 23 cells into an .xlsx template (rows inserted below its caption, cells written,
// saved) and, as the baseline, writes the same cells into a new file with libxlsxwriter alone; prints
// how many times more CPU time the template fill takes (target: at most 3).

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "office/workbook.h"
#include "ratio_reporter.h"

namespace {

constexpr int kRows = 10'000;
constexpr int kColumns = 23;
// Columns holding numbers (serial, base and amount, as the exports write them); the rest hold texts.
bool IsNumberColumn(int column) { return column == 0 || column == 8 || column == 9; }

std::string CellText(int row, int column) { return "职工" + std::to_string(row) + "-" + std::to_string(column); }

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "office-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

// The template: a caption row, a title merge and a hidden column, made once.
const std::string& TemplatePath() {
  static const std::string path = [] {
    std::string file = Folder() + "/template.xlsx", error;
    auto workbook = office::NewWorkbook();
    office::Sheet& sheet = *workbook->AddSheet("Sheet1");
    for (int column = 0; column < kColumns; ++column) sheet.SetCellText(column, 0, "标题" + std::to_string(column));
    sheet.Merge(0, 0, 2, 0);
    sheet.HideColumn(22);
    if (!workbook->SaveAs(file, error)) std::abort();
    return file;
  }();
  return path;
}

void BM_FillTemplate(benchmark::State& state) {
  const std::string out = Folder() + "/filled.xlsx";
  const std::string& templatePath = TemplatePath();  // made before the timing starts
  for (auto _ : state) {
    std::string error;
    auto workbook = office::OpenWorkbook(templatePath, error);
    if (workbook == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
    office::Sheet& sheet = *workbook->GetSheet(0);
    sheet.InsertRows(1, kRows);
    for (int row = 1; row <= kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        IsNumberColumn(column) ? sheet.SetCellNumber(column, row, row * 10.5 + column)
                               : sheet.SetCellText(column, row, CellText(row, column));
    if (!workbook->SaveAs(out, error)) state.SkipWithError(error.c_str());
  }
}

void BM_LibxlsxwriterNewFile(benchmark::State& state) {
  const std::string out = Folder() + "/plain.xlsx";
  for (auto _ : state) {
    lxw_workbook* workbook = workbook_new(out.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (int column = 0; column < kColumns; ++column)
      worksheet_write_string(sheet, 0, lxw_col_t(column), ("标题" + std::to_string(column)).c_str(), nullptr);
    for (int row = 1; row <= kRows; ++row)
      for (int column = 0; column < kColumns; ++column)
        IsNumberColumn(column)
            ? worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), row * 10.5 + column, nullptr)
            : worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), CellText(row, column).c_str(), nullptr);
    if (workbook_close(workbook) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
  }
}

BENCHMARK(BM_FillTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxlsxwriterNewFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  std::filesystem::remove_all(Folder());
  if (!ran) return 1;
  reporter.PrintRatio("template fill / libxlsxwriter", "BM_FillTemplate", "BM_LibxlsxwriterNewFile", 3);
  return RatioExitCode();
}
