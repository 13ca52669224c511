// The area-4403 statement of the declaration details against the same workbook work done with the
// workbook library alone, in the same run (target <= 2x): 100,000 details of 20,000 persons in three
// sections, both passes over the cursor, written into the statement template and saved. The plain side
// opens the template, makes the statement's own row inserts, cell writes, formats and merges in their
// order and saves.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "common/text_files.h"
#include "host/scripted/pkqc_cursor.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "velquor/query/sbmx/sbmx_statement.h"

namespace {

// 20,000 persons with five details each give the 100,000 rows.
constexpr int kPersons = 20000;
constexpr int kDetailsPerPerson = 5;
constexpr char kTemplate[] = M7_SOURCE_DIR "/resources/scenarios/tax_templates/申报明细_4403.xlsx";
constexpr char kControl[] = M7_SOURCE_DIR "/resources/scenarios/tax_templates/申报明细导出对照表.json";
// Indexed by the detail number in Details, so it needs at least kDetailsPerPerson entries.
const char* const kLevyItems[] = {"102010700", "102010800", "102030700", "102030800", "102040700"};

// Five details per person, one per mapped levy sub-item; the persons spread over the three sections.
const nlohmann::json& Details() {
  // Built once, on the first call. Person % 3 gives the categories "01", "02" and "03" in turn, so
  // neighbouring persons fall into different categories while the five details of one person stay
  // together. The categories get 6,667, 6,667 and 6,666 persons, or 33,335, 33,335 and 33,330
  // rows. Adding the person to 10000000 keeps the number at 18 characters for every person.
  static const nlohmann::json rows = [] {
    nlohmann::json made = nlohmann::json::array();
    for (int person = 0; person < kPersons; ++person) {
      const std::string category = "0" + std::to_string(1 + person % 3);
      for (int item = 0; item < kDetailsPerPerson; ++item) {
        made.push_back({{"xm", "职工" + std::to_string(person)}, {"zjlx", "201"},
                        {"zjhm", "4403011990" + std::to_string(10000000 + person)}, {"fkssqq", "2026-12"},
                        {"fkssqz", "2026-12"}, {"zsxmdm", "10201"}, {"zspmdm", kLevyItems[item]}, {"zszmdm", ""},
                        {"rycbtslbDm", category}, {"zzgz", 8000.0 + person % 500}, {"fl", 0.08},
                        {"yjfe", 640.0 + person % 40}});
      }
    }
    return made;
  }();
  return rows;
}

const velquor::StatementControl& Control() {
  // Parsed on the first call and reused by both passes of every later statement.
  static const velquor::StatementControl control = velquor::ParseStatementControl(common::LoadTextFromFile(kControl));
  return control;
}

// Each side saves under its own name, and each benchmark removes its file after its loop.
std::string OutputFile(const char* name) { return std::string("/tmp/sbmx_4403_bench_") + name + ".xlsx"; }

// Returns null when the template can't be opened, after printing the reason; every caller checks
// for that before touching a sheet.
std::unique_ptr<office::Workbook> OpenTemplate() {
  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(kTemplate, error);
  if (book == nullptr) std::fprintf(stderr, "template: %s\n", error.c_str());
  return book;
}

// The store's cursor over the details; the store builds it, so a timed pass gets it ready-made.
auto DetailCursor() { return rtl::MakeCom<host::PkqcCursor>(Details()); }

// Counting has to come first, because the write takes the section counts as input. Each pass reads
// its own cursor, so the caller supplies two over the same details. The callback answers with the
// three codes joined, for example "10201" + "102010700" + "" gives "10201102010700", which keeps
// any name lookup out of the measurement.
void WriteStatement(office::Sheet& sheet, host::IPkqcList& counting, host::IPkqcList& writing) {
  const velquor::StatementSections counts = velquor::CountStatementRows(counting, Control(), nullptr);
  velquor::WriteStatement(
      writing, Control(), counts, sheet,
      [](const std::string& zsxm, const std::string& zspm, const std::string& zszm) { return zsxm + zspm + zszm; },
      nullptr);
}

// The statement's own calls on the sheet, forwarded and kept in their order, so that the plain side can
// make the same ones.
class RecordingSheet : public office::Sheet {
public:
  // Only a reference is kept, so the workbook owning the sheet must outlive the recorder.
  explicit RecordingSheet(office::Sheet& sheet) : sheet_(sheet) {}

  // One flat record serves all five kinds, and fields a kind doesn't use stay zero or empty. The
  // overrides below fill it by position, so a field added or moved here must be added or moved in
  // each of their brace lists too.
  struct Call {
    enum Kind { Text, Number, Insert, Format, Merge } kind;
    int column = 0, row = 0, count = 0;  // count: rows inserted
    int lastColumn = 0, lastRow = 0;    // of a merge
    office::CellFormat format;
    std::string text;
    double number = 0;
  };
  const std::vector<Call>& Calls() const { return calls_; }

  std::string Name() const override { return sheet_.Name(); }
  // Reads go to the real sheet and are not recorded. Since writes are forwarded at once, the
  // statement sees its own earlier changes, as it would without the recorder.
  std::string CellText(int column, int row) const override { return sheet_.CellText(column, row); }
  void SetCellText(int column, int row, const std::string& text) override {
    calls_.push_back({Call::Text, column, row, 0, 0, 0, {}, text, 0});
    sheet_.SetCellText(column, row, text);
  }
  void SetCellNumber(int column, int row, double value) override {
    calls_.push_back({Call::Number, column, row, 0, 0, 0, {}, {}, value});
    sheet_.SetCellNumber(column, row, value);
  }
  int LastUsedRow() const override { return sheet_.LastUsedRow(); }
  int ColumnCount() const override { return sheet_.ColumnCount(); }
  // Only the row and the count matter here; the column is recorded as 0.
  void InsertRows(int row, int count) override {
    calls_.push_back({Call::Insert, 0, row, count, 0, 0, {}, {}, 0});
    sheet_.InsertRows(row, count);
  }
  // Forwarded without a record, like the column width and hiding calls below: Call has no kind for
  // these three, so the replay doesn't make them.
  void DeleteColumns(int first, int last) override { sheet_.DeleteColumns(first, last); }
  void Merge(int firstColumn, int firstRow, int lastColumn, int lastRow) override {
    // The first corner goes into column and row, the opposite one into lastColumn and lastRow;
    // count stays 0.
    calls_.push_back({Call::Merge, firstColumn, firstRow, 0, lastColumn, lastRow, {}, {}, 0});
    sheet_.Merge(firstColumn, firstRow, lastColumn, lastRow);
  }
  void SetCellFormat(int column, int row, const office::CellFormat& format) override {
    // The record holds a copy of the format, since the caller's object need not live until the
    // replay.
    calls_.push_back({Call::Format, column, row, 0, 0, 0, format, {}, 0});
    sheet_.SetCellFormat(column, row, format);
  }
  void SetColumnWidth(int column, double width) override { sheet_.SetColumnWidth(column, width); }
  void HideColumn(int column) override { sheet_.HideColumn(column); }

private:
  office::Sheet& sheet_;
  std::vector<Call> calls_;
};

// The sheet calls of one statement, in their order.
const std::vector<RecordingSheet::Call>& StatementCalls() {
  // Runs one whole statement against a template that is never saved, and keeps a copy of its calls
  // after the recorder and workbook are gone. If the template can't be opened, the list is empty
  // and stays empty for the run.
  static const std::vector<RecordingSheet::Call> calls = [] {
    std::unique_ptr<office::Workbook> book = OpenTemplate();
    if (book == nullptr) return std::vector<RecordingSheet::Call>();
    RecordingSheet recording(*book->GetSheet(0));
    WriteStatement(recording, *DetailCursor(), *DetailCursor());
    return recording.Calls();
  }();
  return calls;
}

// Times opening the template, both passes and saving. The cursors are built and released while the
// clock is stopped, because the plain side has none; building the 100,000 details on first use
// falls into the same pause.
void Statement4403(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto counting = DetailCursor(), writing = DetailCursor();
    state.ResumeTiming();
    std::unique_ptr<office::Workbook> book = OpenTemplate();
    if (book == nullptr) return state.SkipWithError("no template");
    WriteStatement(*book->GetSheet(0), *counting, *writing);
    std::string error;
    if (!book->SaveAs(OutputFile("statement"), error)) state.SkipWithError(error.c_str());
    state.PauseTiming();
    // Released explicitly inside the pause; left to the end of the scope, their destruction would
    // be timed.
    counting.Reset();
    writing.Reset();
    state.ResumeTiming();
  }
  std::remove(OutputFile("statement").c_str());
}

void PlainWorkbookCells(benchmark::State& state) {
  // Fetched before the loop, so recording the statement is not part of the plain side's time.
  const std::vector<RecordingSheet::Call>& calls = StatementCalls();
  for (auto _ : state) {
    std::unique_ptr<office::Workbook> book = OpenTemplate();
    if (book == nullptr) return state.SkipWithError("no template");
    office::Sheet& sheet = *book->GetSheet(0);
    // Each call matches exactly one of the tests below. The recorded order must be kept: row
    // numbers recorded after an insert already count the inserted rows, so grouping the calls by
    // kind would write to the wrong rows.
    for (const RecordingSheet::Call& call : calls) {
      if (call.kind == RecordingSheet::Call::Insert) sheet.InsertRows(call.row, call.count);
      if (call.kind == RecordingSheet::Call::Text) sheet.SetCellText(call.column, call.row, call.text);
      if (call.kind == RecordingSheet::Call::Number) sheet.SetCellNumber(call.column, call.row, call.number);
      if (call.kind == RecordingSheet::Call::Format) sheet.SetCellFormat(call.column, call.row, call.format);
      if (call.kind == RecordingSheet::Call::Merge) sheet.Merge(call.column, call.row, call.lastColumn, call.lastRow);
    }
    std::string error;
    if (!book->SaveAs(OutputFile("plain"), error)) state.SkipWithError(error.c_str());
  }
  std::remove(OutputFile("plain").c_str());
}

BENCHMARK(Statement4403)->Apply(InLongTurns)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWorkbookCells)->Apply(InLongTurns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  // The names must match the registered functions, with the statement as the measured side and the
  // plain workbook work as the base.
  reporter.PrintRatio("4403 statement / plain workbook cells", "Statement4403", "PlainWorkbookCells", 2);
  return RatioExitCode();
}
