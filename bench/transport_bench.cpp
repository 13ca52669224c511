// The transport's costs against plain library work, measured in the same run; each case prints how many
// times more CPU time it takes than its baseline.
//
// Cases:
//   - pipe message: write a PIdHttpDatas with a 10 MB body into a message and read it back, against two
//     plain copies of the body (target <= 2).

#include <benchmark/benchmark.h>

#include <string>

#include "carravel/transport/pipe_record_kinds.h"
#include "ratio_reporter.h"
#include "rtl/memory_stream.h"

namespace {

// --- pipe message ---

constexpr size_t kBodyBytes = 10u << 20;
constexpr int32_t kBodySlot = 152;

const std::string& Body() {
  static const std::string body = [] {
    std::string bytes(kBodyBytes, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) >> 3);
    return bytes;
  }();
  return body;
}

void PipeHttpRecordRoundTrip(benchmark::State& state) {
  carravel::PipeRecordPtr request = carravel::NewPIdHttpDatas();
  request->SetText(kBodySlot, Body());
  request->SetText(32, "https://gateway.example/api");
  for (auto _ : state) {
    rtl::MemoryStream stream;
    carravel::WriteRecord(stream, *request);
    stream.SetPosition(0);
    carravel::PipeRecordPtr received = carravel::NewPIdHttpDatas();
    if (!carravel::ReadRecord(stream, *received)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(received->Text(kBodySlot).data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodyBytes));
}

void TwoPlainCopies(benchmark::State& state) {
  const std::string& body = Body();
  for (auto _ : state) {
    std::string first = body;
    benchmark::DoNotOptimize(first.data());
    std::string second = first;
    benchmark::DoNotOptimize(second.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodyBytes));
}

BENCHMARK(PipeHttpRecordRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoPlainCopies)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("pipe message / two plain copies", "PipeHttpRecordRoundTrip", "TwoPlainCopies", "<= 2");
  return 0;
}
