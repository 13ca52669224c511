// The platform HTTP client against libcurl alone: a 10 MB POST and a 10 MB GET over TLS to the gateway
// simulator on loopback, each side keeping its connection. The server runs in this process on its own
// threads; the ratio is of the benchmark thread's CPU time.

#include <curl/curl.h>

#include <memory>
#include <string>

#include "brannoch/http/id_http.h"
#include "gateway/gateway_server.h"
#include "gateway/standard_routes.h"
#include "ratio_reporter.h"
#include "rtl/memory_stream.h"

namespace {

constexpr size_t kTenMegabytes = 10 << 20;

const std::string& Payload() {
  static const std::string payload = [] {
    std::string bytes(kTenMegabytes, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 12));
    return bytes;
  }();
  return payload;
}

gateway::GatewayServer& Server() {
  static gateway::GatewayServer* server = [] {
    auto* started = new gateway::GatewayServer();
    started->Routes().Add("POST", "/echo", gateway::EchoDigestRoute());
    started->Routes().Add("GET", "/file", gateway::FileRoute(Payload(), 1000000000));
    started->Start();
    return started;
  }();
  return *server;
}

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

size_t Append(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// One easy handle, verified TLS against the same authority, the body appended to a string.
struct CurlAlone {
  CURL* easy = curl_easy_init();
  std::string body;
  explicit CurlAlone(const std::string& url) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO, Server().CaFile().c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  }
  ~CurlAlone() { curl_easy_cleanup(easy); }
};

void BM_CurlPost(benchmark::State& state) {
  CurlAlone curl(Server().Url("/echo"));
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  curl_easy_setopt(curl.easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl.easy, CURLOPT_POSTFIELDS, Payload().data());
  curl_easy_setopt(curl.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Payload().size()));
  for (auto _ : state) {
    curl.body.clear();
    if (curl_easy_perform(curl.easy) != CURLE_OK) state.SkipWithError("curl failed");
  }
  curl_slist_free_all(headers);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

void BM_CurlGet(benchmark::State& state) {
  CurlAlone curl(Server().Url("/file"));
  for (auto _ : state) {
    std::string().swap(curl.body);  // a fresh buffer, as the client's stream is
    if (curl_easy_perform(curl.easy) != CURLE_OK || curl.body.size() != kTenMegabytes) {
      state.SkipWithError("curl failed");
    }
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
  reporter.PrintRatio("10 MB POST: TIdHTTP / libcurl", "BM_ClientPost", "BM_CurlPost", "<= 1.5");
  reporter.PrintRatio("10 MB GET: TIdHTTP / libcurl", "BM_ClientGet", "BM_CurlGet", "<= 1.5");
  return 0;
}
