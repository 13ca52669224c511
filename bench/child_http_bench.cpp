// The HTTP engine through the child process against libcurl alone: a 10 MB POST and a 10 MB GET over
// TLS to the gateway simulator on loopback, in the same run. The child does the transfer in its own
// process, so the ratio is of wall-clock time.

#include <malloc.h>

#include <memory>
#include <string>

#include "carravel/transport/http/zb_tls_http.h"
#include "loopback_http.h"
#include "ratio_reporter.h"
#include "rtl/memory_stream.h"

namespace {

// TLS 1 configured: every call goes through the child, started once.
carravel::TZbTLSHttp& ChildClient() {
  static carravel::TZbTLSHttp* client = [] {
    auto* made = new carravel::TZbTLSHttp();
    auto handler = std::make_shared<brannoch::TIdSSLIOHandlerSocketOpenSSL>();
    handler->SSLOptions.RootCertFile = Server().CaFile();
    handler->SSLOptions.Method = brannoch::TIdSSLVersion::sslvTLSv1;
    made->SetIOHandler(handler);
    made->HTTPOptions = brannoch::hoKeepOrigProtocol;
    made->ReadTimeout = 60000;
    made->InitPipe("");
    // A running client has its child, its connection and its buffers already: one call each way first.
    rtl::MemoryStream source(Payload()), answer, body;
    made->Post(Server().Url("/echo"), source, answer);
    made->Get(Server().Url("/file"), body);
    return made;
  }();
  return *client;
}

void BM_ChildPost(benchmark::State& state) {
  auto& client = ChildClient();
  rtl::MemoryStream source(Payload());
  std::string url = Server().Url("/echo");
  for (auto _ : state) {
    rtl::MemoryStream answer;
    client.Post(url, source, answer);
    benchmark::DoNotOptimize(answer.Size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

void BM_ChildGet(benchmark::State& state) {
  auto& client = ChildClient();
  std::string url = Server().Url("/file");
  for (auto _ : state) {
    rtl::MemoryStream body;
    client.Get(url, body);
    if (body.Size() != static_cast<int64_t>(kTenMegabytes)) state.SkipWithError("short body");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

BENCHMARK(BM_ChildPost)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlPost)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChildGet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlGet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // One allocator policy for both sides, the child's: otherwise glibc's dynamic mmap threshold, raised by
  // whichever benchmark first frees a large block, decides which side pays for fresh pages per 10 MB body.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  RatioReporter reporter(true);
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("10 MB POST: through the child / libcurl", "BM_ChildPost", "BM_CurlPost", 1.5);
  reporter.PrintRatio("10 MB GET: through the child / libcurl", "BM_ChildGet", "BM_CurlGet", 1.5);
  return RatioExitCode();
}
