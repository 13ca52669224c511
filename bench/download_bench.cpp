// A resumable download through the HTTP object against one libcurl GET of the same 10 MB file from the
// gateway simulator on loopback, both written to a file. The object asks HEAD, then ranges of its
// receive buffer (1 MiB), appending every sixth; the ratio is of wall-clock time.

#include <cstdio>
#include <filesystem>
#include <string>

#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "gateway/download_routes.h"
#include "loopback_http.h"
#include "ratio_reporter.h"

namespace {

// The file as a download server serves it: HEAD, ranges cut per request.
const std::string& DownloadUrl() {
  static const std::string url = [] {
    static gateway::ServedFile file(Payload(), 1000000000);
    Server().Routes().Add("GET", "/download", file.Route());
    return Server().Url("/download");
  }();
  return url;
}

std::string TargetFile(const char* name) {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("m7download_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder + "/" + name;
}

void BM_ResumableDownload(benchmark::State& state) {
  auto http = rtl::MakeCom<carravel::TIdHttpObj>();
  http->SetTempFolder(TargetFile("copies"));
  http->SetUseSSL(true);
  http->SetSSLMethod(1);
  http->SetRootCertFile(Server().CaFile());
  if (!http->Init()) state.SkipWithError(http->GetLastErrorText().c_str());
  http->SetResume(true);
  http->Engine().RecvBufferSize = static_cast<int>(state.range(0));
  const std::string target = TargetFile("object.bin");
  const std::string url = DownloadUrl();
  for (auto _ : state) {
    std::filesystem::remove(target);
    if (!http->Get(url, target)) state.SkipWithError(http->GetLastErrorText().c_str());
    if (std::filesystem::file_size(target) != kTenMegabytes) state.SkipWithError("short file");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

void BM_CurlGetToFile(benchmark::State& state) {
  CurlAlone curl(DownloadUrl());
  const std::string target = TargetFile("curl.bin");
  curl_easy_setopt(curl.easy, CURLOPT_WRITEFUNCTION, WriteToFile);
  for (auto _ : state) {
    FILE* file = std::fopen(target.c_str(), "wb");
    curl_easy_setopt(curl.easy, CURLOPT_WRITEDATA, file);
    const CURLcode code = curl_easy_perform(curl.easy);
    std::fclose(file);
    if (code != CURLE_OK || std::filesystem::file_size(target) != kTenMegabytes) state.SkipWithError("curl GET");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

// The receive buffer's default (1 MiB), and the whole file in one range to show the cost per request.
BENCHMARK(BM_ResumableDownload)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlGetToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  RatioReporter reporter(true);
  const bool ran = RunBenchmarks(argc, argv, reporter);
  std::filesystem::remove_all(std::filesystem::path(TargetFile("x")).parent_path());
  if (!ran) return 1;
  reporter.PrintRatio("10 MB resumable download: TIdHttpObj / libcurl", "BM_ResumableDownload/1048576", "BM_CurlGetToFile",
                      1.5);
  return RatioExitCode();
}
