// The by-type wage grids on both sides' CPU time in the same run, each shown as its view shows a page.
// The annual grid's page of 300 persons (three rows each: wage, unit fee, personal fee; ten type columns;
// person columns merged down; one progress step per person) against writing the same texts into a plain
// string grid of the same size in one update. Target: at most 12 times: writing a text inside an update
// is a copy of a few bytes (the plain side's 14,000 cells take about 0.07 ms), while the page reads every
// value through the wage component's interfaces, about 130 calls a person (each type's entry, insured
// flag and wage, both fee options with their selected key and choices, each a reference counted object
// and a copied text), and merges, boxes and sizes its rows: in its profile those reads are about half of
// the page. The first-month grid's page of 1,000 persons with ten type columns and a progress step that
// lets pending messages through per person, against the same fill without a progress. Target: at most 1.5
// times.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "host/scripted/wage_type_items.h"
#include "ratio_reporter.h"
#include "vcl/controls/form.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/progress_display.h"
#include "velquor/wage/first_month/first_month_type_grid.h"
#include "velquor/wage/wage_type_grid.h"

namespace {

constexpr int kAnnualPersons = 300;
constexpr int kAnnualRowsPerPerson = 3;
constexpr int kFirstMonthPersons = 1000;
const std::vector<std::string> kTypeCodes = {"110", "120", "150", "170", "190", "210", "310", "320", "390", "410"};
constexpr char kProgressText[] = "正在加载数据，请稍等";
constexpr double kWarmUpSeconds = 0.3;
// The pages' sides take short turns: in six paired runs of one build, five turns of half a second gave
// ratios from 5.4 to 11.6, 25 short ones 9.6 to 9.7.

std::string Numbered(const char* prefix, int number) {
  std::string digits = std::to_string(number);
  return prefix + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// Invented persons: every fourth one misses a type and every third type lacks a first-month wage, so
// that both grids write their "--" and grey cells too.
rtl::ComPtr<host::WageTypePersonList> BenchPersons(int count, const std::vector<std::string>& codes) {
  std::vector<host::WageTypePerson> persons;
  const host::WageFee fee{{{"A", "480.00", "按基数"}, {"B", "960.00", "按工资"}}, "A"};
  for (int i = 1; i <= count; ++i) {
    host::WageTypePerson person;
    person.person.personId = Numbered("P", i);
    person.person.name = Numbered("职工", i);
    person.person.idType = "201";
    person.person.idNumber = Numbered("BENCHID", i);
    person.person.group = Numbered("组", i % 7);
    person.person.oldWage = 5000;
    person.person.monthFrom = "2026-11";
    for (size_t type = 0; type < codes.size(); ++type) {
      host::WageTypeEntry entry;
      entry.typeCode = codes[type];
      entry.insured = i % 4 == 0 && type == static_cast<size_t>(i % 10) ? 0 : 1;
      entry.oldWage = type % 3 == 2 ? host::kNoAmount : 5000;
      entry.wage = 6000 + 10.5 * i;
      entry.unitFee = fee;
      entry.personalFee = fee;
      person.entries.push_back(entry);
    }
    persons.push_back(std::move(person));
  }
  return rtl::MakeCom<host::WageTypePersonList>(persons);
}

// The codes as the service hands them to the views.
std::string JoinedCodes() {
  std::string joined;
  for (const std::string& code : kTypeCodes) joined += (joined.empty() ? "" : ";") + code;
  return joined;
}

// The annual view's layout when it shows the fee amounts: a line-caption column, one column a type.
velquor::WageTypeGridLayout AnnualLayout() {
  velquor::WageTypeGridLayout layout;
  layout.withMonths = false;
  layout.withLineColumn = true;
  layout.typeColumnWidth = 150;
  return layout;
}

// Both grids on forms as their views hold them, the pages' persons, and the annual page's texts.
struct WageGridBenchWorld {
  WageGridBenchWorld() {
    // One form each: both grids take the views' component name.
    for (vcl::TForm*& form : {std::ref(annualForm), std::ref(firstMonthForm)}) {
      form = vcl::Create<vcl::TForm>(nullptr);
      form->SetBounds(0, 0, 1400, 700);
    }
    const std::vector<std::string> names = velquor::WageTypeNames(JoinedCodes());
    annual = new velquor::TWageTypeGrid(annualForm, annualForm, names, AnnualLayout());
    firstMonth = new velquor::TFirstMonthTypeGrid(firstMonthForm, firstMonthForm, names);
    annualPersons = BenchPersons(kAnnualPersons, kTypeCodes);
    firstMonthPersons = BenchPersons(kFirstMonthPersons, kTypeCodes);
    annual->Show(annualPersons.Get(), kAnnualRowsPerPerson, nullptr);
    grid::TAdvStringGrid& shown = annual->Grid();
    for (int row = 0; row < shown.RowCount(); ++row) {
      for (int col = 0; col < shown.ColCount(); ++col) annualTexts.push_back(shown.Cells(col, row));
    }
  }
  ~WageGridBenchWorld() {
    delete annual;
    delete firstMonth;
    annualForm->Free();
    firstMonthForm->Free();
    common::ReleaseServiceAccessors();
  }

  velquor::testing::ViewServices services;
  vcl::TForm* annualForm = nullptr;
  vcl::TForm* firstMonthForm = nullptr;
  velquor::TWageTypeGrid* annual = nullptr;
  velquor::TFirstMonthTypeGrid* firstMonth = nullptr;
  rtl::ComPtr<host::WageTypePersonList> annualPersons;
  rtl::ComPtr<host::WageTypePersonList> firstMonthPersons;
  std::vector<std::string> annualTexts;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
WageGridBenchWorld* world = nullptr;

// A progress side without the host's progress would measure the fill alone.
bool LacksProgress(benchmark::State& state) {
  if (velquor::HostProgressView()) return false;
  state.SkipWithError("the host has no progress");
  return true;
}

void AnnualPage(benchmark::State& state) {
  if (LacksProgress(state)) return;
  for (auto _ : state) {
    velquor::ProgressDisplay progress(kProgressText, kAnnualPersons);
    world->annual->Show(world->annualPersons.Get(), kAnnualRowsPerPerson, [&progress] {
      if (progress.View() != nullptr) progress.View()->StepIt();
    });
  }
  if (world->annual->Grid().RowCount() != kAnnualPersons * kAnnualRowsPerPerson + 1) {
    state.SkipWithError("the grid lacks rows");
  }
}

void AnnualSameTexts(benchmark::State& state) {
  const grid::TAdvStringGrid& shown = world->annual->Grid();
  const int cols = shown.ColCount();
  const int rows = shown.RowCount();
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  grid->SetColCount(cols);
  for (auto _ : state) {
    grid->BeginUpdate();
    grid->SetRowCount(rows);
    size_t i = 0;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) grid->SetCells(col, row, world->annualTexts[i++]);
    }
    grid->EndUpdate();
  }
  if (grid->Cells(1, 1) != "职工001") state.SkipWithError("the plain grid lacks the first person");
  grid->Free();
}

void FirstMonthFill(benchmark::State& state, bool withProgress) {
  for (auto _ : state) {
    if (!withProgress) {
      world->firstMonth->Show(world->firstMonthPersons.Get(), nullptr);
      continue;
    }
    velquor::ProgressDisplay progress(kProgressText, kFirstMonthPersons);
    world->firstMonth->Show(world->firstMonthPersons.Get(),
                            [&progress] { velquor::AdvanceProgress(progress.View(), 1); });
  }
  if (world->firstMonth->Grid().RowCount() != kFirstMonthPersons + 1) state.SkipWithError("the grid lacks rows");
}

void FirstMonthWithProgress(benchmark::State& state) {
  if (!LacksProgress(state)) FirstMonthFill(state, true);
}

void FirstMonthWithoutProgress(benchmark::State& state) { FirstMonthFill(state, false); }

void InTurns(benchmark::internal::Benchmark* side) {
  side->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
  InShortTurns(side);
}

BENCHMARK(AnnualPage)->Apply(InTurns);
BENCHMARK(AnnualSameTexts)->Apply(InTurns);
BENCHMARK(FirstMonthWithProgress)->Apply(InTurns);
BENCHMARK(FirstMonthWithoutProgress)->Apply(InTurns);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new WageGridBenchWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  reporter.PrintRatio("annual page / same texts written", "AnnualPage", "AnnualSameTexts", 12);
  reporter.PrintRatio("first-month fill with / without progress", "FirstMonthWithProgress",
                      "FirstMonthWithoutProgress", 1.5);
  return RatioExitCode();
}
