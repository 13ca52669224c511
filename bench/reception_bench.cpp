// The reception views' data work, each against plain library work in the same run:
// - 200,000 raw reception rows parsed, aggregated and filtered as a month is shown, against one nlohmann
//   parse and one unordered_map pass by person (target <= 2x);
// - the month's rows written to and read back from the password cache (AES entry in memory, file written),
//   against a plain libzip deflate round trip of the same text (target <= 3x);
// - FilterJcxx on 100,000 basic-information rows with the host's text set, against one unordered_set pass
//   over their ids (target <= 3x: the id set's insert, the whole of the baseline, is half of the filter's
//   profile; reading each row's unit and agency key and id is a quarter, and dropping the rows of other
//   units and the repeated ids, which the view must let go, the last quarter; so about 2x, and the
//   baseline's few milliseconds vary by a fifth between repetitions on a loaded machine).

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "host/object_factory_containers.h"
#include "office/password_zip.h"
#include "rtl/json_parse.h"
#include "velquor/employee/reception_rows.h"
#include "velquor/employee/registration_reception_rules.h"

namespace {

constexpr int kRawRows = 200000;
constexpr int kBasicRows = 100000;
constexpr char kPassword[] = "hwtrmbcc7384";

const std::unordered_set<std::string>& OwnKeys() {
  static const std::unordered_set<std::string> keys = {"DW001_440305000", "DW002_440305000"};
  return keys;
}

// 50,000 persons with four insurance rows each, a tenth of them of a unit not the company's.
const std::string& RawText() {
  static const std::string text = [] {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < kRawRows; ++i) {
      const int person = i / 4;
      rows.push_back({{"xm", "职工" + std::to_string(person)}, {"zjlx", "201"},
                      {"zjhm", "4403011990" + std::to_string(10000000 + person)}, {"sex", person % 2 ? "1" : "2"},
                      {"dwbh", person % 10 == 0 ? "DW009" : "DW001"}, {"sbjbjgDm", "440305000"},
                      {"sbjbjgMc", "南山分局"}, {"cbrytslbDm", "01"}, {"cbrytslbMc", "无"},
                      {"xzlxDm", std::to_string(110 + 100 * (i % 4))}, {"tzjfrq", "2024-05"},
                      {"cbcssjc", "2024-05-" + std::to_string(10 + i % 18) + " 09:00:00"}, {"cbclzt", "10"},
                      {"cbsjcslx", std::to_string(1 + i % 2)}});
    }
    return rows.dump();
  }();
  return text;
}

void ShowMonth(benchmark::State& state) {
  for (auto _ : state) {
    const nlohmann::json raw = rtl::ParseJson(RawText());
    const velquor::ReceptionMonth month = velquor::AggregateReception(raw, OwnKeys());
    benchmark::DoNotOptimize(velquor::FilterReception(month.rows, {"职工1", "", "", ""}));
  }
}

void ParseAndMapByPerson(benchmark::State& state) {
  for (auto _ : state) {
    const nlohmann::json raw = rtl::ParseJson(RawText());
    std::unordered_map<std::string, const nlohmann::json*> persons(raw.size());
    for (const auto& row : raw) {
      persons.try_emplace(row["xm"].get_ref<const std::string&>() + row["zjhm"].get_ref<const std::string&>(), &row);
    }
    benchmark::DoNotOptimize(persons);
  }
}

std::string CacheFile(const char* name) { return std::string("/tmp/reception_bench_") + name; }

void CacheRoundTrip(benchmark::State& state) {
  const std::string file = CacheFile("cache.dat");
  for (auto _ : state) {
    std::string archive, error, back;
    if (!office::WriteProtectedEntry("zgjsqkcx.dat", RawText(), kPassword, archive, error)) state.SkipWithError(error.c_str());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << archive;
    if (!office::ReadProtectedEntry(file, "zgjsqkcx.dat", kPassword, back, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(back);
  }
  std::remove(file.c_str());
}

void PlainDeflateRoundTrip(benchmark::State& state) {
  const std::string file = CacheFile("plain.zip");
  for (auto _ : state) {
    int code = 0;
    zip_t* out = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    zip_source_t* source = zip_source_buffer(out, RawText().data(), RawText().size(), 0);
    zip_file_add(out, "zgjsqkcx.dat", source, 0);
    zip_close(out);
    zip_t* in = zip_open(file.c_str(), ZIP_RDONLY, &code);
    zip_file_t* entry = zip_fopen_index(in, 0, 0);
    std::string back(RawText().size(), '\0');
    zip_fread(entry, back.data(), back.size());
    zip_fclose(entry);
    zip_discard(in);
    benchmark::DoNotOptimize(back);
  }
  std::remove(file.c_str());
}

const nlohmann::json& BasicRows() {
  static const nlohmann::json rows = [] {
    nlohmann::json made = nlohmann::json::array();
    for (int i = 0; i < kBasicRows; ++i) {
      // Every fifth id repeats an earlier one, as packages of one query overlap.
      made.push_back({{"id", std::to_string(i % 5 == 4 ? i - 4 : i)}, {"dwbh", i % 10 == 0 ? "DW009" : "DW001"},
                      {"sbjbjg_dm", "440305000"}, {"xm", "职工"}, {"clzt", "10"}});
    }
    return made;
  }();
  return rows;
}

// Both sides get a fresh copy of the downloaded package, made and dropped outside the timing (the view
// hands over the package and keeps what was taken), so that both run on the same heap. Each side keeps
// its id set across iterations and empties it outside the timing, as the view keeps its set for its life
// and clears it at every new query.
template <class Pass, class Clear>
void OverFreshPackage(benchmark::State& state, Pass pass, Clear clear) {
  for (auto _ : state) {
    state.PauseTiming();
    nlohmann::json rows = BasicRows();
    state.ResumeTiming();
    nlohmann::json kept = pass(std::move(rows));
    benchmark::DoNotOptimize(kept);
    state.PauseTiming();
    kept = nullptr;
    clear();
    state.ResumeTiming();
  }
}

void FilterBasicRows(benchmark::State& state) {
  const auto ids = rtl::MakeCom<host::StringSet>(host::kMaxContainerCapacity);  // what the host's factory makes
  OverFreshPackage(
      state, [&](nlohmann::json rows) { return velquor::FilterJcxx(std::move(rows), OwnKeys(), *ids); },
      [&] { ids->Clear(); });
}

void IdSetPass(benchmark::State& state) {
  std::unordered_set<std::string> ids;
  ids.reserve(host::kMaxContainerCapacity);
  OverFreshPackage(
      state,
      [&](nlohmann::json rows) {
        for (const auto& row : rows) ids.insert(row["id"].get_ref<const std::string&>());
        return rows;
      },
      [&] { ids.clear(); });
}

BENCHMARK(ShowMonth)->Apply(InLongTurns)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseAndMapByPerson)->Apply(InLongTurns)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainDeflateRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterBasicRows)->Unit(benchmark::kMillisecond);
BENCHMARK(IdSetPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("month shown / parse and map by person", "ShowMonth", "ParseAndMapByPerson", 2);
  reporter.PrintRatio("cache round trip / plain deflate round trip", "CacheRoundTrip", "PlainDeflateRoundTrip", 3);
  reporter.PrintRatio("FilterJcxx / id set pass", "FilterBasicRows", "IdSetPass", 3);
  return RatioExitCode();
}
