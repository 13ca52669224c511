// The platform HTTP client against libcurl alone: a 10 MB POST and a 10 MB GET over TLS to the gateway
// simulator on loopback, each side keeping its connection. The server runs in this process on its own
// threads; the ratio is of the benchmark thread's CPU time.

#include <memory>
#include <string>

#include "brannoch/http/id_http.h"
#include "loopback_http.h"
#include "ratio_reporter.h"
#include "rtl/memory_stream.h"

namespace {

std::unique_ptr<brannoch::TIdHTTP> NewClient() {
  auto client = std::make_unique<brannoch::TIdHTTP>();
  auto handler = std::make_shared<brannoch::TIdSSLIOHandlerSocketOpenSSL>();
  handler->SSLOptions.RootCertFile = Server().CaFile();
  client->SetIOHandler(handler);
  client->HTTPOptions = brannoch::hoKeepOrigProtocol;
  client->ReadTimeout = 60000;
  return client;
}

void BM_ClientPost(benchmark::State& state) {
  auto client = NewClient();
  rtl::MemoryStream source(Payload());
  std::string url = Server().Url("/echo");
  for (auto _ : state) {
    rtl::MemoryStream answer;
    client->Post(url, source, answer);
    benchmark::DoNotOptimize(answer.Size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

void BM_ClientGet(benchmark::State& state) {
  auto client = NewClient();
  std::string url = Server().Url("/file");
  for (auto _ : state) {
    rtl::MemoryStream body;
    client->Get(url, body);
    if (body.Size() != static_cast<int64_t>(kTenMegabytes)) state.SkipWithError("short body");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

BENCHMARK(BM_ClientPost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlPost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientGet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlGet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("10 MB POST: TIdHTTP / libcurl", "BM_ClientPost", "BM_CurlPost", 1.5);
  reporter.PrintRatio("10 MB GET: TIdHTTP / libcurl", "BM_ClientGet", "BM_CurlGet", 1.5);
  return RatioExitCode();
}
