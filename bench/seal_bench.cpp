// Sealing a 10 MB PDF (synScdzqz, the scripted communication object answering the sealed PDF's Base64)
// against the plainest work it must do, in the same run: read the file, Base64 it with OpenSSL's
// EVP_EncodeBlock, decode the answer with EVP_DecodeBlock and write it to disk (fsync, as the service's
// write is). The service also builds the JSON body, posts it and replaces the file by a renamed temporary.
//
// Target: at most 2 times. The communication interface hands strings by value, so the service copies the
// 14 MB body and the reply a few times more than the plain side; on a heap that keeps what it frees (every
// benchmark program holds malloc's thresholds) those copies are all it adds.

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <string>

#include "bench/ratio_reporter.h"
#include "carravel/services/seal/seal_service.h"
#include "carravel/services/tests/service_test_support.h"
#include "rtl/base64.h"
#include "rtl/tests/test_files.h"

namespace {

constexpr size_t kTenMegabytes = 10u << 20;

// A PDF-looking file of 10 MB with every byte value.
std::string Pdf(char mark) {
  std::string bytes = "%PDF-1.4 ";
  bytes += mark;
  bytes.reserve(kTenMegabytes);
  for (size_t i = bytes.size(); i < kTenMegabytes; ++i) bytes += static_cast<char>((i * 131) >> 3);
  return bytes;
}

struct Fixture {
  carravel::testing::ServiceFixtureHost host;
  std::string input = host.folder.Path() + "input.pdf";
  std::string baselineOut = host.folder.Path() + "baseline.pdf";
  std::string answer = rtl::Base64Encode(Pdf('S'));
  std::string original = Pdf('I');
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_SynScdzqz(benchmark::State& state) {
  Fixture& f = Shared();
  auto service = carravel::testing::CreateService<common::ISealService>(carravel::kSealServiceClass);
  auto& comm = *f.host.host.comm;
  for (auto _ : state) {
    state.PauseTiming();
    rtl::testing::WriteBytes(f.input, f.original);
    comm.posted.clear();
    comm.replies = {{.result = common::http_post_result::kAnsweredLater, .data = f.answer}};
    state.ResumeTiming();
    std::string error;
    if (!service->synScdzqz("10014403000000001", f.input, "税务机关（盖章）", "S1", error)) {
      state.SkipWithError(error.c_str());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
  // The recorded post's 14 MB body is let go before the baseline runs.
  comm.posted.clear();
  comm.replies.clear();
}

std::string ReadAll(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string bytes(static_cast<size_t>(::lseek(fd, 0, SEEK_END)), '\0');
  ::pread(fd, bytes.data(), bytes.size(), 0);
  ::close(fd);
  return bytes;
}

void WriteDurably(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  ::fsync(fd);
  ::close(fd);
}

void BM_ReadEncodeDecodeWrite(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    rtl::testing::WriteBytes(f.input, f.original);
    state.ResumeTiming();
    const std::string pdf = ReadAll(f.input);
    std::string encoded(4 * ((pdf.size() + 2) / 3) + 1, '\0');
    encoded.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                   reinterpret_cast<const unsigned char*>(pdf.data()), static_cast<int>(pdf.size())));
    benchmark::DoNotOptimize(encoded.data());
    std::string decoded(3 * f.answer.size() / 4, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(f.answer.data()),
                                       static_cast<int>(f.answer.size()));
    decoded.resize(static_cast<size_t>(length) - (f.answer.ends_with("==") ? 2 : f.answer.ends_with("=") ? 1 : 0));
    WriteDurably(f.baselineOut, decoded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

BENCHMARK(BM_SynScdzqz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEncodeDecodeWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("Sealing a 10 MB PDF", "BM_SynScdzqz", "BM_ReadEncodeDecodeWrite", 2);
  return RatioExitCode();
}
