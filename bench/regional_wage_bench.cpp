// The regional wage adjustment's search (the loaded rows copied, those without declared rows dropped and
// the rest given their fee flags, the three person-type lists with their staged keys, the totals of the
// current list) on 20,000 rows of 10,000 persons, against one plain pass doing the same with hash maps
// and sets (target <= 3x); and the totals after one edited wage against one plain summing pass that also
// counts the distinct persons with a hash set (target <= 2x).

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/ratio_reporter.h"
#include "host/jfgztz_nd_3300_intf.h"
#include "velquor/wage/regional_adjust/regional_adjust_rows.h"

namespace {

namespace ra = velquor::regional_adjust;
using host::RegionalAdjustRow;
using host::RegionalAdjustRows;
using host::RegionalWagePart;

// Data builds one seeded set of staged rows and the declared rows they are looked up in, held both
// as the maps the measured functions take and as hash maps of pointers for the plain pass.
// RegionalSearch and PlainHashPass copy the staged rows inside the timing, since the copy is part
// of the search. CurrentList runs the search once for the list that TotalsAfterEdit edits in its
// own copy and PlainSummingPass only sums.
constexpr int kPersons = 10000;
constexpr int kRowsPerPerson = 2;

struct RegionalBenchData {
  RegionalAdjustRows staged;
  ra::PickMaps maps;
  // The same maps for the plain pass.
  std::unordered_map<std::string, const RegionalAdjustRows*> hashed[3];
};

// Makes one half-year row of a person. Kind 2 fills only the Total part, kinds 1 and 3 fill Social
// and Medical, and kind 3 is marked as retiree; PlainHashPass tells its lists apart by these
// fields. Two numbers are drawn for each row whatever its kind, so a kind does not shift the
// figures of later rows.
RegionalAdjustRow BenchRow(int person, int period, int kind, std::mt19937& random) {
  RegionalAdjustRow row;
  row.personKey = "RY" + std::to_string(100000 + person);
  row.name = "职工" + std::to_string(person);
  row.idNumber = "3301021980" + std::to_string(10000000 + person);
  row.monthFrom = period == 0 ? "2026-01" : "2026-07";
  row.monthTo = period == 0 ? "2026-06" : "2026-12";
  row.retiree = kind == 3;
  const int64_t wage = static_cast<int64_t>(3000 + random() % 20000) * 10000;
  if (kind == 2) {
    auto& total = row.Wage(RegionalWagePart::Total);
    total.part = total.declared = "Z";
    total.oldWage = total.newWage = wage;
  } else {
    for (auto part : {RegionalWagePart::Social, RegionalWagePart::Medical}) {
      auto& figures = row.Wage(part);
      figures.part = figures.declared = "S";
      figures.oldWage = figures.newWage = wage;
    }
  }
  row.disabilityAllowance = random() % 50 == 0;
  return row;
}

const RegionalBenchData& Data() {
  static const RegionalBenchData data = [] {
    RegionalBenchData made;
    std::mt19937 random(3300);
    for (int person = 0; person < kPersons; ++person) {
      // Remainders 0 and 1 give kind 2, remainders 2 and 3 kind 1, and 4 kind 3: 4000, 4000 and
      // 2000 persons. A number divisible by 100 leaves remainder 0, so the 100 undeclared persons
      // are all of kind 2.
      const int kind = person % 5 < 2 ? 2 : person % 5 < 4 ? 1 : 3;
      const bool declared = person % 100 != 0;  // one person in a hundred lost its declared rows
      for (int period = 0; period < kRowsPerPerson; ++period) {
        RegionalAdjustRow row = BenchRow(person, period, kind, random);
        // Staged before feeDeclared is set, so the flag (0 for the first half-year, 1 for the
        // second) is written only to the declared copy and the search has to fetch it.
        made.staged.push_back(row);
        if (!declared) continue;
        row.Wage(RegionalWagePart::Total).feeDeclared = period;
        auto& map = kind == 1 ? made.maps.establishment : kind == 2 ? made.maps.nonEstablishment : made.maps.retirees;
        map[row.personKey].push_back(row);
      }
    }
    // This order fixes the indexes of hashed, which declaredType in PlainHashPass relies on: 0
    // establishment, 1 nonEstablishment, 2 retirees. The entries point into maps, so maps must not
    // change afterwards.
    const host::RegionalPickMap* maps[3] = {&made.maps.establishment, &made.maps.nonEstablishment, &made.maps.retirees};
    for (int i = 0; i < 3; ++i) {
      for (const auto& [key, rows] : *maps[i]) made.hashed[i][key] = &rows;
    }
    return made;
  }();
  return data;
}

void RegionalSearch(benchmark::State& state) {
  const RegionalBenchData& data = Data();
  for (auto _ : state) {
    RegionalAdjustRows rows = data.staged;
    ra::KeepDeclaredRows(rows, data.maps);
    ra::PersonLists lists = ra::SplitByPersonType(rows, "");
    benchmark::DoNotOptimize(ra::SumTotals(lists.establishment));
    benchmark::DoNotOptimize(lists);
  }
}

struct PlainTotals {
  size_t persons = 0;
  int64_t sums[3] = {0, 0, 0};
};

// The set holds views into the rows' keys, so the rows must stay in place while it is used; a
// person's two rows count once. A wage of zero or below adds nothing to its sum.
PlainTotals PlainSum(const RegionalAdjustRows& rows) {
  PlainTotals totals;
  std::unordered_set<std::string_view> persons;
  for (const auto& row : rows) {
    persons.insert(row.personKey);
    for (int i = 0; i < 3; ++i) totals.sums[i] += row.wages[i].newWage > 0 ? row.wages[i].newWage : 0;
  }
  totals.persons = persons.size();
  return totals;
}

void PlainHashPass(benchmark::State& state) {
  const RegionalBenchData& data = Data();
  for (auto _ : state) {
    RegionalAdjustRows rows = data.staged;
    RegionalAdjustRows lists[3];
    std::unordered_set<std::string> stagedKeys;
    for (auto& row : rows) {
      const int declaredType = row.retiree ? 2 : row.Wage(RegionalWagePart::Total).declared.empty() ? 0 : 1;
      auto found = data.hashed[declaredType].find(row.personKey);
      // A key without declared rows drops the row from the lists: the 200 rows of the undeclared
      // persons end here, leaving 7800 of the 8000 rows of kind 2.
      if (found == data.hashed[declaredType].end()) continue;
      for (const auto& declared : *found->second) {
        if (declared.monthFrom == row.monthFrom && declared.monthTo == row.monthTo) {
          for (int i = 0; i < 3; ++i) row.wages[i].feeDeclared = declared.wages[i].feeDeclared;
          break;
        }
      }
      const int listed = row.retiree ? 2 : row.Wage(RegionalWagePart::Total).part.empty() ? 0 : 1;
      // The key is built before the row is moved away, as the move may empty personKey. Both rows
      // of person 2 give RY100002_1, which the set keeps once.
      stagedKeys.insert(row.personKey + "_" + std::to_string(listed + 1));
      lists[listed].push_back(std::move(row));
    }
    benchmark::DoNotOptimize(PlainSum(lists[0]));
    benchmark::DoNotOptimize(lists);
    benchmark::DoNotOptimize(stagedKeys);
  }
}

// The current list after a search: the establishment staff.
const RegionalAdjustRows& CurrentList() {
  static const RegionalAdjustRows list = [] {
    RegionalAdjustRows rows = Data().staged;
    ra::KeepDeclaredRows(rows, Data().maps);
    return ra::SplitByPersonType(rows, "").establishment;
  }();
  return list;
}

void TotalsAfterEdit(benchmark::State& state) {
  RegionalAdjustRows rows = CurrentList();
  int edited = 0;
  for (auto _ : state) {
    // Each iteration edits the next row and wraps round at the end, so the list must not be empty.
    RegionalAdjustRow& row = rows[static_cast<size_t>(edited++) % rows.size()];
    benchmark::DoNotOptimize(ra::ApplyTypedWage(row, RegionalWagePart::Social, "12,345.60"));
    benchmark::DoNotOptimize(ra::SumTotals(rows));
  }
}

void PlainSummingPass(benchmark::State& state) {
  const RegionalAdjustRows& rows = CurrentList();
  for (auto _ : state) benchmark::DoNotOptimize(PlainSum(rows));
}

BENCHMARK(RegionalSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainHashPass)->Unit(benchmark::kMillisecond);
BENCHMARK(TotalsAfterEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSummingPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("regional adjustment search / plain hash pass", "RegionalSearch", "PlainHashPass", 3);
  reporter.PrintRatio("totals after one edit / plain summing pass", "TotalsAfterEdit", "PlainSummingPass", 2);
  return RatioExitCode();
}
