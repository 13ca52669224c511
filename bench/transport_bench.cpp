// The transport's primitives against the plain library call they stand in for, measured in the same run.
// Each comparison is one entry of kComparisons; a new primitive adds its benchmarks and an entry.
//
//   HMACString, id 3 (the gateway signature), over 64 B, 1 KB and 64 KB, vs OpenSSL's one-shot HMAC-SHA-256.
//   Pipe message: a PIdHttpDatas with a 10 MB body written into a message and read back, vs two plain copies.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

#include "carravel/transport/hmac.h"
#include "carravel/transport/pipe/pipe_record_kinds.h"
#include "ratio_reporter.h"
#include "rtl/memory_stream.h"

namespace {

// At 31 bytes the key is shorter than SHA-256's 64-byte block, so HMAC pads it instead of hashing
// it first. Both sides sign with it, which keeps the key setup comparable.
const std::string kSigningKey = "bench-signing-secret-0123456789";

std::string Text(int64_t length) { return std::string(static_cast<size_t>(length), 'x'); }

void HmacStringSha256(benchmark::State& state) {
  // Built before the loop, so that filling the text is not timed.
  const std::string text = Text(state.range(0));
  for (auto _ : state) {
    std::string mac = carravel::HMACString(3, kSigningKey, 32, text);
    benchmark::DoNotOptimize(mac.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void OpensslHmacSha256(benchmark::State& state) {
  const std::string text = Text(state.range(0));
  for (auto _ : state) {
    // A fresh 32-byte string, the size of a SHA-256 digest, is made in each pass, because
    // HMACString also returns its result as a new string. HMAC writes straight into it.
    std::string mac(32, '\0');
    unsigned int length = 0;
    HMAC(EVP_sha256(), kSigningKey.data(), static_cast<int>(kSigningKey.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), reinterpret_cast<unsigned char*>(mac.data()),
         &length);
    benchmark::DoNotOptimize(mac.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Each Arg becomes a suffix of the benchmark's name, as in HmacStringSha256/64, and kComparisons
// looks the results up by these full names.
BENCHMARK(HmacStringSha256)->Arg(64)->Arg(1024)->Arg(65536)->Apply(InShortTurns);
BENCHMARK(OpensslHmacSha256)->Arg(64)->Arg(1024)->Arg(65536)->Apply(InShortTurns);

// --- pipe message ---

constexpr size_t kBodyBytes = 10u << 20;
constexpr int32_t kBodySlot = 152;

// The body is built on the first call and kept; both benchmarks call this before their loops, so
// the 10 MB fill stays out of the timings.
const std::string& Body() {
  static const std::string body = [] {
    std::string bytes(kBodyBytes, '\0');
    // The cast keeps the low 8 bits, so the bytes run 0, 16, 32, 49 and so on, repeating every
    // 2048 bytes.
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
    // A new stream and a new receiving record in each pass put their allocations into the measured
    // cost.
    rtl::MemoryStream stream;
    carravel::WriteRecord(stream, *request);
    // Writing leaves the position behind the record, so it must go back to the start before the
    // read.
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
    // Makes the first copy observable, so the compiler cannot drop it and copy the body only once.
    benchmark::DoNotOptimize(first.data());
    std::string second = first;
    benchmark::DoNotOptimize(second.data());
  }
  // Counts the body once although it is copied twice, as the pipe side does, so the two
  // throughputs compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodyBytes));
}

BENCHMARK(PipeHttpRecordRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoPlainCopies)->Unit(benchmark::kMillisecond);

// The names must equal the registered ones, including any size suffix; target is the limit for
// measured time over baseline time.
struct Comparison {
  const char* what;
  const char* measured;
  const char* baseline;
  double target;
};

const Comparison kComparisons[] = {
    {"HMACString id 3, 64 B / OpenSSL HMAC", "HmacStringSha256/64", "OpensslHmacSha256/64", 1.2},
    {"HMACString id 3, 1 KB / OpenSSL HMAC", "HmacStringSha256/1024", "OpensslHmacSha256/1024", 1.2},
    {"HMACString id 3, 64 KB / OpenSSL HMAC", "HmacStringSha256/65536", "OpensslHmacSha256/65536", 1.2},
    {"pipe message / two plain copies", "PipeHttpRecordRoundTrip", "TwoPlainCopies", 2},
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  for (const Comparison& comparison : kComparisons) {
    reporter.PrintRatio(comparison.what, comparison.measured, comparison.baseline, comparison.target);
  }
  return RatioExitCode();
}
