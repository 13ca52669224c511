// A 50-row page of the employee list fetched from the employee service over a store of 1,000, 10,000 and
// 100,000 employees (the keys of the page's employees in, their rows out, as the list asks for each page).
// A page costs what the page holds: the page over 100,000 employees is held to at most 2 times the page
// over 1,000.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "host/employee_service.h"
#include "list_sizes.h"
#include "ratio_reporter.h"

namespace {

constexpr double kWarmUpSeconds = 0.3;
constexpr int kPageRows = 50;
constexpr int32_t kInsuredKind = 1;  // the list of the insured (0: the stopped)

std::string Serial(int i) { return "E" + std::to_string(100000 + i); }

// The stored employees as a scenario gives them.
nlohmann::json StoredEmployees(int count) {
  nlohmann::json employees = nlohmann::json::array();
  for (int i = 1; i <= count; ++i) {
    employees.push_back({{"zgdjxh", Serial(i)}, {"ygdjxh", Serial(i)}, {"xm", "职工" + Serial(i)}, {"xb", "1"},
                         {"zjlxDm", "201"}, {"zjhm", "44030119900101" + std::to_string(1000 + i % 9000)},
                         {"dwbhs", "DW001"}, {"xzList", {"110", "210"}}, {"fzid", -1}});
  }
  return employees;
}

// The quoted keys of the page in the middle of the store, as the list sends them: 'E1','E2',...
std::string MiddlePageKeys(int count) {
  std::string keys;
  for (int i = count / 2; i < count / 2 + kPageRows; ++i) keys += (keys.empty() ? "'" : ",'") + Serial(i) + "'";
  return keys;
}

struct StoreWorld {
  StoreWorld() {
    for (int size : kListSizes) {
      services[size] = rtl::MakeCom<host::EmployeeService>();
      services[size]->LoadEmployees(StoredEmployees(size));
    }
  }
  std::map<int, rtl::ComPtr<host::EmployeeService>> services;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
StoreWorld* world = nullptr;

void PageOverStore(benchmark::State& state) {
  const int size = ListSize(state);
  host::EmployeeService& service = *world->services[size];
  const std::string keys = MiddlePageKeys(size);
  nlohmann::json rows;
  for (auto _ : state) {
    service.GetEmployeeRows(keys, kInsuredKind, rows);
    benchmark::DoNotOptimize(rows.size());
  }
  if (rows.size() != kPageRows || rows.back().value("ygdjxh", "") != Serial(size / 2 + kPageRows - 1)) {
    state.SkipWithError("the page lacks its employees");
  }
}

BENCHMARK(PageOverStore)->Apply(AtListSizes)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new StoreWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  reporter.PrintRatio("50-row employee page over 100,000 / over 1,000 employees", "PageOverStore/100000",
                      "PageOverStore/1000", 2);
  reporter.PrintRatio("50-row employee page over 10,000 / over 1,000 employees", "PageOverStore/10000",
                      "PageOverStore/1000", kNoTarget);
  return RatioExitCode();
}
