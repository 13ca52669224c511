#pragma once
// What the HTTP benchmarks share: the 10 MB payload, the gateway simulator on loopback serving it, and
// libcurl alone doing the same POST and GET (the baseline; the download benchmarks use only the server).

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

#include "gateway/gateway_server.h"
#include "gateway/standard_routes.h"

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

// The same request as the clients': no "100 Continue" and no content type. libcurl's own type, a form,
// would make the server refuse the body as too large (413) instead of digesting it, and so measure less.
[[maybe_unused]] void BM_CurlPost(benchmark::State& state) {
  CurlAlone curl(Server().Url("/echo"));
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  headers = curl_slist_append(headers, "Content-Type:");
  curl_easy_setopt(curl.easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl.easy, CURLOPT_POSTFIELDS, Payload().data());
  curl_easy_setopt(curl.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Payload().size()));
  for (auto _ : state) {
    curl.body.clear();
    long status = 0;
    if (curl_easy_perform(curl.easy) != CURLE_OK ||
        curl_easy_getinfo(curl.easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
      state.SkipWithError("curl failed or the server refused the body");
    }
  }
  curl_slist_free_all(headers);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

[[maybe_unused]] void BM_CurlGet(benchmark::State& state) {
  CurlAlone curl(Server().Url("/file"));
  for (auto _ : state) {
    std::string().swap(curl.body);  // a fresh buffer, as the client's stream is
    if (curl_easy_perform(curl.easy) != CURLE_OK || curl.body.size() != kTenMegabytes) {
      state.SkipWithError("curl failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTenMegabytes));
}

}  // namespace
