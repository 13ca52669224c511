// A 50 MB package download through the base-views client (resume on: HEAD, state file, every piece flushed
// to disk) against one libcurl GET into a file from the same gateway simulator on loopback, same run; the
// ratio is of wall-clock time.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gateway/download_routes.h"
#include "loopback_http.h"
#include "ostrane/appsetup/http_client.h"
#include "ratio_reporter.h"
#include "win/wininet.h"

namespace {

// 50 << 20 is 52,428,800 bytes; both benchmarks compare the finished file with this exact size.
constexpr size_t kFiftyMegabytes = 50 << 20;

const std::string& PackageUrl() {
  static const std::string url = [] {
    std::string bytes(kFiftyMegabytes, '\0');
    // The shifted term goes up by one every 4096 bytes, so successive blocks differ: byte 0 is 0,
    // while byte 4096 is 1, as 4096 * 131 is a multiple of 256.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 12));
    // Static, so that the served file outlives this initialiser and is still there when the route
    // answers later requests.
    static gateway::ServedFile file(std::move(bytes), 1000000000);
    Server().Routes().Add("GET", "/package.7z", file.Route());
    win::SetInternetTrustedRoots(Server().CaFile());
    return Server().Url("/package.7z");
  }();
  return url;
}

// The process id in the folder's name keeps concurrent runs apart.
std::string PackageTarget(const char* name) {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("m7package_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder + "/" + name;
}

void BM_PackageDownload(benchmark::State& state) {
  auto client = rtl::MakeCom<ostrane::appsetup::THttpClient>();
  client->SetResumeEnabled(true);
  const std::string target = PackageTarget("client.7z");
  // Fetched before the loop, so that filling the package and setting the trusted roots are not
  // timed.
  const std::string url = PackageUrl();
  for (auto _ : state) {
    // With resume on, files left by the previous iteration could shorten the next download;
    // removing them is part of the timed work.
    client->DeleteDownloadFiles(target);
    if (client->Download(url, target, nullptr, 0, nullptr) != 0) state.SkipWithError(client->GetLastError().c_str());
    if (std::filesystem::file_size(target) != kFiftyMegabytes) state.SkipWithError("short file");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiftyMegabytes));
}

size_t WritePackage(char* data, size_t size, size_t count, void* file) {
  // fwrite counts items and libcurl expects bytes; a short write gives a smaller number, which
  // makes libcurl end the transfer with an error.
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

void BM_CurlPackageGet(benchmark::State& state) {
  CurlAlone curl(PackageUrl());
  const std::string target = PackageTarget("curl.7z");
  curl_easy_setopt(curl.easy, CURLOPT_WRITEFUNCTION, WritePackage);
  for (auto _ : state) {
    FILE* file = std::fopen(target.c_str(), "wb");
    curl_easy_setopt(curl.easy, CURLOPT_WRITEDATA, file);
    const CURLcode code = curl_easy_perform(curl.easy);
    // Closed before the size is checked, as stdio may still hold the last bytes in its buffer.
    std::fclose(file);
    if (code != CURLE_OK || std::filesystem::file_size(target) != kFiftyMegabytes) state.SkipWithError("curl GET");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFiftyMegabytes));
}

BENCHMARK(BM_PackageDownload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlPackageGet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  RatioReporter reporter(true);
  const bool ran = RunBenchmarks(argc, argv, reporter);
  // The name "x" serves only to reach the shared folder, which is removed before the early return
  // so that a failed run leaves nothing behind.
  std::filesystem::remove_all(std::filesystem::path(PackageTarget("x")).parent_path());
  if (!ran) return 1;
  reporter.PrintRatio("50 MB package download: THttpClient / libcurl", "BM_PackageDownload", "BM_CurlPackageGet", 2.0);
  return RatioExitCode();
}
