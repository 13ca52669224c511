// UTF-8 -> GBK -> UTF-8 of 1 MB of mixed Chinese and ASCII text, through the runtime and through raw
// iconv, measured in the same run; prints how many times more CPU time the runtime takes than raw iconv.
// A round trip takes a few milliseconds, so each side runs many short repetitions after a warm-up,
// taking turns with the other: the lower quartile of each is the code's cost, not a neighbour's burst.

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "rtl/encoding.h"

namespace {

const std::string& MixedText() {
  static const std::string text = [] {
    const std::string line = "2024年度社会保险费申报 Declaration No. 0012345; 缴费基数 12345.67 元, 单位编号 A1B2C3.\n";
    std::string out;
    while (out.size() < (1u << 20)) {
      out += line;
    }
    return out;
  }();
  return text;
}

void RtlRoundTrip(benchmark::State& state) {
  const std::string& text = MixedText();
  for (auto _ : state) {
    std::string gbk = rtl::Utf8ToGbk(text);
    std::string back = rtl::GbkToUtf8(gbk);
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

class RawConverter {
public:
  RawConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv_open failed");
    }
  }
  ~RawConverter() { iconv_close(cd_); }

  // Converts into out (already large enough); returns the bytes written.
  size_t Convert(const char* data, size_t size, std::vector<char>& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(data);
    char* outPtr = out.data();
    size_t outLeft = out.size();
    if (iconv(cd_, &in, &size, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      throw std::runtime_error("iconv failed");
    }
    return out.size() - outLeft;
  }

private:
  iconv_t cd_;
};

void RawIconvRoundTrip(benchmark::State& state) {
  const std::string& text = MixedText();
  RawConverter toGbk("CP936", "UTF-8");
  RawConverter toUtf8("UTF-8", "CP936");
  std::vector<char> gbk(text.size());
  std::vector<char> back(text.size());
  for (auto _ : state) {
    size_t gbkSize = toGbk.Convert(text.data(), text.size(), gbk);
    size_t backSize = toUtf8.Convert(gbk.data(), gbkSize, back);
    benchmark::DoNotOptimize(backSize);
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

constexpr int kRoundTripRepetitions = 30;
constexpr double kWarmUpSeconds = 0.1;
constexpr double kRepetitionSeconds = 0.1;

BENCHMARK(RtlRoundTrip)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds)->MinTime(kRepetitionSeconds);
BENCHMARK(RawIconvRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds)
    ->MinTime(kRepetitionSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter, kRoundTripRepetitions)) return 1;
  reporter.PrintRatio("rtl / raw iconv", "RtlRoundTrip", "RawIconvRoundTrip", 1.1);
  return RatioExitCode();
}
